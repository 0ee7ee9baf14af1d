#include "settings/UnitStyleSelect.h"

TFormStyleSelect* FormStyleSelect = nullptr;

TFormStyleSelect::TFormStyleSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleSelect"));
}
