/*
 * Deletes the selected components by turning each into a list of names and working through that
 * list. deleteComponents walks a copy of the selection backwards, passes every name that still
 * exists to deleteComponent, and commits once at the end. deleteComponent lets
 * deleteChildComponents fill the shared deleteList, appends the name itself and reads the list
 * from its end, so a container comes before what was collected below it. Document nodes and hot
 * spots go first, then the hot spot lists of the pictures are trimmed, and the component's own
 * widget is freed last. Committing and clearing the selection are left to the caller.
 */
#include "mainwindow/main_canvasedit.h"
#include "mainwindow/main2_nodes.h"
#include "utilities/guarded.h"
#include <QPointer>
#include <QSet>

// Deleting removes a component with everything nested in it, at any depth, from the
// canvas and from both sections of the page document, as one undo step.

using namespace canvasedit;
using platform::XmlNode;

namespace {

// Collects below `parent` into the list, each name after its own descendants; a name
// already on the path is not entered again, so circular parents cannot loop.
void collect(TFormMain& m, const QList<XmlNode>& entries, const QString& parent, QSet<QString>& path)
{
    path.insert(parent);
    const QString prefix = parent + QLatin1Char('_');
    // Entries are read last to first, and deleteComponent reads the finished list backwards, so
    // siblings end up being removed in document order.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString p = docread::subText(*it, "pareant");
        const QString n = docread::subText(*it, "name");
        const bool onPicture = docread::subText(*it, "ParentImageName") == parent && isHotSpot(m.findComponent(n));
        // The first and last tests exclude each other, so an entry scores 0 to 2. For parent "A",
        // a "pareant" of "A" or "A_1" scores one, while "AB" scores none because the prefix
        // includes the underscore. A hot spot whose ParentImageName is also "A" scores a second
        // hit and is listed twice.
        const int hits = int(p == parent) + int(onPicture) + int(p.startsWith(prefix));
        for (int h = 0; h < hits; ++h) {
            if (!path.contains(n))
                collect(m, entries, n, path);
            m.deleteList << n;
        }
    }
    path.remove(parent);
}

} // namespace

// Appends to deleteList without clearing it, so the caller must empty it first. A page without a
// "componet" section adds nothing.
void TFormMain::deleteChildComponents(const QString& name)
{
    if (!guarded(28, [&] {
            const XmlNode componet = docread::sub(pageDocument().documentElement(), "componet");
            const QList<XmlNode> entries = componet.isNull() ? QList<XmlNode>() : componet.children();
            QSet<QString> path;
            collect(*this, entries, name, path);
        }))
        resetAndReloadPage();
}

void TFormMain::deleteComponent(const QString& name)
{
    if (guarded(27, [&] {
            deleteList.clear();
            deletedHotSpots.clear();
            // If this component is itself a hot spot, the loop below already hands it to
            // freeObject. The QPointer turns null once the widget is destroyed, which keeps the
            // last block from freeing it again.
            QPointer<QWidget> kept = getComponent(name);
            deleteChildComponents(name);
            deleteList << name;
            XmlNode root = pageDocument().documentElement();
            XmlNode componet = root.child(QStringLiteral("componet"));
            XmlNode nameList = root.child(QStringLiteral("nameList"));
            // First entry of each name and last nameList element of each name, as indexes.
            QHash<QString, XmlNode> firstEntry;
            for (const XmlNode& e : componet.children())
                if (!firstEntry.contains(e.nodeName()))
                    firstEntry.insert(e.nodeName(), e);
            QHash<QString, QList<XmlNode>> listed;
            for (const XmlNode& n : nameList.children())
                listed[n.text()] << n;
            for (auto it = deleteList.crbegin(); it != deleteList.crend(); ++it) {
                const QString d = *it;
                if (const auto e = firstEntry.find(d); e != firstEntry.end()) {
                    componet.removeChild(*e);
                    firstEntry.erase(e);
                }
                auto l = listed.find(d);
                if (l == listed.end() || l->isEmpty())
                    continue;
                // A name listed twice takes one nameList element per listing, starting from the
                // last. Once none are left, the check above skips the remaining listings.
                nameList.removeChild(l->takeLast());
                QWidget* live = getComponent(d);
                if (live && isHotSpot(live)) {
                    deletedHotSpots << d;
                    freeObject(live);
                }
            }
            if (!deletedHotSpots.isEmpty()) {
                const QSet<QString> gone(deletedHotSpots.cbegin(), deletedHotSpots.cend());
                for (const XmlNode& e : componet.children()) {
                    if (docread::subText(e, "type") != QLatin1String("TJImages"))
                        continue;
                    XmlNode hotsNode = docread::sub(e, "hots");
                    QWidget* image = getComponent(docread::subText(e, "name"));
                    QStringList names = hots(image);
                    const QList<XmlNode> items = hotsNode.isNull() ? QList<XmlNode>() : hotsNode.children();
                    // Document items and the picture's own names are matched by index, so both are
                    // trimmed from the end: with items a, b, c and b, c gone, index 2 goes first
                    // and index 1 still means b.
                    for (qsizetype i = items.size() - 1; i >= 0; --i) {
                        if (!gone.contains(items[i].text()))
                            continue;
                        hotsNode.removeChild(items[i]);
                        if (i < names.size())
                            names.removeAt(i);
                    }
                    if (image)
                        setHots(image, names);
                }
            }
            if (kept && getComponent(name) == kept) {
                if (QWidget* mo = getComponent(QStringLiteral("mo_") + name))
                    freeObject(mo);
                freeObject(kept); // its nested controls go with it
            }
        }))
        return;
    resetAndReloadPage();
}

void TFormMain::deleteComponents()
{
    if (guarded(26, [&] {
            if (selectedNames.isEmpty())
                return;
            const QStringList names = selectedNames;
            // Deleting one selected component may already have removed another nested in it, hence
            // the isExist test before each call.
            for (auto it = names.crbegin(); it != names.crend(); ++it)
                if (isExist(*it))
                    deleteComponent(*it);
            clearMultiSelection();
            clearSelection();
            showPropertyPanel(QString());
            commitPage(*this);
        }))
        return;
    resetAndReloadPage();
}
