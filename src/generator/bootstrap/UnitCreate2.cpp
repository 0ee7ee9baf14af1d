#include "generator/bootstrap/UnitCreate2.h"

TFormCreate2::TFormCreate2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCreate2"));
}
