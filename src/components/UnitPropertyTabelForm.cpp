/*
 * Centres a dialog over its parent's top-level window and runs it modally; without a parent it is
 * not moved.
 */
#include "components/UnitPropertyTabelForm.h"
#include "platform/ui.h"

namespace tabelform {

int showCentred(QDialog* dialog)
{
    if (QWidget* owner = dialog->parentWidget()) {
        const QRect frame = owner->window()->geometry();
        dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    return platform::ui::execModal(dialog);
}

} // namespace tabelform
