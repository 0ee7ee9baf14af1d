#include "settings/PageProperty.h"

TFormPageProperty::TFormPageProperty(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPageProperty"));
    setWindowTitle(QStringLiteral("页面属性"));
}
