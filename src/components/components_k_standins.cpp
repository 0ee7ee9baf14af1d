#include "components/UnitDialogBase.h"
#include "mainwindow/main.h"

// Least forms of the canvas-editing services that the containers' mouse handlers
// call. Canvas editing replaces them with the cell editor, the grips, the frames of
// the multiple selection and the canvas popup menu.

namespace canvasservices {

void endCellEditing() {}

QStringList& openedPopupKinds()
{
    static QStringList kinds;
    return kinds;
}

void openPopupMenuPageEdit(const QString& kind)
{
    openedPopupKinds().append(kind);
    if (FormMain)
        FormMain->openPopupMenuPageEdit(kind);
}

void clearMultiSelection() {}

void freeSelectGrips() {}

void addMultiSelectFrame(const QString& name)
{
    Q_UNUSED(name);
}

void panelMultiSelect(const QPoint& start, QWidget* pressed, const QPoint& end)
{
    const QRect band = QRect(start, end).normalized();
    bool first = true;
    for (QObject* child : pressed->children()) {
        auto* control = qobject_cast<platform::TControl*>(child);
        if (!control || control->Name().isEmpty() || !FormMain->isExist(control->Name()))
            continue;
        if (!band.contains(control->geometry()))
            continue;
        if (first) {
            FormMain->selectComponent(control);
            first = false;
        } else {
            containermouse::addToSelection(control);
        }
    }
}

} // namespace canvasservices

