#include "properties/UnitColorWin.h"

TFormColorWin* FormColorWin = nullptr;

TFormColorWin::TFormColorWin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormColorWin"));
    setWindowTitle(QStringLiteral("选择颜色"));
}
