#include "canvas/UnitMaxForm.h"

TFormMaxForm* FormMaxForm = nullptr;

TFormMaxForm::TFormMaxForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMaxForm"));
}
