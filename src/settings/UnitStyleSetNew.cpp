#include "settings/UnitStyleSetNew.h"

TFormStyleSetNew* FormStyleSetNew = nullptr;

TFormStyleSetNew::TFormStyleSetNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleSetNew"));
}
