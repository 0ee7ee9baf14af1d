/*
 * Edits the entries of the page document after copies have been added to it. Each step picks out
 * the inserted entries by their new names and changes their parent, position, references or order
 * in place. The entries must therefore be in the page document before a step runs, and the parents
 * must be set before positions are shifted. Most steps change only the document in memory; the
 * ordering step also saves it to the page file and loads it again.
 */
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_copy.h"
#include "mainwindow/copy_references.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/xmlchanges.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

// The steps shared by the paste and the group insertion: new names, the target as
// parent, positions, references between the inserted components, and their place in
// the page document's order.

using platform::XmlNode;

namespace {

// Hot spots keep their copied left and top, as shiftInserted passes over them.
bool isPasteHotSpot(const QString& kind)
{
    return kind == QLatin1String("TJHotRectangle") || kind == QLatin1String("TJHotOval");
}

// The nodes are handles into the page document: setText on a copy changes the document itself.
// Fetch the list again after the document is reloaded. A page without the element gives an empty
// list.
QList<XmlNode> pageEntries(TFormMain& m)
{
    const XmlNode componet = docread::sub(m.pageDocument().documentElement(), "componet");
    return componet.isNull() ? QList<XmlNode>() : componet.children();
}

// Integer text of an entry's element; an element that is no integer stops the step.
int entryInteger(const XmlNode& entry, const char* element)
{
    return TFormFunction::toInteger(docread::subText(entry, element));
}

// Adds dx, dy to left and top of the inserted entries directly below `target`.
void shiftInserted(TFormMain& m, const QString& target, const QStringList& newNames, int dx, int dy)
{
    const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
    for (XmlNode e : pageEntries(m)) {
        const QString name = docread::subText(e, "name");
        if (!inserted.contains(name) || docread::subText(e, "pareant") != target
            || isPasteHotSpot(docread::subText(e, "type")))
            continue;
        // Both values are converted before either is written, so an entry with an invalid top does
        // not end up with only its left moved.
        const int left = entryInteger(e, "left") + dx;
        const int top = entryInteger(e, "top") + dy;
        e.child(QStringLiteral("left")).setText(QString::number(left));
        e.child(QStringLiteral("top")).setText(QString::number(top));
    }
}

} // namespace

// Builds names from the page file's name, an underscore and the prefix of the kind. The underscore
// matters later: renameParentsForPaste uses it to recognise a parent that is itself a component.
QString TFormMain::newNamesForPaste(const QStringList& chosen, const QString& kind)
{
    return guarded(134, QString(), [&] {
        const QString base = TFormFunction::nthField(tabPageFiles.value(currentTab), QLatin1Char('.'), 1) + QLatin1Char('_');
        const QSet<QString> given(chosen.cbegin(), chosen.cend());
        // Empty when every number is taken: the caller stops instead of merging two
        // components under one name.
        return pagecopy::firstFreeName(
            base + classNamePrefix(kind),
            [&](const QString& n) { return given.contains(n) || findComponent(n) != nullptr; },
            pagecopy::copyNameLimit);
    });
}

// Only a parent text without an underscore, such as "jFormRoot" or an empty one, is replaced by
// the target. Entries whose parent is another pasted component keep it, so the nesting inside the
// copied group survives.
void TFormMain::renameParentsForPaste(const QString& target, const QStringList& newNames)
{
    guarded(135, [&] {
        const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
        for (XmlNode e : pageEntries(*this)) {
            if (!inserted.contains(docread::subText(e, "name")))
                continue;
            XmlNode pareant = e.child(QStringLiteral("pareant"));
            if (!pareant.text().contains(QLatin1Char('_')))
                pareant.setText(target);
        }
    });
}

// Under the same parent the copies move by 4 each way, so they do not cover the originals.
// Elsewhere the group moves to the corner and keeps its inner distances: with lefts 120 and 150
// the smallest is 120, the shift is 4 - 120 = -116, and the results are 4 and 34.
void TFormMain::offsetPastedPositions(const QString& target, const QString& copyParentName, const QStringList& newNames)
{
    guarded(136, [&] {
        const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
        int minLeft = 9999, minTop = 9999;
        for (const XmlNode& e : pageEntries(*this))
            if (inserted.contains(docread::subText(e, "name")) && docread::subText(e, "pareant") == target) {
                minLeft = qMin(minLeft, entryInteger(e, "left"));
                minTop = qMin(minTop, entryInteger(e, "top"));
            }
        // The page root counts as the same parent for any copied parent whose name starts with
        // "jForm", not just for "jFormRoot".
        const bool sameParent = target == copyParentName
                                || (target == QLatin1String("jFormRoot") && copyParentName.startsWith(QLatin1String("jForm")));
        if (sameParent)
            shiftInserted(*this, target, newNames, 4, 4);
        else
            shiftInserted(*this, target, newNames, 4 - minLeft, 4 - minTop);
    });
}

