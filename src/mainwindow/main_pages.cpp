/*
 * Creates, renames, deletes and empties pages, starting from the page tree's current node. The
 * new-page commands leave their mode in window members before the dialog opens. The other commands
 * resolve the node to its project-file entry through pageentries, because an id may be shared, and
 * a page open in a tab is neither deleted nor emptied. Deletion touches the tree, the project
 * file, the page files and the journal process.xml, so its steps depend on their order.
 */
#include "cloud/UnitCloudSync.h"
#include "mainwindow/main_treenames.h"
#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "mainwindow/main_pageentries.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "properties/UnitPropertyMutitext.h"
#include "settings/NewPage.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using platform::XmlNode;

namespace {

using treenames::kTreeView;
using treenames::kTree;

QString pleaseSelect() { return getLangText(QStringLiteral("请选择页面！"), 10120); }

// Whether the page a tree node stands for is open in a tab: by its entry's id and file.
bool isOpenInTab(TFormMain& m, const QTreeWidgetItem* node)
{
    const XmlNode entry = pageentries::entryOf(m, node);
    const int id = TFormMain::pageIdOf(node);
    // Without an entry there is no file to compare, so the id alone decides.
    if (entry.isNull())
        return m.tabPageIds.contains(QString::number(id));
    return pageentries::tabOf(m, id, docread::childText(entry, QStringLiteral("fliename"))) >= 0;
}

// Appends the node itself and then its subtree, parents before children.
void collectNodes(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& out)
{
    out << node;
    for (int i = 0; i < node->childCount(); ++i)
        collectNodes(node->child(i), out);
}

// The mode members are set before the dialog is constructed, and pageCreated is cleared so that a
// true value afterwards belongs to this run; a cancelled dialog then does not start name editing
// on whatever node is current. With needsPage the command ends with a message when no node is
// selected.
void runNewPageDialog(TFormMain& m, int number, const QString& mode, bool needsPage)
{
    guarded(number, [&] {
        if (needsPage && !m.TreeView->currentItem()) {
            platform::ui::message(pleaseSelect());
            return;
        }
        m.newPageMode = mode;
        m.newPageLinkMode.clear();
        m.pageCreated = false;
        TFormNewPage dialog(&m);
        platform::ui::execModal(&dialog);
        m.TreeView->setFocus();
        if (m.pageCreated)
            m.editPageName();
    });
}

} // namespace

void TFormMain::openAddPage() { runNewPageDialog(*this, 198, QStringLiteral("self"), false); }

void TFormMain::openInsertAddPage() { runNewPageDialog(*this, 199, QStringLiteral("insert"), false); }

void TFormMain::openAddChildPage() { runNewPageDialog(*this, 200, QStringLiteral("child"), true); }

// Unlike the other new-page commands this one sets the link mode, hands the dialog's result back
// to the caller and does not open the name editor afterwards.
int TFormMain::openAddChildPagePanelLink()
{
    newPageMode = QStringLiteral("child");
    newPageLinkMode = QStringLiteral("ok");
    TreeView->setFocus();
    TFormNewPage dialog(this);
    return platform::ui::execModal(&dialog);
}

void TFormMain::editPageName()
{
    guarded(214, [&] {
        if (QTreeWidgetItem* node = TreeView->currentItem())
            TreeView->editItem(node, 0);
    });
}

// Works on the tree's current node, so a caller that means another node has to select it first.
// Changes the entry, the project file and the tab caption, but not the node's own text: after
// in-place editing the delegate writes that.
void TFormMain::renamePage(const QString& text)
{
    guarded(106, [&] {
        QTreeWidgetItem* node = TreeView->currentItem();
        const int id = pageIdOf(node);
        // A page without a name could no longer be told apart in the tree or on its tab.
        if (text.trimmed().isEmpty())
            throw platform::EConvertError(QStringLiteral("page %1: an empty name is refused").arg(id));
        XmlNode entry = pageentries::entryOf(*this, node);
        if (entry.isNull())
            throw platform::EAccessError(QStringLiteral("page %1 has no entry").arg(id));
        entry.child(QStringLiteral("name")).setText(text);
        entry.child(QStringLiteral("update")).setText(TFormHttp::utcStamp());
        entry.child(QStringLiteral("user")).setText(loginUser);
        // Read before the journal step: it reloads the project file, and the entry with it.
        const QString file = docread::childText(entry, QStringLiteral("fliename"));
        // The new name has to be on disk before the journal step, which would otherwise reload the
        // old one.
        XMLDocument.saveToFile(projectDir + projectFileName);
        if (FormCloudSync)
            FormCloudSync->markPagesUpdated(QString::number(id));

        const int tab = pageentries::tabOf(*this, id, file);
        if (tab >= 0)
            pageentries::relayoutTabCaption(*this, tab, text);
    });
}

