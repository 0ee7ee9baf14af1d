#include "properties/UnitPropertyMutitext.h"
#include "utilities/UnitLanguage.h"

TFormPropertyMutitext::TFormPropertyMutitext(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyMutitext"));
    setWindowTitle(getLangText(QStringLiteral("格式文本"), 0));
}
