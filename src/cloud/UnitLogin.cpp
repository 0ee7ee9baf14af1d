#include "cloud/UnitLogin.h"

TFormLogin::TFormLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLogin"));
}
