#include "generator/UnitCheck.h"

TFormCheck* FormCheck = nullptr;

TFormCheck::TFormCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCheck"));
}