// x and y are added to the stored positions, not set as new ones: a left of 10 with x 200 becomes
// 210.
void TFormMain::addComponentGroupChangeXY(const QString& target, const QStringList& newNames, int x, int y)
{
    guarded(155, [&] { shiftInserted(*this, target, newNames, x, y); });
}

bool TFormMain::pageHasHtmlId(const QString& htmlId)
{
    for (const XmlNode& e : pageEntries(*this))
        if (docread::subText(e, "htmlId") == htmlId)
            return true;
    return false;
}

// Searches the tree in XMLDocument, not the page document. An unknown page id or a missing tree
// gives an empty string.
QString TFormMain::pageHtmlBase(const QString& pageId)
{
    const XmlNode tree = docread::sub(XMLDocument.documentElement(), "treeView");
    if (tree.isNull())
        return QString();
    for (const XmlNode& entry : tree.children())
        if (docread::subText(entry, "id") == pageId)
            return TFormFunction::nthField(docread::subText(entry, "htmlfile"), QLatin1Char('.'), 1);
    return QString();
}

// Depends on pasteSamePage, which the caller must set beforehand, and on name lists in matching
// order.
void TFormMain::rewritePastedReferences(const QStringList& oldNames, const QStringList& newNames)
{
    guarded(139, [&] {
        const copyrefs::NameMap names(oldNames, newNames);
        const QList<XmlNode> entries = pageEntries(*this);
        QString oldBase;
        for (const XmlNode& e : entries)
            if (names.isNew(docread::subText(e, "name"))) {
                // Taken from the first inserted entry and used for the whole group. It has to be
                // read before the loop below, which may rewrite the htmlId it comes from.
                oldBase = TFormFunction::nthField(docread::subText(e, "htmlId"), QLatin1Char('_'), 1);
                break;
            }
        // Actions point into the page they were copied on: re-pointed or cleared only
        // when the components land elsewhere.
        unsigned rows = copyrefs::ClearResultShow | copyrefs::Rebase;
        if (!pasteSamePage)
            rows |= copyrefs::ClearActions | copyrefs::MapActions;
        const copyrefs::Rewrite rewrite{names, rows, oldBase, pageHtmlBase(tabPageIds.value(currentTab)), QString()};
        // Counted over the whole page, inserted entries included, before any of them is rewritten.
        QHash<QString, int> htmlIds = copyrefs::htmlIdCounts(docread::sub(pageDocument().documentElement(), "componet"));
        for (const XmlNode& e : entries)
            if (names.isNew(docread::subText(e, "name")))
                copyrefs::rewriteCopied(e, rewrite, htmlIds);
    });
}

// Expects the inserted entries at the end of both lists, because it always moves the last one. A
// negative index means the position is worked out from the point, and -1 in either coordinate
// means there is no point, so the order stays as it is.
void TFormMain::addComponentGroupChangeIndex(const QString& target, const QStringList& newNames, int x, int y,
                                             const QString& mode, int index)
{
    int position = index;
    if (position < 0) {
        if (x == -1 || y == -1)
            return;
        QPoint local(x, y);
        if (mode == QLatin1String("abslute")) {
            QWidget* holder = target == QLatin1String("jFormRoot") ? static_cast<QWidget*>(currentPageForm)
                                                                    : getComponent(target);
            // This function has no guard of its own, so the exception reaches the caller and stops
            // the rest of the insertion there.
            if (!holder)
                throw platform::EAccessError(QStringLiteral("paste target '%1' does not exist").arg(target));
            // Only this mode passes global coordinates; in other modes the point is already
            // relative to the target.
            local = holder->mapFromGlobal(local);
        }
        position = FormLayout ? FormLayout->getFlowInsertIndex(target, local.x(), local.y()) : -1;
    }
    XmlNode root = pageDocument().documentElement();
    XmlNode nameList = root.child(QStringLiteral("nameList"));
    XmlNode componet = root.child(QStringLiteral("componet"));
    if (position >= 0 && componet.childCount() > 0) {
        // Moving the last entry to the same position once per name keeps the group's order. With
        // old entries 0 to 4, new a, b, c and position 2, c goes to 2, then b before it, then a,
        // giving 0, 1, a, b, c, 2, 3, 4.
        for (int i = 0; i < newNames.size(); ++i) {
            const int last = componet.childCount() - 1;
            if (position >= last)
                break; // already there
            // Names and components are moved alike so that the two lists stay in step.
            for (XmlNode list : {nameList, componet}) {
                const XmlNode moving = list.childAt(qMin(last, list.childCount() - 1));
                const XmlNode before = list.childAt(position);
                list.raw().insert_move_before(moving.raw(), before.raw());
            }
        }
        platform::noteXmlStructureChange(); // entries changed places behind XmlNode's back
    }
    // Runs even when nothing was moved, so edits from earlier steps reach the file here too. Nodes
    // fetched before the reload belong to the old tree.
    pageDocument().saveToFile(pageFilePath(currentTab));
    pageDocument().loadFromFile(pageFilePath(currentTab));
}
