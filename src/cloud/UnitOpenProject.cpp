#include "cloud/UnitOpenProject.h"

TFormOpenProject::TFormOpenProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOpenProject"));
}

void TFormOpenProject::reopenLastProject() {}
