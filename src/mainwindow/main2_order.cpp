/*
 * Moves the selected components, with the names gathered for them, to the end of the page's stored
 * order and to the front on screen. Each selected name is handled completely, from copying and
 * deleting nodes to saving and reloading the page, before the next one starts; the layout is
 * redone once at the end.
 */
#include "mainwindow/main2.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "layout/mainLayout.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include <QSet>

using platform::XmlNode;

namespace {

void bringToFront(QWidget* w)
{
    if (auto* control = qobject_cast<platform::TControl*>(w))
        control->BringToFront();
    else
        w->raise();
}

} // namespace

void TFormMain2::changeGenerationOrder()
{
    if (FormMain->isJsFrame(QStringLiteral("html5,Jquery")))
        moveToEndOfOrder();
}

void TFormMain2::moveToEndOfOrder()
{
    TFormMain& m = *FormMain;
    // A copy, so the loop does not depend on selectedNames staying unchanged during the calls
    // below.
    const QStringList selection = m.selectedNames;
    for (const QString& selected : selection) {
        QWidget* component = m.getComponent(selected);
        if (!component)
            throw platform::EAccessError(QStringLiteral("no component named '%1'").arg(selected));
        // The component is raised before its "mo_" overlay, so that the overlay ends up above it.
        bringToFront(component);
        if (QWidget* overlay = m.getComponent(QStringLiteral("mo_") + selected))
            bringToFront(overlay);

        m.collectDescendants(selected);
        const QSet<QString> moving(m.workList.cbegin(), m.workList.cend());

        XmlNode root = FormMain->pageDocument().documentElement();
        XmlNode nameList = root.child(QStringLiteral("nameList"));
        XmlNode componet = root.child(QStringLiteral("componet"));
        const QList<XmlNode> names = nameList.children();
        const QList<XmlNode> entries = componet.children();
        // Name k and entry k describe the same component. Missing entries would break that
        // pairing, so this raises before the document is changed.
        if (entries.size() < names.size())
            throw platform::EListError(QStringLiteral("nameList and componet are out of step"));

        // Copies first, deletions after: a failing copy leaves every original in place.
        QList<qsizetype> moved;
        // Both lists were taken before the loop, so appended copies do not shift k. With A, B, C,
        // D and B, D moving, the order becomes A, B, C, D, B, D and, after the deletions, A, C, B,
        // D.
        for (qsizetype k = 0; k < names.size(); ++k) {
            const QString name = names[k].text();
            if (!moving.contains(name))
                continue;
            XmlNode copy = componet.addChild(name);
            nameList.addChild(QStringLiteral("name")).setText(name);
            docread::copyChildren(entries[k], copy);
            moved << k;
        }
        for (qsizetype i = moved.size() - 1; i >= 0; --i) {
            componet.removeChild(entries[moved[i]]);
            nameList.removeChild(names[moved[i]]);
        }

        // Must come before savePage, which returns without writing while the tab is flagged as
        // written.
        m.markModified();
        m.savePage(QStringLiteral("redo"));
        FormMain->pageDocument().loadFromFile(docread::currentPageFile());
    }
    if (FormLayout)
        FormLayout->relayoutPage();
}
