/*
 * Moves or duplicates pages of the project through a remembered page id and mode. Cut and copy
 * only record the current tree node; the paste commands work out a parent id and hand over to
 * pasteCutPage or pasteCopiedPage. Both change two structures that must agree: the nodes of the
 * tree widget and the flat list of entries under treeView in the project document, where an entry
 * gives its parent by id. pastePageMode has to be set before either runs, because the placement
 * helpers read it to choose the position.
 */
#include "cloud/UnitCloudSync.h"
#include "mainwindow/main_treenames.h"
#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QTreeWidget>

using platform::XmlNode;

namespace {

using treenames::kTree;

void remember(TFormMain& m, const QString& mode)
{
    // Clearing the id first means that a cut or copy with no current node leaves nothing to paste,
    // since runPaste stops at a negative id.
    m.pageClipId = -1;
    if (QTreeWidgetItem* node = m.TreeView->currentItem()) {
        m.pageClipMode = mode;
        m.pageClipId = TFormMain::pageIdOf(node);
    }
}

int parentIdOf(const QTreeWidgetItem* node)
{
    // A missing node and a top-level node both give 0, the id that stands for the top of the tree.
    return node && node->parent() ? TFormMain::pageIdOf(node->parent()) : 0;
}

void runPaste(TFormMain& m, int number, const QString& mode)
{
    guarded(number, [&] {
        QTreeWidgetItem* selected = m.TreeView->currentItem();
        if (mode == QLatin1String("pasteAsChild") && !selected)
            return;
        m.pastePageMode = mode;
        // With page 7 selected under page 3, "pasteAsChild" gives parent 7, while "paste" and
        // "pasteToHere" give 3, so the page becomes a sibling of the selected one.
        const int parentId = mode == QLatin1String("pasteAsChild") ? TFormMain::pageIdOf(selected) : parentIdOf(selected);
        if (m.pageClipId < 0)
            return;
        if (m.pageClipMode == QLatin1String("cut")) {
            m.pasteCutPage(m.pageClipId, parentId);
        } else if (m.pageClipMode == QLatin1String("copy")) {
            // pasteCopiedPage returns nothing, so success is read from the selection: placeNode
            // makes the new node current, and an unchanged current item means no copy was placed.
            const QTreeWidgetItem* before = m.TreeView->currentItem();
            m.pasteCopiedPage(m.pageClipId, parentId);
            m.TreeView->setFocus();
            // Only a copy that was made is named at once; a failed paste leaves the selection alone.
            if (m.TreeView->currentItem() != before)
                m.editPageName();
        }
    });
}

// Where a pasted node goes: before the selected node for "pasteToHere", else the last
// child of the new parent's node (the last top-level node for parent 0).
void placeNode(TFormMain& m, QTreeWidgetItem* node, QTreeWidgetItem* selected, QTreeWidgetItem* parentNode)
{
    if (m.pastePageMode == QLatin1String("pasteToHere") && selected) {
        // The index is looked up here, after pasteCutPage has detached the node, because the
        // removal may shift it. With siblings A, B, C, cutting A and pasting at C finds C at index
        // 1 and gives B, A, C.
        if (QTreeWidgetItem* p = selected->parent())
            p->insertChild(p->indexOfChild(selected), node);
        else
            m.TreeView->insertTopLevelItem(m.TreeView->indexOfTopLevelItem(selected), node);
    } else if (parentNode) {
        parentNode->addChild(node);
    } else {
        m.TreeView->addTopLevelItem(node);
    }
    if (parentNode)
        parentNode->setExpanded(true);
    m.TreeView->setCurrentItem(node);
}

// A new entry at the end, or before the selected page's entry for "pasteToHere"
// (at the front when that entry is missing).
XmlNode placeEntry(TFormMain& m, const QTreeWidgetItem* selected)
{
    XmlNode tree = m.XMLDocument.documentElement().child(QStringLiteral("treeView"));
    if (m.pastePageMode != QLatin1String("pasteToHere") || !selected)
        return tree.addChild(kTree);
    const int selectedId = TFormMain::pageIdOf(selected);
    XmlNode before = m.pageEntry(selectedId);
    if (before.isNull() && tree.childCount() > 0)
        before = tree.childAt(0);
    return before.isNull() ? tree.addChild(kTree) : tree.insertChildBefore(kTree, before);
}

void fillEntry(XmlNode entry, const QStringList& values)
{
    // The order pairs each name with the value at the same position in the callers' lists.
    // pasteCutPage reads entries back by these spellings, so changing one here alone would leave
    // the next cut without that value.
    static const char* const names[] = {"id",         "name", "pareantId", "fliename", "htmlfile",
                                        "update",     "updateNote", "user", "object",   "objectNote"};
    for (int i = 0; i < 10; ++i)
        entry.addChild(QString::fromLatin1(names[i])).setText(values.value(i));
}

// The walk includes the starting node, so a node counts as part of its own branch; a null node,
// the top of the tree, is in none.
bool inBranch(const QTreeWidgetItem* node, const QTreeWidgetItem* top)
{
    for (; node; node = node->parent())
        if (node == top)
            return true;
    return false;
}

} // namespace

void TFormMain::cutPage() { remember(*this, QStringLiteral("cut")); }

void TFormMain::copyPage() { remember(*this, QStringLiteral("copy")); }

