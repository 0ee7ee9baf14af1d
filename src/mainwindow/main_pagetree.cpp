/*
 * Builds the page tree from the project file and turns keys, clicks, edits and drags on it into
 * window commands. initTree wires the widget once, reads the entries into parallel lists indexed
 * by row and makes nodes that carry id and file; the lists are emptied again when it ends. Later
 * an event filter and an item delegate pass input to the TreeView handlers. Many commands act on
 * the current item, so a handler that means another node selects it first. A drag goes from
 * TreeViewDragOver, which leaves the place in treeDropMode, to TreeViewDragDrop, which moves node
 * and entry alike.
 */
#include "cloud/UnitHttp.h"
#include "mainwindow/main_treenames.h"
#include "mainwindow/main.h"
#include "mainwindow/main_pageentries.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using platform::XmlNode;

namespace {

using treenames::kTreeView;
using treenames::kTree;

// Per row of a tree build: the entry's file, kept on its node beside the id.
QStringList& treeFiles()
{
    // Shared between initTree, which fills and empties it, and addTreeChildren, which reads it by
    // row. The row numbers are those of treeIds.
    static QStringList files;
    return files;
}

// Routes the page tree's keys, mouse and drops to the window's handlers.
class PageTreeEvents : public QObject {
public:
    // The tree is the parent, so the filter is freed together with it.
    PageTreeEvents(TFormMain* window, QTreeWidget* tree) : QObject(tree), m_window(window), m_tree(tree) {}

