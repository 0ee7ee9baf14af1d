#include "properties/UnitProperty.h"

TFormProperty* FormProperty = nullptr;

TFormProperty::TFormProperty(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormProperty"));
}
