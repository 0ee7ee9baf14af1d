#include "cloud/UnitSetup.h"

TFormSetup::TFormSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetup"));
}