// Returns the lowest numbered caption that no node on any level bears: with numbers 1 and 3 taken,
// the result ends in 2.
QString TFormMain::newPageCaption()
{
    return guarded(203, QString(), [&] {
        QSet<QString> used;
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            used.insert((*it)->text(0));
        QString caption;
        for (int n = 1; n <= 90000; ++n) {
            caption = newPageText + QString::number(n);
            if (!used.contains(caption))
                break;
        }
        return caption;
    });
}

void TFormMain::editPageNote()
{
    TFormPropertyMutitext::openEditor(QStringLiteral("pageNote"));
}

// Appends the ids of the node's descendants, depth first, and leaves out the node's own. It does
// not empty deletePageIds; the caller does that and adds the top id. A null node adds nothing.
void TFormMain::collectPageDescendants(QTreeWidgetItem* node)
{
    for (int i = 0; node && i < node->childCount(); ++i) {
        deletePageIds << QString::number(pageIdOf(node->child(i)));
        collectPageDescendants(node->child(i));
    }
}

// Deletes the current page with its whole subtree. The checks that can still call it off come
// first: an open tab, the user's answer, an unreadable journal. Only then do the nodes go,
// followed by files and entries, and both XML documents are written at the end.
void TFormMain::deletePage()
{
    guarded(112, [&] {
        QTreeWidgetItem* node = TreeView->currentItem();
        if (!node) {
            platform::ui::message(pleaseSelect());
            return;
        }
        const QString closeFirst = getLangText(QStringLiteral("请先关闭页面再进行删除！"), 10121);
        deletePageIds.clear();
        deletePageIds << QString::number(pageIdOf(node));
        collectPageDescendants(node);
        QList<QTreeWidgetItem*> nodes;
        collectNodes(node, nodes);
        // One open page anywhere in the subtree stops the deletion before the user is asked.
        for (const QTreeWidgetItem* each : nodes)
            if (isOpenInTab(*this, each)) {
                platform::ui::message(closeFirst);
                return;
            }
        if (!platform::ui::confirm(getLangText(QStringLiteral("确定要删除页面吗？"), 10122)))
            return;

        // The journal is read before anything goes, so a broken one stops the deletion
        // while tree, project file and pages still agree.
        const QString journal = projectDir + QStringLiteral("process.xml");
        // A project without a journal gets one here, so that the load below has a file to read.
        if (!platform::fs::fileExists(journal))
            TFormCloudSync::newProcessFile(projectDir);
        XMLDocumentProcess.loadFromFile(journal);

        // The entries the nodes stand for, and no other entry that shares an id with one.
        QList<XmlNode> doomed;
        // Has to run while the nodes exist, since they are freed below and the entries are found
        // through them. Two nodes that resolve to the same entry add it once.
        for (const QTreeWidgetItem* each : nodes)
            if (const XmlNode entry = pageentries::entryOf(*this, each); !entry.isNull() && !doomed.contains(entry))
                doomed << entry;

        QTreeWidgetItem* remembered = nullptr;
        QTreeWidgetItem* parent = node->parent();
        const int at = parent ? parent->indexOfChild(node) : TreeView->indexOfTopLevelItem(node);
        const int siblings = parent ? parent->childCount() : TreeView->topLevelItemCount();
        // A new current node is chosen just for the last of several siblings: of three, deleting
        // index 2 selects index 1. In the other cases the choice is left to the widget.
        if (at == siblings - 1 && at > 0)
            remembered = parent ? parent->child(at - 1) : TreeView->topLevelItem(at - 1);
        // Frees the children too, so the pointers in nodes must not be followed from here on.
        delete node;
        if (remembered)
            TreeView->setCurrentItem(remembered);

        XmlNode tree = XMLDocument.documentElement().child(kTreeView);
        XmlNode deleted = XMLDocumentProcess.documentElement().child(QStringLiteral("delete"));
        // What the surviving entries still use, gathered before the loop removes anything. A file
        // or id found here belongs to a page that stays.
        QSet<QString> keptFiles, keptIds;
        for (const XmlNode& entry : tree.children())
            if (entry.nodeName() == kTree && !doomed.contains(entry)) {
                keptFiles.insert(docread::childText(entry, QStringLiteral("fliename")));
                // Brought to plain number form, so that "07" and "7" count as the same id when
                // compared below.
                keptIds.insert(QString::number(docread::childText(entry, QStringLiteral("id")).trimmed().toInt()));
            }
        // The loop walks this list and not the live children, which shrink with each removal.
        const QList<XmlNode> entries = tree.children();
        const QString pages = projectDir + QStringLiteral("pages\\");
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            XmlNode entry = *it;
            if (!doomed.contains(entry))
                continue;
            // Id and file are read out before the entry is removed from the document.
            const QString entryId = docread::childText(entry, QStringLiteral("id")).trimmed();
            const QString file = docread::childText(entry, QStringLiteral("fliename"));
            if (keptFiles.contains(file)) {
                errorLog(QStringLiteral("page %1: '%2' is also another page's file, left in place").arg(entryId, file));
            } else if (isPageFileName(file)) {
                platform::fs::removeFile(pages + file);
                // The page's note shares its name up to the first dot: "12.xml" goes together with
                // "12.htm".
                platform::fs::removeFile(pages + file.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".htm"));
            } else {
                errorLog(QStringLiteral("page %1: refused page file name '%2', file left in place").arg(entryId, file));
            }
            tree.removeChild(entry);
            // The journal names pages by id: a deletion of a shared id would take the
            // remaining page with it at the next synchronisation.
            if (!keptIds.contains(QString::number(entryId.toInt())))
                deleted.addChild(QStringLiteral("page")).setText(entryId);
        }
        XMLDocumentProcess.saveToFile(journal);
        XMLDocument.saveToFile(projectDir + projectFileName);
    });
}

