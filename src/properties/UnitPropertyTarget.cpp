#include "properties/UnitPropertyTarget.h"

TFormPropertyTarget* FormPropertyTarget = nullptr;

TFormPropertyTarget::TFormPropertyTarget(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTarget"));
}
