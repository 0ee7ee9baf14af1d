#include "libraries/UnitGroup.h"

TFormGroup* FormGroup = nullptr;

TFormGroup::TFormGroup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormGroup"));
}