    // Installed on the tree and on its viewport: keys are taken from the tree, mouse and drops
    // from the viewport. Returning true ends the event here; false lets the view handle it as
    // usual, which left clicks need for selecting, editing and starting a drag.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_tree) {
            if (event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                return m_window->TreeViewKeyDown(key->key(), key->modifiers());
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The press is kept from the view, so the handler has to select the row itself.
                m_window->TreeViewMouseDown(mouse->button(), mouse->position().toPoint());
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                m_window->TreeViewMouseUp(mouse->button(), mouse->position().toPoint());
                return true;
            }
            return false;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Holds for both cases, as QDragEnterEvent derives from QDragMoveEvent.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const QPoint pos = drag->position().toPoint();
            const bool fromTree = drag->source() == m_tree;
            const bool accept = m_window->TreeViewDragOver(m_tree->itemAt(pos), pos, fromTree);
            // The enter must be taken for moves to follow; the moves answer for themselves.
            if (accept || (event->type() == QEvent::DragEnter && fromTree)) {
                drag->setDropAction(Qt::CopyAction); // the view must not remove the dragged row itself
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QPoint pos = drop->position().toPoint();
            QTreeWidgetItem* target = m_tree->itemAt(pos);
            // Asked again at the final position, because this call also sets treeDropMode, which
            // TreeViewDragDrop goes by.
            if (m_window->TreeViewDragOver(target, pos, drop->source() == m_tree)) {
                m_window->TreeViewDragDrop(target);
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    TFormMain* m_window;
    QTreeWidget* m_tree;
};

// The end of in-place editing asks the window before the node takes the new text.
class PageNameDelegate : public QStyledItemDelegate {
public:
    PageNameDelegate(TFormMain* window, QTreeWidget* tree) : QStyledItemDelegate(tree), m_window(window), m_tree(tree) {}

    // The node's text changes only if it differs from the old one and TreeViewEdited accepts it; a
    // refused name leaves the old text standing. The renaming of the entry is therefore done
    // before the model is written.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        const int id = index.data(Qt::UserRole).toInt();
        // The current item is preferred when its id fits, because several nodes may share an id
        // and a search by id could return another of them.
        QTreeWidgetItem* node = m_tree->currentItem();
        if (!node || TFormMain::pageIdOf(node) != id)
            node = m_window->findPageNode(id);
        if (node && edit->text() != index.data(Qt::DisplayRole).toString() && m_window->TreeViewEdited(node, edit->text()))
            model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    TFormMain* m_window;
    QTreeWidget* m_tree;
};

// Called on each initTree, but does its work once per widget, with a property as the mark. Without
// that mark every reload would add another filter and another double-click connection, and one
// double click would open the page several times.
void wireTree(TFormMain* window, QTreeWidget* tree)
{
    if (tree->property("pageTreeWired").toBool())
        return;
    tree->setProperty("pageTreeWired", true);
    tree->setIndentation(19);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the row already selected starts editing. F2 is not among the triggers, as
    // TreeViewKeyDown handles it.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    // A double click opens the page; only the expand button toggles a node.
    tree->setExpandsOnDoubleClick(false);
    tree->setDragEnabled(true);
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->setDragDropMode(QAbstractItemView::DragDrop);
    tree->setDropIndicatorShown(false);
    tree->setItemDelegate(new PageNameDelegate(window, tree));
    auto* events = new PageTreeEvents(window, tree);
    tree->installEventFilter(events);
    tree->viewport()->installEventFilter(events);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, window, [window] { window->TreeViewDblClick(); });
}

// An in-place editor is open on a node.
bool labelEditing(QTreeWidget* tree)
{
    // Qt places the editors in the viewport. A closed one may linger there hidden until it is
    // deleted, hence the test for visibility.
    for (const QLineEdit* edit : tree->viewport()->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return true;
    return false;
}

// Nodes of a subtree that are expanded, to expand them again after the subtree moved.
QList<QTreeWidgetItem*> expandedIn(QTreeWidgetItem* node)
{
    // Has to be collected before the node is taken out, since the view forgets the expanded state
    // of items that leave it.
    QList<QTreeWidgetItem*> out;
    if (node->isExpanded())
        out << node;
    for (int i = 0; i < node->childCount(); ++i)
        out << expandedIn(node->child(i));
    return out;
}

// Detaches the node with its subtree without freeing it; the caller owns it until it is inserted
// again.
QTreeWidgetItem* takeNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    if (QTreeWidgetItem* parent = node->parent())
        return parent->takeChild(parent->indexOfChild(node));
    return tree->takeTopLevelItem(tree->indexOfTopLevelItem(node));
}

} // namespace

// The node belongs to no tree yet, so the caller has to insert it. The id goes into Qt::UserRole,
// where pageIdOf looks for it, and the editable flag is what lets editItem open an editor. The
// file name is added separately through setNodeFile.
QTreeWidgetItem* TOpenProject::newPageNode(const QString& caption, int id)
{
    auto* node = new QTreeWidgetItem(QStringList(caption));
    node->setData(0, Qt::UserRole, id);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

// A null node gives -1, which keeps it apart from 0, the parent number of top-level pages.
int TOpenProject::pageIdOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

// Rebuilds the tree in three steps: read the entries into lists, place the top-level pages with
// their descendants, then find pages caught in circles of parents and place those too. Existing
// nodes are freed by the clear, so pointers to them held elsewhere become invalid.
void TFormMain::initTree()
{
    wireTree(this, TreeView);
    TreeView->show();
    TreeView->clear();
    treeIds.clear();
    treeNames.clear();
    treeParentIds.clear();
    treeChildRows.clear();
    treeRowListed.clear();
    // Run on success and on failure alike. The file list is emptied nowhere else, so rows left
    // over from a failed build would shift the files of the next one against its ids.
    const auto freeLists = [&] {
        treeIds.clear();
        treeNames.clear();
        treeParentIds.clear();
        treeChildRows.clear();
        treeRowListed.clear();
        treeFiles().clear();
    };
    try {
        for (const XmlNode& entry : XMLDocument.documentElement().child(kTreeView).children()) {
            if (entry.nodeName() != kTree)
                continue;
            // The four lists grow together, one value per entry even if it is empty, so that one
            // row number fits them all.
            treeIds << docread::childText(entry, QStringLiteral("id"));
            treeNames << docread::childText(entry, QStringLiteral("name"));
            treeParentIds << docread::childText(entry, QStringLiteral("pareantId"));
            treeFiles() << docread::childText(entry, QStringLiteral("fliename"));
        }
        // Children by parent in document order, found in one pass. An entry whose id or
        // parent is no number gets no node; the load reports it.
        QList<int> roots;
        QList<int> parentIds(treeIds.size(), -1); // -1: the entry gets no node
        QHash<int, int> rowOfId;                   // the first entry of each id
        for (int row = 0; row < treeIds.size(); ++row) {
            int id = 0, parent = 0;
            if (!TFormFunction::strToInt(treeIds[row], id) || !TFormFunction::strToInt(treeParentIds[row], parent))
                continue;
            parentIds[row] = parent;
            if (!rowOfId.contains(id))
                rowOfId.insert(id, row);
            // Entries 1 (parent 0), 2 (parent 1) and 3 (parent 1) give roots = [0] and
            // treeChildRows[1] = [1, 2]. The lists hold rows, not ids.
            if (parent == 0)
                roots << row;
            else
                treeChildRows[parent] << row;
        }
        treeRowListed = QList<bool>(treeIds.size(), false);
        // The row is marked before its children are added, so a descendant that names it as a
        // child again finds it already listed.
        const auto addTop = [&](int row) {
            treeRowListed[row] = true;
            const int id = treeIds[row].trimmed().toInt();
            QTreeWidgetItem* node = newPageNode(treeNames[row], id);
            pageentries::setNodeFile(node, treeFiles().value(row));
            TreeView->addTopLevelItem(node);
            addTreeChildren(id, node);
        };
        for (int row : roots)
            addTop(row);
        // Pages whose parents lead round in a circle (a page that is its own parent
        // among them) are reached from no top-level page and would be lost from view:
        // the first of each circle goes to the top level, the others under it.
        QList<char> state(treeIds.size(), 0); // 0 not seen, 1 on this walk, 2 settled
        QList<bool> circular(treeIds.size(), false);
        // Gives -1 for a top-level page and for a parent id that no entry has, which ends the walk
        // below. If an id occurs twice, its first entry counts as the parent.
        const auto parentRow = [&](int row) { return parentIds[row] > 0 ? rowOfId.value(parentIds[row], -1) : -1; };
        // Follows the parents upward from each row not yet placed. Take rows 0 to 2 with ids 5
        // (parent 6), 6 (parent 5) and 7 (parent 5). From row 0 the path is 0, 1 and comes back to
        // 0, so both are circular. From row 2 the walk meets row 0, already settled, and stops:
        // page 7 hangs on the circle but is no part of it.
        for (int start = 0; start < treeIds.size(); ++start) {
            if (state[start] || treeRowListed[start] || parentIds[start] < 0)
                continue;
            QList<int> path;
            int row = start;
            while (row >= 0 && state[row] == 0) {
                state[row] = 1;
                path << row;
                row = parentRow(row);
            }
            // State 1 means that this walk has met its own path. The circle begins where that row
            // first stands; rows before it only lead in. A path 7, 5, 6 returning to 5 marks 5 and
            // 6.
            if (row >= 0 && state[row] == 1)
                for (qsizetype i = path.indexOf(row); i < path.size(); ++i)
                    circular[path[i]] = true;
            // Settled rows are not walked again, which keeps the search to one visit per row.
            for (int r : path)
                state[r] = 2;
        }
        for (int row = 0; row < treeIds.size(); ++row) {
            // Placing the first page of a circle also lists the others through addTreeChildren, so
            // they are skipped here and a circle yields one top-level node.
            if (!circular[row] || treeRowListed[row])
                continue;
            errorLog(QStringLiteral("page tree: page '%1' (id %2) has parents in a circle (pareantId %3); shown at the top level")
                         .arg(treeNames[row], treeIds[row], treeParentIds[row]));
            addTop(row);
        }
    } catch (...) {
        freeLists();
        throw;
    }
    freeLists();
}

// Works only during initTree, while the row lists are filled. The rows come in document order,
// which becomes the order of the children. If two nodes share an id, the first one reached takes
// the children and the second finds them listed already.
void TFormMain::addTreeChildren(int id, QTreeWidgetItem* node)
{
    guarded(10, [&] {
        for (int row : treeChildRows.value(id)) {
            // A page listed as its own ancestor would recurse for ever.
            if (treeRowListed.value(row, true))
                continue;
            treeRowListed[row] = true;
            const int childId = treeIds[row].trimmed().toInt();
            QTreeWidgetItem* child = newPageNode(treeNames[row], childId);
            pageentries::setNodeFile(child, treeFiles().value(row));
            node->addChild(child);
            addTreeChildren(childId, child);
        }
    });
}

// Rebuilding frees the nodes, so the expanded ones are remembered by id and looked up again
// afterwards. Nodes that share an id are all expanded if one of them was.
void TFormMain::initTreeExpand()
{
    QSet<int> expanded;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->isExpanded())
            expanded.insert(pageIdOf(*it));
    initTree();
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if (expanded.contains(pageIdOf(*it)))
            (*it)->setExpanded(true);
}

// Returns the first match in tree order, whereas findPageNode runs to the end and returns the
// last; this differs only where an id is shared. An unknown id gives an empty string.
QString TFormMain::getPageNameById(int id)
{
    return guarded(223, QString(), [&] {
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if (pageIdOf(*it) == id)
                return (*it)->text(0);
        return QString();
    });
}

int TFormMain::selectedPageId()
{
    return TreeView ? pageIdOf(TreeView->currentItem()) : -1;
}

QTreeWidgetItem* TFormMain::findPageNode(int id)
{
    return guarded(225, static_cast<QTreeWidgetItem*>(nullptr), [&] {
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if (pageIdOf(*it) == id)
                found = *it;
        return found;
    });
}

bool TFormMain::pageNodeExists(int id)
{
    return guarded(87, false, [&] {
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if (pageIdOf(*it) == id)
                return true;
        return false;
    });
}

// The tree receives the focus even if no node has the id; the selection then stays as it was.
void TFormMain::selectPageNode(int id)
{
    guarded(88, [&] {
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if (pageIdOf(*it) == id) {
                TreeView->setCurrentItem(*it);
                break;
            }
        TreeView->setFocus();
    });
}

void TFormMain::TreeViewDblClick()
{
    openSelectedPage();
}

// A true result keeps the key from the view. F2 comes before the check for a current node because
// editPageName makes that check itself.
bool TFormMain::TreeViewKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    return guarded(77, false, [&] {
        if (key == Qt::Key_F2) {
            editPageName();
            return true;
        }
        // While a name is being edited, Delete or Ctrl+V is meant for the text and must not reach
        // the page commands.
        if (!TreeView->currentItem() || labelEditing(TreeView))
            return false;
        const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
        if (ctrl && key == Qt::Key_X)
            cutPage();
        else if (ctrl && key == Qt::Key_C)
            copyPage();
        else if (ctrl && key == Qt::Key_V)
            pastePage();
        else if (key == Qt::Key_Delete)
            deletePage();
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            openSelectedPage();
        else
            return false;
        return true;
    });
}