// Empties the page but keeps its file, its entry and its node. The sections lose their children
// and the settings become empty text, while the elements themselves stay in place. Other elements
// of the page file are left as they are.
void TFormMain::clearPageContent()
{
    guarded(113, [&] {
        QTreeWidgetItem* node = TreeView->currentItem();
        if (!node) {
            platform::ui::message(pleaseSelect());
            return;
        }
        const int id = pageIdOf(node);
        if (isOpenInTab(*this, node)) {
            platform::ui::message(getLangText(QStringLiteral("请先关闭页面再进行清空！"), 10464));
            return;
        }
        if (!platform::ui::confirm(getLangText(QStringLiteral("确定要清空页面内容吗？"), 10465)))
            return;
        // Empty both when the node has no entry and when its file name is refused. Either way the
        // command stops before the page is marked as updated or a path is built.
        const QString file = pageentries::fileOf(*this, node);
        if (file.isEmpty())
            throw platform::EPathError(QStringLiteral("page %1: no usable page file").arg(id));
        if (FormCloudSync)
            FormCloudSync->markPagesUpdated(QString::number(id));
        const QString path = projectDir + QStringLiteral("pages\\") + file;
        // The document is a window member, so this load replaces whatever it held before.
        XMLDocumentTemp.loadFromFile(path);
        XmlNode root = XMLDocumentTemp.documentElement();
        for (const char* section : {"nameList", "componet", "bodyEvents", "comments"})
            root.child(QString::fromLatin1(section)).removeAllChildren();
        for (const char* element : {"backgroundColor", "background", "backgroundPosition", "backgroundSize",
                                    "backgroundRepeat", "scriptPageIn", "scriptPosition", "scriptLanguage",
                                    "scriptfilename", "scriptType", "scriptText", "scriptUses"})
            root.child(QString::fromLatin1(element)).setText(QString());
        XMLDocumentTemp.saveToFile(path);
    });
}

// Removes the note file beside the page file and leaves the page itself alone. The project file is
// saved and the markers are refreshed even if no note was found, so the tree shows the present
// state in each case.
void TFormMain::clearPageNote()
{
    guarded(338, [&] {
        QTreeWidgetItem* node = TreeView->currentItem();
        if (!node) {
            platform::ui::message(pleaseSelect());
            return;
        }
        if (!platform::ui::confirm(getLangText(QStringLiteral("确定要清空需求文档吗？"), 10490)))
            return;
        const int id = pageIdOf(node);
        const XmlNode entry = pageentries::entryOf(*this, node);
        if (!entry.isNull()) {
            const QString file = docread::childText(entry, QStringLiteral("fliename"));
            if (!isPageFileName(file)) {
                errorLog(QStringLiteral("page %1: refused page file name '%2'").arg(id).arg(file));
            } else {
                // The same name rule as in deletePage: the page file's name up to its first dot,
                // with ".htm" added.
                const QString note = projectDir + QStringLiteral("pages\\") + file.section(QLatin1Char('.'), 0, 0)
                                     + QStringLiteral(".htm");
                if (platform::fs::fileExists(note))
                    platform::fs::removeFile(note);
            }
        }
        XMLDocument.saveToFile(projectDir + projectFileName);
        updatePageMarkers();
    });
}
