/*
 * Builds Qt menus from rows of data and renews their captions later. fill() walks the rows once,
 * creating actions, separators and submenus, and enters the commands and submenus in m.menuItems
 * by name. recaption() looks them up by those names, so fill() has to run first.
 */
#include "mainwindow/main_menurows.h"
#include "mainwindow/main.h"
#include "utilities/UnitLanguage.h"
#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace menurows {

QString rowText(const MenuRow& row)
{
    const QString design = QString::fromUtf8(row.text);
    return row.id == 0 ? design : getLangText(design, row.id);
}

void fill(TFormMain& m, QMenu* menu, const std::vector<MenuRow>& rows, Qt::ShortcutContext keyContext)
{
    // Submenus go one level deep: SubmenuBegin always adds to menu, not to target, and SubmenuEnd
    // returns there.
    QMenu* target = menu;
    for (const MenuRow& row : rows) {
        switch (row.kind) {
        case Row::Command: {
            QAction* action = target->addAction(rowText(row));
            action->setObjectName(QLatin1String(row.name));
            if (row.key) {
                action->setShortcut(QKeySequence(QLatin1String(row.key)));
                action->setShortcutContext(row.canvasKey ? Qt::WidgetShortcut : keyContext);
            }
            action->setVisible(!row.hidden);
            // The lambda holds its own copy of the function pointer, so the rows may be freed once
            // fill() returns.
            const Op run = row.run;
            QObject::connect(action, &QAction::triggered, &m, [&m, run] { run(m); });
            m.menuItems.insert(action->objectName(), action);
            break;
        }
        case Row::Separator:
            target->addSeparator();
            break;
        case Row::SubmenuBegin:
            target = menu->addMenu(rowText(row));
            target->setObjectName(QLatin1String(row.name));
            target->menuAction()->setObjectName(QLatin1String(row.name));
            m.menuItems.insert(target->objectName(), target->menuAction());
            break;
        case Row::SubmenuEnd:
            target = menu;
            break;
        }
    }
}

void recaption(TFormMain& m, const std::vector<MenuRow>& rows)
{
    // Separators and kEndSub rows have no name and are passed over.
    for (const MenuRow& row : rows)
        if (row.name && row.id != 0)
            if (QAction* a = m.menuItem(QLatin1String(row.name)))
                a->setText(rowText(row));
}

} // namespace menurows