// The menu's commands act on the current item, so a right press first selects the row under the
// pointer. A press on empty space leaves the selection alone.
void TFormMain::TreeViewMouseDown(Qt::MouseButton button, const QPoint& pos)
{
    guarded(78, [&] {
        if (button != Qt::RightButton)
            return;
        if (QTreeWidgetItem* node = TreeView->itemAt(pos))
            TreeView->setCurrentItem(node);
    });
}

void TFormMain::TreeViewMouseUp(Qt::MouseButton button, const QPoint& pos)
{
    guarded(79, [&] {
        if (button != Qt::RightButton || !projectOpen)
            return;
        // The popup's items and their preparation come with the page-tree menu.
        if (auto* popup = findChild<QMenu*>(QStringLiteral("PopupMenuTree")))
            popup->popup(TreeView->viewport()->mapToGlobal(pos));
    });
}

// The result tells the delegate whether to write the text to the node. The node is made current
// first, because renamePage takes its page from there.
bool TFormMain::TreeViewEdited(QTreeWidgetItem* node, const QString& text)
{
    if (!node)
        return false;
    if (text.trimmed().isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("页面名称不能为空！"), 0));
        return false;
    }
    TreeView->setCurrentItem(node);
    renamePage(text);
    return true;
}

// Decides whether a drop is allowed at this point and notes its place in treeDropMode. The mode
// may stay set although the result is false, for instance over the dragged page's parent, so a
// caller has to go by the result and not by the mode.
bool TFormMain::TreeViewDragOver(QTreeWidgetItem* target, const QPoint& pos, bool fromTree)
{
    treeDropMode = QStringLiteral("none");
    return guarded(76, false, [&] {
        QTreeWidgetItem* dragged = TreeView->currentItem();
        if (!fromTree || !target || !dragged)
            return false;
        const QRect r = TreeView->visualItemRect(target);
        // A row at top 40 and 21 high gives half = 10 (10.5 rounded to even) and bottom = 61: y
        // below 50 means up, y above 51 means down, and 50 and 51 mean neither.
        const int half = static_cast<int>(platform::roundHalfEven(r.height() / 2.0));
        const int bottom = r.top() + r.height();
        // The item's rectangle begins after its indentation. Pointing into the indentation places
        // the page beside the target; pointing at the text or to the right of it places the page
        // under the target.
        if (pos.x() < r.left()) {
            if (pos.y() < r.top() + half)
                treeDropMode = QStringLiteral("up");
            else if (pos.y() > bottom - half)
                treeDropMode = QStringLiteral("down");
        } else {
            treeDropMode = QStringLiteral("child");
        }
        // Between the halves no place is meant; a drop there would move the file's
        // entry without moving the node.
        if (treeDropMode == QLatin1String("none"))
            return false;
        // Applies to each mode: beside the parent is refused as well as under it.
        if (target == dragged->parent())
            return false;
        // A page cannot move into its own subtree. The walk starts at the target itself, so a drop
        // on the dragged page is refused too.
        for (QTreeWidgetItem* n = target; n; n = n->parent())
            if (n == dragged)
                return false;
        return true;
    });
}