void TFormMain::pastePage() { runPaste(*this, 107, QStringLiteral("paste")); }

void TFormMain::pastePageAsChild() { runPaste(*this, 108, QStringLiteral("pasteAsChild")); }

void TFormMain::pastePageToHere() { runPaste(*this, 109, QStringLiteral("pasteToHere")); }

void TFormMain::pasteCutPage(int id, int parentId)
{
    guarded(110, [&] { keepProjectInStep([&] {
        QTreeWidgetItem* node = findPageNode(id);
        if (!node)
            return;
        QTreeWidgetItem* selected = TreeView->currentItem();
        QTreeWidgetItem* parentNode = parentId == 0 ? nullptr : findPageNode(parentId);
        if (parentId != 0 && !parentNode)
            return;
        const bool toHere = pastePageMode == QLatin1String("pasteToHere") && selected;
        // Under itself the page's parent chain would never reach the top, and the
        // page with its sub-pages would drop out of the tree.
        if (inBranch(parentNode, node)) {
            platform::ui::message(getLangText(QStringLiteral("不能把页面粘贴到它自己或它的子页面中！"), 0));
            throw platform::EAccessError(QStringLiteral("page %1 cannot be pasted into its own branch").arg(id));
        }
        // Pasting a page before itself changes nothing. It has to stop here, since a detached node
        // could not serve as the position to insert at.
        if (toHere && selected == node)
            return;

        // Qt keeps the expanded state in the view, so taking the node out loses it for the whole
        // branch; the list holds the open nodes to reopen after the move.
        const QList<QTreeWidgetItem*> expanded = [&] {
            QList<QTreeWidgetItem*> out;
            QList<QTreeWidgetItem*> todo{node};
            while (!todo.isEmpty()) {
                QTreeWidgetItem* n = todo.takeLast();
                if (n->isExpanded())
                    out << n;
                for (int i = 0; i < n->childCount(); ++i)
                    todo << n->child(i);
            }
            return out;
        }();
        if (QTreeWidgetItem* p = node->parent())
            p->takeChild(p->indexOfChild(node));
        else
            TreeView->takeTopLevelItem(TreeView->indexOfTopLevelItem(node));
        placeNode(*this, node, toHere ? selected : nullptr, parentNode);
        for (QTreeWidgetItem* n : expanded)
            n->setExpanded(true);

        XmlNode tree = XMLDocument.documentElement().child(QStringLiteral("treeView"));
        XmlNode old = pageEntry(id);
        if (old.isNull())
            throw platform::EAccessError(QStringLiteral("page %1 has no entry").arg(id));
        const auto kept = [&](const char* element) { return docread::childText(old, QString::fromLatin1(element)); };
        const QStringList values{QString::number(id),     kept("name"),         QString::number(parentId),
                                 kept("fliename"),        kept("htmlfile"),     TFormHttp::utcStamp(),
                                 kept("updateNote"),      loginUser,            kept("object"),
                                 kept("objectNote")};
        // The values are copied out before the old entry goes, and it goes before the new one is
        // placed, so the fallback to the first entry in placeEntry cannot pick the entry being
        // removed.
        tree.removeChild(old);
        fillEntry(placeEntry(*this, toHere ? selected : nullptr), values);
        saveProjectFile();
    }); });
}

void TFormMain::pasteCopiedPage(int id, int parentId)
{
    guarded(111, [&] {
        const QString sourceFile = pageFileOf(id);
        if (sourceFile.isEmpty())
            throw platform::EPathError(QStringLiteral("page %1: no usable page file to copy").arg(id));
        QTreeWidgetItem* selected = TreeView->currentItem();
        QTreeWidgetItem* parentNode = parentId == 0 ? nullptr : findPageNode(parentId);
        if (parentId != 0 && !parentNode)
            return;

        const QString caption = newPageCaption();
        const int newId = nextPageId();
        if (newId <= 0) {
            platform::ui::message(getLangText(QStringLiteral("无法取得新的页面编号，页面没有粘贴！"), 0));
            throw platform::EAccessError(QStringLiteral("no new page id"));
        }
        const QString base = pageFilePrefix + QString::number(newId);
        const QString file = base + QStringLiteral(".xml");
        const QString html = base + QStringLiteral(".htm");

        keepProjectInStep([&] {
            placeNode(*this, newPageNode(caption, newId),
                      pastePageMode == QLatin1String("pasteToHere") ? selected : nullptr, parentNode);
            fillEntry(placeEntry(*this, selected),
                      {QString::number(newId), caption, QString::number(parentId), file, html, TFormHttp::utcStamp(),
                       QString(), loginUser, QStringLiteral("no"), QStringLiteral("no")});
            addJournalEntry(QStringLiteral("new"), newId);
            saveProjectFile();
        });
        if (FormCloudSync)
            FormCloudSync->markPagesUpdated(QString::number(newId));

        // The copy takes the source as it is on screen, unsaved changes included.
        writeAllPages(QStringLiteral("No Redo"));
        const QString pages = projectDir + QStringLiteral("pages\\");
        // Runs after writeAllPages because it reads the source from disk. The three empty
        // arguments ask for a complete copy with nothing cleared, and the last, "page12" for
        // page12.htm, is the new prefix for rebasing.
        copyPageXml(pages + sourceFile, pages + file, QString(), QString(), QString(), html.section(QLatin1Char('.'), 0, 0));
    });
}
