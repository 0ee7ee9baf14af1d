#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "utilities/guarded.h"
#include <QHash>

using platform::XmlNode;
using docread::childText;

namespace {

const QString kPanel = QStringLiteral("TJPanel");
const QString kCentre = QStringLiteral("center");

void sendToBack(QWidget* w)
{
    if (auto* control = qobject_cast<platform::TControl*>(w))
        control->SendToBack();
    else
        w->lower();
}

// Moves `node` among its siblings to just after `after`, or to the front when
// `after` is null. The copy stands at the same depth, so its inner layout is kept
// as it was.
void moveElement(XmlNode parent, const XmlNode& node, const XmlNode& after)
{
    XmlNode moved;
    if (after.isNull()) {
        const XmlNode first = parent.childAt(0);
        if (first == node)
            return;
        moved = parent.insertChildBefore(node.nodeName(), first);
    } else {
        if (after.nextSibling() == node || after == node)
            return;
        moved = parent.insertChildAfter(node.nodeName(), after);
    }
    pugi::xml_node to = moved.raw();
    for (pugi::xml_attribute a = node.raw().first_attribute(); a; a = a.next_attribute())
        to.append_copy(a);
    for (pugi::xml_node c = node.raw().first_child(); c; c = c.next_sibling())
        if (!to.append_copy(c))
            throw platform::EXmlError(QStringLiteral("cannot move '%1'").arg(node.nodeName()));
    parent.removeChild(node);
}

} // namespace

void TFormMain::centerPanels()
{
    guarded(400, [&] {
        if (currentTab < 0 || tabPageFiles.isEmpty())
            return;
        QList<XmlNode> entries =
            pageDocument().documentElement().child(QStringLiteral("componet")).children();
        // Parents in which an uncentred panel stands before the position reached.
        // A move only reorders what lies before it, so this stays true after one.
        QHash<QString, bool> uncentredSeen;
        const qsizetype count = entries.size();
        for (qsizetype i = 0; i < count && i < entries.size(); ++i) {
            const XmlNode& e = entries[i];
            if (childText(e, QStringLiteral("type")) != kPanel)
                continue;
            const QString pareant = childText(e, QStringLiteral("pareant"));
            if (childText(e, QStringLiteral("positionH")) != kCentre) {
                uncentredSeen[pareant] = true;
                continue;
            }
            if (!uncentredSeen.value(pareant))
                continue;
            movePanelToFrontOfOrder(childText(e, QStringLiteral("name")));
            entries = pageDocument().documentElement().child(QStringLiteral("componet")).children();
        }
    });
}

bool TFormMain::hasUncentredPanelBefore(const QString& name, const QString& parent)
{
    return guarded(400, false, [&] {
        const XmlNode componet = pageDocument().documentElement().child(QStringLiteral("componet"));
        for (const XmlNode& e : componet.children()) {
            if (childText(e, QStringLiteral("type")) != kPanel || childText(e, QStringLiteral("pareant")) != parent)
                continue;
            if (childText(e, QStringLiteral("positionH")) != kCentre)
                return true;
            if (childText(e, QStringLiteral("name")) == name)
                return false;
        }
        return false;
    });
}

void TFormMain::movePanelToFrontOfOrder(const QString& name)
{
    const bool done = guarded(401, [&] {
        if (QWidget* overlay = getComponent(QStringLiteral("mo_") + name))
            sendToBack(overlay);
        if (QWidget* panel = getComponent(name))
            sendToBack(panel);

        platform::XmlDocument& page = pageDocument();
        XmlNode root = page.documentElement();
        XmlNode nameList = root.child(QStringLiteral("nameList"));
        XmlNode componet = root.child(QStringLiteral("componet"));
        const QList<XmlNode> names = nameList.children();
        const QList<XmlNode> entries = componet.children();

        qsizetype old = -1;
        for (qsizetype i = 0; i < names.size() && old < 0; ++i)
            if (names[i].text() == name)
                old = i;
        if (old < 0 || old >= entries.size())
            throw platform::EListError(QStringLiteral("'%1' is not in the page's lists").arg(name));

        // A panel of the page goes to the very front; one inside a container's part
        // goes right after the entry of the container that owns that part.
        const QString parent = childText(entries[old], QStringLiteral("pareant"));
        qsizetype owner = -1;
        if (parent != QLatin1String("jFormRoot")) {
            for (qsizetype i = 0; i < names.size() && owner < 0; ++i) {
                const QString t = names[i].text();
                if (!t.isEmpty() && (t == parent || parent.startsWith(t + QLatin1Char('_'))))
                    owner = i;
            }
        }
        moveElement(nameList, names[old], owner < 0 ? XmlNode() : names[owner]);
        moveElement(componet, entries[old], owner < 0 ? XmlNode() : entries[owner]);

        markModified();
        savePage(QStringLiteral("No Redo"));
        page.loadFromFile(docread::currentPageFile());
    });
    // Never leave the canvas showing half a move.
    if (!done)
        resetAndReloadPage();
}
