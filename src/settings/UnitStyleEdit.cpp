/*
 * Builds an empty dialog with just its object name and title.
 */
#include "settings/UnitStyleEdit.h"

TFormStyleEdit* FormStyleEdit = nullptr;

TFormStyleEdit::TFormStyleEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleEdit"));
    setWindowTitle(QStringLiteral("编辑样式"));
}
