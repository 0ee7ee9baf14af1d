#include "components/UnitPropertyTabelColWidth.h"

TFormPropertyTabelColWidth* FormPropertyTabelColWidth = nullptr;

TFormPropertyTabelColWidth::TFormPropertyTabelColWidth(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelColWidth"));
}
