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
