#include "mainwindow/main.h"
#include <QListWidget>
#include <QToolButton>

// Stand-ins for routines of the component libraries and canvas editing that the drop
// calls. Each is replaced by deleting it when its real form lands.

// Replaced by the insertion of saved components of the component libraries.
void TFormMain::addComponentGroup(const QString& parentName, const QString& caption, int x, int y,
                                  const QString& mode)
{
    Q_UNUSED(parentName);
    Q_UNUSED(caption);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(mode);
}

// Least form until canvas editing brings the nesting rules (canDrop): a drag from
// the palette is accepted on any drop target; a cell editor stands for its cell.
void TFormMain::PageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    accept = false;
    if (!sender || !source || !ListViewComponent)
        return;
    if (source != ListViewComponent && source != ListViewComponent->viewport())
        return;
    const bool savedMode = (SpeedButtonGroup && SpeedButtonGroup->isChecked())
                           || (SpeedButtonCustom && SpeedButtonCustom->isChecked());
    accept = savedMode || !ListViewComponent->selectedItems().isEmpty();
}
