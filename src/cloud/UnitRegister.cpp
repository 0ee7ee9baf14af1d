#include "cloud/UnitRegister.h"

TFormRegister::TFormRegister(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRegister"));
}
