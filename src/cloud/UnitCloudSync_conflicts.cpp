/*
 * Settles items that both sides changed by taking the losing side's entries out of the change
 * lists of TFormCloudSync. resolveConflicts first drops changes that are equal on both sides, then
 * pairs up the remaining lists and shows one dialog for pages, one for user files and one for each
 * tree parent in conflict. The dialogs read their rows from the sync object while they are built
 * and write the choices straight back to it. Their Cancel buttons set cancelRequested, and
 * resolveConflicts looks at isCancelled, not at the dialog's result. The change lists must be
 * collected beforehand, and scratchDir must still hold both project documents.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitCloudSync_dialogs.h"
#include "cloud/UnitHttp.h"
#include "cloud/sync_files.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

QString entryText(const XmlNode& e, const char* field) { return platform::childTextOf(e, QLatin1String(field)); }

// The page's path in one document: names from the top down, " - " between them.
QString pagePath(const QHash<QString, XmlNode>& byId, const QString& id)
{
    // Walks from the page upwards and prepends each name, so the topmost ends up first. For page 7
    // "Notes" below page 3 "Home" at the top level, the list grows from "Notes" to "Home", "Notes"
    // and gives "Home - Notes". An id without an entry gives an empty text, and a missing ancestor
    // ends the path early.
    QStringList names;
    QSet<QString> seen; // a parent loop in a damaged file ends the walk
    for (QString at = id; byId.contains(at) && !seen.contains(at);) {
        seen.insert(at);
        const XmlNode e = byId.value(at);
        names.prepend(entryText(e, "name"));
        at = entryText(e, "pareantId");
        if (at == QLatin1String("0"))
            break;
    }
    return names.join(QStringLiteral(" - "));
}

QString shownStamp(const QString& stamp)
{
    // An empty stamp becomes an empty cell without any conversion, as happens for an item that has
    // no stamp on one side.
    return stamp.isEmpty() ? QString() : silently(QString(), [&] { return TFormHttp::stampToLocalText(stamp); });
}

QString changeText(bool deleted)
{
    return deleted ? getLangText(QStringLiteral("删除"), 10681) : getLangText(QStringLiteral("修改"), 10680);
}

QPushButton* bottomButton(QHBoxLayout* row, const QString& text)
{
    // The button is created without a parent; it gets the dialog as its owner when the row's
    // layout is added to the dialog's layout.
    auto* b = new QPushButton(text);
    row->addWidget(b);
    return b;
}

// ASCII letters without case, everything else by code.
bool lessNoCase(const QString& a, const QString& b)
{
    // Compares the common length first, and only equal beginnings let the shorter text win. Digits
    // compare as characters: "page10" sorts before "Page2", because P and p fold together and "1"
    // comes before "2".
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const auto fold = [](QChar c) { return c.unicode() < 128 ? QChar(c.toLower()) : c; };
        const QChar x = fold(a[i]), y = fold(b[i]);
        if (x != y)
            return x.unicode() < y.unicode();
    }
    return a.size() < b.size();
}

void raiseVersion(const QStringList& local, QStringList& localVersions, const QStringList& server,
                  const QStringList& serverVersions, const QString& name)
{
    // Does nothing unless the name is in both lists, so an item that the server deleted or left
    // alone keeps its version. The server's version is looked up in its list, which means this
    // must run before the name is removed from there.
    const int l = local.indexOf(name), s = server.indexOf(name);
    if (l >= 0 && s >= 0 && l < localVersions.size())
        localVersions[l] = syncfiles::laterVersion(localVersions[l], TFormCloudSync::nextVersion(serverVersions.value(s)));
}

// Items changed or deleted on both sides, with their kinds, in the order of the local lists.
void listConflicts(const QStringList& localChanged, const QStringList& localDeleted, const QStringList& serverChanged,
                   const QStringList& serverDeleted, QStringList& names, QStringList& kinds)
{
    // The kind names the local side first: "delete_modify" is deleted here and modified on the
    // server. An item deleted on both sides matches none of the tests and is no conflict. Names
    // and kinds grow together and share their index.
    const syncfiles::Index changed(serverChanged), deleted(serverDeleted);
    for (const QString& f : localChanged) {
        if (changed.contains(f)) {
            names << f;
            kinds << QStringLiteral("modify_modify");
        }
        if (deleted.contains(f)) {
            names << f;
            kinds << QStringLiteral("modify_delete");
        }
    }
    for (const QString& f : localDeleted)
        if (changed.contains(f)) {
            names << f;
            kinds << QStringLiteral("delete_modify");
        }
}

} // namespace

// ---- list dialogs ----

TFormCompList::TFormCompList(TFormCloudSync* sync, QWidget* parent) : QDialog(parent), m_sync(sync)
{
    // Builds the frame that the page and file dialogs share; the derived constructors add the
    // columns and rows. The widgets are created without parents and pass to the dialog through its
    // layout.
    auto* layout = new QVBoxLayout(this);
    ListView = new QTreeWidget;
    ListView->setRootIsDecorated(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(ListView);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(getLangText(QStringLiteral("勾选表示保留本地变更，不选表示保留服务器的变更"), 0));
    row->addWidget(Label1);
    ButtonSelectAll = bottomButton(row, getLangText(QStringLiteral("全选"), 10020));
    ButtonNoSelectAll = bottomButton(row, getLangText(QStringLiteral("全不选"), 10679));
    row->addStretch();
    ButtonOk = bottomButton(row, getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel = bottomButton(row, getLangText(QStringLiteral("取消"), 10171));
    layout->addLayout(row);
    connect(ButtonSelectAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(ButtonNoSelectAll, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { sortByColumn(c); });
}

void TFormCompList::addRow(const QStringList& texts)
{
    // Building the item with the view as its parent appends it and hands over ownership. Rows
    // start checked, so pressing OK at once keeps the local side of each conflict.
    auto* item = new QTreeWidgetItem(ListView, texts);
    item->setCheckState(0, Qt::Checked);
}

void TFormCompList::checkAll(bool on)
{
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        ListView->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void TFormCompList::sortByColumn(int column)
{
    // The items are taken out, sorted as pointers and put back, so each keeps its check mark.
    // Between the two steps the view does not own them, and they must all be added again.
    QList<QTreeWidgetItem*> rows;
    while (ListView->topLevelItemCount() > 0)
        rows << ListView->takeTopLevelItem(0);
    const bool up = sortAscending;
    std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        // Descending order swaps the arguments instead of negating the result. Equal texts then
        // compare as not less in either direction, which stable_sort requires, and they keep their
        // previous order.
        return up ? lessNoCase(a->text(column), b->text(column)) : lessNoCase(b->text(column), a->text(column));
    });
    ListView->addTopLevelItems(rows);
    // One flag serves all columns, so the direction flips with each sort even when another column
    // is chosen.
    sortAscending = !sortAscending;
}

void TFormCompList::ButtonOkClick()
{
    // Column 0 must hold the plain item name, because applyRow uses it as the key into the change
    // lists. The choices are applied row by row before the dialog closes, and the order in which
    // the rows are sorted does not matter.
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListView->topLevelItem(i);
        applyRow(row->text(0), row->checkState(0) == Qt::Checked);
    }
    accept();
}

void TFormCompList::ButtonCancelClick()
{
    // The flag has to be set because resolveConflicts does not look at the dialog's result. The
    // change lists stay as they were, since the check marks are applied only by OK.
    m_sync->cancelRequested = true;
    reject();
}

TFormCompPage::TFormCompPage(TFormCloudSync* sync, QWidget* parent) : TFormCompList(sync, parent)
{
    setWindowTitle(getLangText(QStringLiteral("页面冲突"), 10678));
    resize(903, 526);
    // The order of these columns must match the order of the texts passed to addRow below.
    const QList<std::pair<const char*, int>> columns = {{"保留本地变更", 108}, {"本地名称", 138}, {"本地变更", 62},
                                                        {"服务器名称", 123},  {"服务器变更", 73}, {"修改人", 98},
                                                        {"修改时间", 115},    {"本地路径", 280}};
    QStringList captions;
    for (const auto& c : columns)
        captions << getLangText(QString::fromUtf8(c.first), 0);
    ListView->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        ListView->setColumnWidth(i, columns[i].second);

    XmlDocument server;
    server.loadFromFile(sync->scratchDir + QStringLiteral("mainsrv.xml"));
    // The local side is read from the open project's document, while the server's side comes from
    // the copy in scratchDir.
    const QList<XmlNode> localPages = syncfiles::pageEntries(OpenProject->XMLDocument),
                         serverPages = syncfiles::pageEntries(server);
    const QHash<QString, XmlNode> localByFile = syncfiles::firstByField(localPages, QStringLiteral("fliename"));
    const QHash<QString, XmlNode> serverByFile = syncfiles::firstByField(serverPages, QStringLiteral("fliename"));
    const QHash<QString, XmlNode> localById = syncfiles::firstByField(localPages, QStringLiteral("id"));
    const QHash<QString, XmlNode> serverById = syncfiles::firstByField(serverPages, QStringLiteral("id"));
    for (int i = 0; i < sync->pageConflicts.size(); ++i) {
        const QString f = sync->pageConflicts[i], kind = sync->pageConflictKinds.value(i);
        const XmlNode l = localByFile.value(f), s = serverByFile.value(f);
        const bool deleteModify = kind == QLatin1String("delete_modify");
        // A page deleted here has no local entry to start from, so its path is built from the
        // server's tree; the other kinds use the local one.
        const QString path = deleteModify ? pagePath(serverById, entryText(s, "id")) : pagePath(localById, entryText(l, "id"));
        // Each side's change is shown as deleted for just one kind: "modify_delete" reads as
        // modified here and deleted on the server, "delete_modify" the other way round, and
        // "modify_modify" as modified twice.
        addRow({f, entryText(l, "name"), changeText(deleteModify), entryText(s, "name"),
                changeText(kind == QLatin1String("modify_delete")), entryText(l, "user"), shownStamp(entryText(l, "update")),
                path});
    }
}

void TFormCompPage::applyRow(const QString& f, bool keepLocal)
{
    TFormCloudSync* s = m_sync;
    // The note has no row of its own and follows the choice made for its page.
    const QString note = TFormCloudSync::noteFileName(f);
    if (keepLocal) {
        // The local side goes up above the server's version, never over it.
        raiseVersion(s->localChangedNotes, s->localChangedNoteVersions, s->serverChangedNotes, s->serverChangedNoteVersions, note);
        // Taking the note off the server's list comes after raiseVersion, which still needs the
        // server's version from there.
        syncfiles::removeFirst(s->serverChangedNotes, note, {&s->serverChangedNoteVersions});
        // A row that stands for a note edited here keeps only that note when the page itself
        // was not changed here: the other member's page still comes down.
        if (s->localChangedPages.contains(f) || s->localDeletedPages.contains(f)) {
            // For a page deleted here this finds no local version and changes nothing; the
            // removals below then leave the local deletion as the only change of the page.
            raiseVersion(s->localChangedPages, s->localChangedPageVersions, s->serverChangedPages,
                         s->serverChangedPageVersions, f);
            syncfiles::removeFirst(s->serverChangedPages, f, {&s->serverChangedPageVersions});
            // For "modify_delete" this drops the server's deletion, so the page edited here is no
            // longer listed for removal.
            syncfiles::removeFirst(s->serverDeletedPages, f);
        }
    } else {
        // The server's lists are left alone, so its change or deletion is what remains. Names that
        // are not in a list need no test first, as a row may stand for a change, a deletion or a
        // note alone.
        syncfiles::removeFirst(s->localChangedPages, f, {&s->localChangedPageVersions});
        syncfiles::removeFirst(s->localChangedNotes, note, {&s->localChangedNoteVersions});
        syncfiles::removeFirst(s->localDeletedPages, f);
    }
}

TFormCompFile::TFormCompFile(TFormCloudSync* sync, QWidget* parent) : TFormCompList(sync, parent)
{
    setWindowTitle(getLangText(QStringLiteral("文件冲突"), 10682));
    resize(665, 479);
    const QList<std::pair<const char*, int>> columns = {
        {"保留本地变更", 286}, {"本地变更", 63}, {"修改时间", 123}, {"服务器变更", 73}, {"修改时间", 115}};
    QStringList captions;
    for (const auto& c : columns)
        captions << getLangText(QString::fromUtf8(c.first), 0);
    ListView->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        ListView->setColumnWidth(i, columns[i].second);
    for (int i = 0; i < sync->fileConflicts.size(); ++i) {
        const QString f = sync->fileConflicts[i], kind = sync->fileConflictKinds.value(i);
        // An item deleted on one side is missing from that side's changed list, so its index is -1
        // and its time cell stays empty.
        const int local = sync->localChangedFiles.indexOf(f), server = sync->serverChangedFiles.indexOf(f);
        addRow({f, changeText(kind == QLatin1String("delete_modify")),
                local < 0 ? QString() : shownStamp(sync->localChangedFileStamps.value(local)),
                changeText(kind == QLatin1String("modify_delete")),
                server < 0 ? QString() : shownStamp(sync->serverChangedFileStamps.value(server))});
    }
}

void TFormCompFile::applyRow(const QString& f, bool keepLocal)
{
    TFormCloudSync* s = m_sync;
    if (keepLocal) {
        // The same order as for pages: the version is raised first, while the server's entry can
        // still be found.
        raiseVersion(s->localChangedFiles, s->localChangedFileVersions, s->serverChangedFiles, s->serverChangedFileVersions, f);
        // The versions and stamps are removed along with the name; leaving one of them behind
        // would shift all later entries against each other.
        syncfiles::removeFirst(s->serverChangedFiles, f, {&s->serverChangedFileVersions, &s->serverChangedFileStamps});
        syncfiles::removeFirst(s->serverDeletedFiles, f);
    } else {
        syncfiles::removeFirst(s->localChangedFiles, f, {&s->localChangedFileVersions, &s->localChangedFileStamps});
        syncfiles::removeFirst(s->localDeletedFiles, f);
    }
}

// ---- tree dialog ----

namespace {

void fillChildren(QTreeWidget* view, const QList<XmlNode>& pages, const QString& parentId)
{
    QTreeWidgetItem* root = nullptr;
    // No page entry stands for the top level, so it gets a caption of its own. For any other
    // parent the first entry with that id supplies the name, and if there is none, root stays null
    // and the children become top-level rows.
    if (parentId == QLatin1String("0")) {
        root = new QTreeWidgetItem(view, {getLangText(QStringLiteral("根目录"), 10688)});
    } else {
        for (const XmlNode& e : pages)
            if (entryText(e, "id") == parentId) {
                root = new QTreeWidgetItem(view, {entryText(e, "name")});
                root->setData(0, Qt::UserRole, parentId);
                break;
            }
    }
    // Only direct children are listed, in document order, since a tree conflict concerns the
    // children of one parent and their sequence.
    for (const XmlNode& e : pages)
        if (entryText(e, "pareantId") == parentId) {
            auto* item = root ? new QTreeWidgetItem(root, {entryText(e, "name")}) : new QTreeWidgetItem(view, {entryText(e, "name")});
            item->setData(0, Qt::UserRole, entryText(e, "id"));
        }
    view->expandAll();
}

} // namespace

TFormPageChild::TFormPageChild(TFormCloudSync* sync, QWidget* parent) : QDialog(parent), m_sync(sync)
{
    setWindowTitle(getLangText(QStringLiteral("目录结构冲突"), 10683));
    resize(791, 527);
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    LabelLocal = new QLabel(getLangText(QStringLiteral("本地目录变更"), 10684));
    LabelServer = new QLabel(getLangText(QStringLiteral("服务器目录变更"), 10685));
    TreeViewLocal = new QTreeWidget;
    TreeViewServer = new QTreeWidget;
    for (QTreeWidget* t : {TreeViewLocal, TreeViewServer})
        t->setHeaderHidden(true);
    left->addWidget(LabelLocal);
    left->addWidget(TreeViewLocal);
    right->addWidget(LabelServer);
    right->addWidget(TreeViewServer);
    sides->addLayout(left);
    sides->addLayout(right);
    layout->addLayout(sides);
    auto* row = new QHBoxLayout;
    row->addStretch();
    ButtonLocal = bottomButton(row, getLangText(QStringLiteral("保留本地"), 10686));
    ButtonServer = bottomButton(row, getLangText(QStringLiteral("保留服务器"), 10687));
    ButtonCancel = bottomButton(row, getLangText(QStringLiteral("取消"), 10171));
    layout->addLayout(row);
    connect(ButtonLocal, &QPushButton::clicked, this, [this] { ButtonLocalClick(); });
    connect(ButtonServer, &QPushButton::clicked, this, [this] { ButtonServerClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    XmlDocument server;
    server.loadFromFile(sync->scratchDir + QStringLiteral("mainsrv.xml"));
    // Both trees are filled here, so conflictParentId must be set before the dialog is
    // constructed.
    fillChildren(TreeViewLocal, syncfiles::pageEntries(OpenProject->XMLDocument), sync->conflictParentId);
    fillChildren(TreeViewServer, syncfiles::pageEntries(server), sync->conflictParentId);
}

void TFormPageChild::ButtonLocalClick()
{
    // Keeping the local side takes more than dropping a list entry, because the server may have
    // put the same pages below other parents; keepLocalTree records those pages as well.
    m_sync->keepLocalTree(m_sync->conflictParentId);
    accept();
}

void TFormPageChild::ButtonServerClick()
{
    // With the parent gone from the local tree changes, the server's change of it is the only one
    // left.
    syncfiles::removeFirst(m_sync->localTreeChanges, m_sync->conflictParentId);
    accept();
}

void TFormPageChild::ButtonCancelClick()
{
    // Ends the whole run, not just the question about this parent; choices made in earlier dialogs
    // have already been written to the lists.
    m_sync->cancelRequested = true;
    reject();
}

// ---- conflict rules ----

void TFormCloudSync::dropSameChanges()
{
    // The server's side stays: its download and merge bring the server's versions in.
    XmlDocument local, server;
    local.loadFromFile(scratchDir + QStringLiteral("main.xml"));
    server.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    const QHash<QString, XmlNode> localByFile = syncfiles::firstByField(syncfiles::pageEntries(local), QStringLiteral("fliename"));
    const QHash<QString, XmlNode> serverByFile = syncfiles::firstByField(syncfiles::pageEntries(server), QStringLiteral("fliename"));
    // An item missing from either document is never the same, so a stamp absent on one side cannot
    // pass for an equal one.
    const auto same = [&](const QString& file, const char* field) {
        return localByFile.contains(file) && serverByFile.contains(file) &&
               entryText(localByFile.value(file), field) == entryText(serverByFile.value(file), field);
    };
    // These indexes stay valid throughout, because only the local lists are changed here.
    const syncfiles::Index serverPages(serverChangedPages), serverNotes(serverChangedNotes);
    // The loop runs over a copy, as removeFirst shortens the list itself.
    for (const QString& f : QStringList(localChangedPages))
        if (serverPages.contains(f) && same(f, "update"))
            syncfiles::removeFirst(localChangedPages, f, {&localChangedPageVersions});
    // A note's stamp sits in its page's entry, so the page file name is rebuilt from the part
    // before the first dot.
    for (const QString& n : QStringList(localChangedNotes))
        if (serverNotes.contains(n) && same(n.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".xml"), "updateNote"))
            syncfiles::removeFirst(localChangedNotes, n, {&localChangedNoteVersions});
    // Counts down because a removal shifts the entries behind it; the lower indexes still to be
    // visited keep their stamps.
    for (int i = int(localChangedFiles.size()) - 1; i >= 0; --i) {
        const QString f = localChangedFiles[i];
        const int s = serverChangedFiles.indexOf(f);
        if (s >= 0 && syncfiles::sameFileTime(localChangedFileStamps.value(i), serverChangedFileStamps.value(s))) {
            syncfiles::removeFirst(localChangedFiles, f, {&localChangedFileVersions, &localChangedFileStamps});
            // A file that the server already holds in the same state must not stay listed as new
            // here either.
            syncfiles::removeFirst(localNewFiles, f, {&localNewFileStamps});
        }
    }
    // The same children on both sides are the same change only when every page that left
    // the parent went to the same place on both sides; two different moves still ask.
    XmlDocument last;
    last.loadFromFile(lastCopyFile());
    const QHash<QString, QStringList> localChildren = syncfiles::childFiles(syncfiles::pageEntries(local)),
                                      serverChildren = syncfiles::childFiles(syncfiles::pageEntries(server)),
                                      lastChildren = syncfiles::childFiles(syncfiles::pageEntries(last));
    // A page that is gone from both sides counts as moved to the same place; one that is gone from
    // a single side does not.
    const auto sameParent = [&](const QString& file) {
        return same(file, "pareantId") || (!localByFile.contains(file) && !serverByFile.contains(file));
    };
    const syncfiles::Index serverTree(serverTreeChanges);
    for (const QString& parent : QStringList(localTreeChanges)) {
        if (!serverTree.contains(parent) || localChildren.value(parent) != serverChildren.value(parent))
            continue;
        // Suppose 8.xml and 9.xml were below page 5 and both sides now have only 8.xml there. If
        // 9.xml went below page 2 here and page 6 on the server, the children of 5 match but the
        // parents of 9.xml differ, so 5 stays listed and the user is asked. If both sides moved it
        // below page 2, the local entry is dropped. A parent that had no children before passes at
        // once.
        const QStringList left = lastChildren.value(parent);
        if (std::all_of(left.begin(), left.end(), sameParent))
            syncfiles::removeFirst(localTreeChanges, parent);
    }
}

void TFormCloudSync::keepLocalTree(const QString& parentId)
{
    // The parent stays in localTreeChanges, so the local order of its children is the change that
    // remains.
    syncfiles::removeFirst(serverTreeChanges, parentId);
    // Pages this side placed under the parent or took out of it stay where they are here,
    // whatever other parent the server's tree puts them under.
    XmlDocument local, server, last;
    local.loadFromFile(scratchDir + QStringLiteral("main.xml"));
    server.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    last.loadFromFile(lastCopyFile());
    const QHash<QString, XmlNode> serverById = syncfiles::firstByField(syncfiles::pageEntries(server), QStringLiteral("id"));
    const QHash<QString, XmlNode> lastById = syncfiles::firstByField(syncfiles::pageEntries(last), QStringLiteral("id"));
    // Only pages that exist on both sides with different parents matter; for the others there is
    // no second place to choose from.
    for (const XmlNode& l : syncfiles::pageEntries(local)) {
        const QString id = entryText(l, "id"), here = entryText(l, "pareantId");
        const auto s = serverById.constFind(id);
        if (s == serverById.constEnd() || entryText(*s, "pareantId") == here)
            continue;
        const auto b = lastById.constFind(id);
        // The first test catches pages moved into the parent, the second pages moved out of it. If
        // parent 4 is kept and page 9 was below 4, is below 2 here and below 6 on the server, the
        // second test matches and page 9 stays below 2. The set collects the pages of each parent
        // kept this way.
        if (here == parentId || (b != lastById.constEnd() && entryText(*b, "pareantId") == parentId))
            keptLocalPlaces.insert(id);
    }
}

void TFormCloudSync::resolveConflicts()
{
    // The dialogs build one row per entry of these lists, so rows of an earlier call must not
    // remain.
    pageConflicts.clear();
    pageConflictKinds.clear();
    fileConflicts.clear();
    fileConflictKinds.clear();
    // The same change on both sides (a run that ended between its merge and its record)
    // is nothing to ask about.
    dropSameChanges();
    listConflicts(localChangedPages, localDeletedPages, serverChangedPages, serverDeletedPages, pageConflicts, pageConflictKinds);
    // A note edited on both sides while neither page changed asks through its page.
    const syncfiles::Index serverNotes(serverChangedNotes);
    for (const QString& note : localChangedNotes) {
        const QString page = note.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".xml");
        // A page that is already listed is skipped, because its row decides about the note too and
        // a second row could contradict it.
        if (serverNotes.contains(note) && !pageConflicts.contains(page)) {
            pageConflicts << page;
            pageConflictKinds << QStringLiteral("modify_modify");
        }
    }
    listConflicts(localChangedFiles, localDeletedFiles, serverChangedFiles, serverDeletedFiles, fileConflicts, fileConflictKinds);
    const syncfiles::Index serverTree(serverTreeChanges);
    // A parent conflicts as soon as both sides list it, whatever the difference between its
    // children is.
    for (const QString& parent : localTreeChanges)
        if (serverTree.contains(parent))
            treeConflicts << parent;

    if (isCancelled())
        return;
    if (!pageConflicts.isEmpty()) {
        // The dialog takes its rows from pageConflicts in its constructor, so the lists must be
        // complete by now.
        TFormCompPage dialog(this, Program->mainForm());
        platform::ui::execModal(&dialog);
        // Without this return a cancelled page dialog would be followed by the questions about
        // files and trees.
        if (isCancelled())
            return;
    }
    if (!fileConflicts.isEmpty()) {
        TFormCompFile dialog(this, Program->mainForm());
        platform::ui::execModal(&dialog);
        if (isCancelled())
            return;
    }
    for (const QString& parent : QStringList(treeConflicts)) {
        // The dialog has no parameter for the parent and reads this field, both while filling its
        // trees and when a button is pressed.
        conflictParentId = parent;
        TFormPageChild dialog(this, Program->mainForm());
        platform::ui::execModal(&dialog);
        if (isCancelled())
            return;
    }
}