// Moves the node first and then rewrites its entry at the matching place in the project file.
// treeDropMode must come from a TreeViewDragOver call for the same target and position.
void TFormMain::TreeViewDragDrop(QTreeWidgetItem* target)
{
    guarded(75, [&] { keepProjectInStep([&] {
        QTreeWidgetItem* dragged = TreeView->currentItem();
        if (!target || !dragged || treeDropMode == QLatin1String("none"))
            return;
        // Repeated here because takeNode would detach the target along with the dragged page,
        // leaving no place in the tree to insert at.
        for (QTreeWidgetItem* n = target; n; n = n->parent())
            if (n == dragged)
                return;
        const QString mode = treeDropMode;
        const int draggedId = pageIdOf(dragged);
        const int targetId = pageIdOf(target);
        // For a target 7 under page 3, "child" gives 7 and the other modes give 3; beside a
        // top-level page the parent becomes 0.
        const int newParentId =
            mode == QLatin1String("child") ? targetId : (target->parent() ? pageIdOf(target->parent()) : 0);

        TreeView->setUpdatesEnabled(false);
        const QList<QTreeWidgetItem*> expanded = expandedIn(dragged);
        takeNode(TreeView, dragged);
        QTreeWidgetItem* parent = target->parent();
        if (mode == QLatin1String("child")) {
            target->addChild(dragged);
        } else {
            // The index is read after the dragged node has been taken out, as that may shift the
            // target. With A, B, C and A dropped below C, C now stands at 1 and A goes in at 2.
            const int at = parent ? parent->indexOfChild(target) : TreeView->indexOfTopLevelItem(target);
            const int place = mode == QLatin1String("up") ? at : at + 1;
            if (parent)
                parent->insertChild(place, dragged);
            else
                TreeView->insertTopLevelItem(place, dragged);
        }
        for (QTreeWidgetItem* n : expanded)
            n->setExpanded(true);
        // Taking the node out made another one current, so the moved page is selected again.
        TreeView->setCurrentItem(dragged);
        TreeView->setUpdatesEnabled(true);

        XmlNode tree = XMLDocument.documentElement().child(kTreeView);
        XmlNode old = pageentries::entryOf(*this, dragged);
        if (old.isNull())
            throw platform::EAccessError(QStringLiteral("page %1 has no entry").arg(draggedId));
        const auto kept = [&](const char* element) { return docread::childText(old, QString::fromLatin1(element)); };
        // The entry is not moved but built anew, so its values have to be read before the old one
        // is removed. An element not carried over here is dropped with the old entry; parent, time
        // and user are written fresh.
        const QString name = kept("name"), file = kept("fliename"), html = kept("htmlfile"),
                      note = kept("updateNote"), object = kept("object"), objectNote = kept("objectNote");
        tree.removeChild(old);

        const XmlNode targetEntry = pageentries::entryOf(*this, target);
        XmlNode entry;
        // initTree orders siblings by their place in the document. An entry appended at the end
        // therefore loads as the last child, just where addChild put the node, while up and down
        // need the place right beside the target's entry.
        if (mode == QLatin1String("child") || targetEntry.isNull())
            entry = tree.addChild(kTree);
        else if (mode == QLatin1String("up"))
            entry = tree.insertChildBefore(kTree, targetEntry);
        else
            entry = tree.insertChildAfter(kTree, targetEntry);
        entry.addChild(QStringLiteral("id")).setText(QString::number(draggedId));
        entry.addChild(QStringLiteral("name")).setText(name);
        entry.addChild(QStringLiteral("pareantId")).setText(QString::number(newParentId));
        entry.addChild(QStringLiteral("fliename")).setText(file);
        entry.addChild(QStringLiteral("htmlfile")).setText(html);
        entry.addChild(QStringLiteral("update")).setText(TFormHttp::utcStamp());
        entry.addChild(QStringLiteral("updateNote")).setText(note);
        entry.addChild(QStringLiteral("user")).setText(loginUser);
        entry.addChild(QStringLiteral("object")).setText(object);
        entry.addChild(QStringLiteral("objectNote")).setText(objectNote);
        saveProjectFile();
    }); });
}

void TFormMain::TreeViewListChange(QTreeWidgetItem* node)
{
    selectFromComponentList(node);
}
