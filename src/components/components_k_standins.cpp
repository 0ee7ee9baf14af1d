#include "components/UnitDialogBase.h"
#include "mainwindow/main.h"

// Least forms of the canvas-editing services that the containers' mouse handlers
// call. Canvas editing replaces them with the cell editor, the grips, the frames of
// the multiple selection and the canvas popup menu.

namespace canvasservices {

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

} // namespace canvasservices

