/*
 * Shows the pages of an unpacked package as a checkable tree and imports the checked ones into the
 * open project. The page list is read into entries, a plan settles where each is shown, and the
 * tree is built from that plan. An import then runs in fixed stages: every page gets a new id, a
 * scratch copy and a project entry, parents are linked, references are rewritten while the pages
 * are written out, and the project file and journal are saved last. The stages share the
 * old-to-new id map and parallel lists, so the map must be complete before parents or references
 * are resolved.
 */
#include "libraries/UnitImportPage.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/page_references.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/main2_nodes.h"
#include "mainwindow/main_pageentries.h"
#include "mainwindow/main_pageids.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>

using platform::XmlNode;

namespace {

// Holds the texts just as the package has them. Ids are not yet known to be numbers; planTree
// decides which are usable.
struct PackagePage {
    QString id, name, parentId, file, html;
};

// An entry's position in this list identifies it in the plan and in offeredUnder. The file is read
// once for the tree and again for the import, and both must see the same order. The odd spellings
// of the element names belong to the file format.
QList<PackagePage> packagePages(const QString& folder)
{
    platform::XmlDocument doc;
    doc.loadFromFile(folder + QStringLiteral("pageAll.xml"));
    QList<PackagePage> out;
    for (const XmlNode& e : doc.documentElement().findChild(QStringLiteral("treeView")).children())
        out.append({docread::childText(e, QStringLiteral("id")), docread::childText(e, QStringLiteral("name")),
                    docread::childText(e, QStringLiteral("pareantId")), docread::childText(e, QStringLiteral("fliename")),
                    docread::childText(e, QStringLiteral("htmlfile"))});
    return out;
}

// A page id or parent id as the package writes it; false when it is no number.
bool numberOf(const QString& text, int& n)
{
    // Surrounding spaces are accepted, so \" 12 \" gives 12, while \"12a\" gives false and leaves
    // n at 0. Callers must test the result, since 0 is also a real parent id.
    bool ok = false;
    n = text.trimmed().toInt(&ok);
    return ok;
}

QString quoted(const QString& name) { return QStringLiteral("“") + name + QStringLiteral("”"); }

// Which package entries the dialog offers and under which of them each is shown.
// Every page is visited once: a later entry repeating an id, a page whose parent is
// not in the package (and what hangs below it) are left out; the first page of a
// circle of parents goes to the top level; what lies deeper than kMaxDepth is shown
// at that level. Each such case gets a line in `notes`.
struct TreePlan {
    // Has to differ from -1, which already means the top level.
    static constexpr int kLeftOut = -2;
    QList<int> shownUnder; // per entry: kLeftOut, -1 for the top level, else the entry shown above it
    QList<int> order;      // offered entries, parents before children, siblings in package order
    QStringList notes;
};

// Indexes the usable ids, links children to parents, then walks down from the top-level pages;
// circles and leftovers are handled last. With ids 1, 2, 3 and parents 0, 1, 9, shownUnder becomes
// -1, 0, -2 and order becomes 0, 1; the third page gets a note because 9 is not in the package.
TreePlan planTree(const QList<PackagePage>& pages, int maxDepth)
{
    const int n = int(pages.size());
    TreePlan plan;
    plan.shownUnder = QList<int>(n, TreePlan::kLeftOut);
    QList<int> parentEntry(n, -1); // the first entry of the parent's id
    QList<bool> valid(n, false);
    QHash<int, int> entryOfId;
    QList<int> roots;
    QHash<int, QList<int>> children;
    // Must finish before any parent is looked up, as a page may stand before its parent in the
    // package.
    for (int i = 0; i < n; ++i) {
        int id = 0;
        // Zero is refused as an id because it means the top level when used as a parent.
        if (!numberOf(pages[i].id, id) || id <= 0) {
            plan.notes << QStringLiteral("页面%1的编号“%2”不是页面编号，未列出").arg(quoted(pages[i].name), pages[i].id);
            continue;
        }
        if (entryOfId.contains(id)) {
            plan.notes << QStringLiteral("页面%1的编号%2与前面的页面重复，未列出").arg(quoted(pages[i].name)).arg(id);
            continue;
        }
        entryOfId.insert(id, i);
        valid[i] = true;
    }
    // A parent that is no number or is unknown leaves parentEntry at -1, which the last loop
    // reports. A page naming itself as parent becomes a circle of one.
    for (int i = 0; i < n; ++i) {
        int parent = -1;
        if (!valid[i] || !numberOf(pages[i].parentId, parent))
            continue;
        if (parent == 0) {
            roots << i;
        } else if (const int at = entryOfId.value(parent, -1); at >= 0) {
            parentEntry[i] = at;
            children[at] << i;
        }
    }

    QList<int> depth(n, 0);
    // Places a root and all that hangs below it. A page is marked when it is pushed, not when it
    // is popped, so it cannot enter the stack twice.
    const auto visit = [&](int root) {
        // Explicit stack: a package may nest its pages thousands deep.
        plan.shownUnder[root] = -1;
        depth[root] = 1;
        QList<int> stack{root};
        while (!stack.isEmpty()) {
            const int at = stack.takeLast();
            plan.order << at;
            const QList<int> below = children.value(at);
            // Pushed in reverse because the stack returns the last one first: children 4 and 7 go
            // in as 7, 4 and come out as 4, 7.
            for (qsizetype k = below.size() - 1; k >= 0; --k) {
                const int child = below[k];
                // Ends the walk around a circle: the link back to its first page finds that page
                // already placed.
                if (plan.shownUnder[child] != TreePlan::kLeftOut)
                    continue;
                // Past the limit a page becomes a sibling of its parent. With a limit of 3 and a
                // chain A, B, C, D, page D goes under B at level 3 beside C, and a child of D goes
                // under B as well.
                if (depth[at] < maxDepth) {
                    plan.shownUnder[child] = at;
                    depth[child] = depth[at] + 1;
                } else {
                    plan.shownUnder[child] = plan.shownUnder[at];
                    depth[child] = depth[at];
                    plan.notes << QStringLiteral("页面%1超过%2层，已放在第%2层").arg(quoted(pages[child].name)).arg(maxDepth);
                }
                stack << child;
            }
        }
    };
    for (int root : roots)
        visit(root);

    // Pages reached from no top-level page: those on a circle of parents, and those
    // whose chain of parents ends at a page the package lacks.
    QList<char> state(n, 0); // 0 not seen, 1 on this walk, 2 settled
    QList<bool> circular(n, false);
    for (int start = 0; start < n; ++start) {
        if (!valid[start] || state[start] || plan.shownUnder[start] != TreePlan::kLeftOut)
            continue;
        QList<int> path;
        int at = start;
        // Climbs from parent to parent until the chain ends, reaches a placed page or meets one
        // already seen.
        while (at >= 0 && state[at] == 0 && plan.shownUnder[at] == TreePlan::kLeftOut) {
            state[at] = 1;
            path << at;
            at = parentEntry[at];
        }
        // Meeting a page of this same walk closes a circle, which runs from that page to the end
        // of the path. If 5 leads to 6, 6 to 7 and 7 back to 6, only 6 and 7 are circular; 5
        // merely hangs below.
        if (at >= 0 && state[at] == 1)
            for (qsizetype k = path.indexOf(at); k < path.size(); ++k)
                circular[path[k]] = true;
        // Settled pages stop later walks, so no page is climbed through twice.
        for (int r : path)
            state[r] = 2;
    }
    // Visiting the first page of a circle places the others too, so the second test skips them and
    // a circle gets a single note.
    for (int i = 0; i < n; ++i)
        if (circular[i] && plan.shownUnder[i] == TreePlan::kLeftOut) {
            plan.notes << QStringLiteral("页面%1的上级页面形成循环，已放在顶层").arg(quoted(pages[i].name));
            visit(i);
        }
    // Whatever is still unplaced hangs from a missing parent, directly or further up. If 4 is
    // under 3 and 3 under an absent 9, page 3 is reported with the missing id and page 4 with the
    // name of page 3.
    for (int i = 0; i < n; ++i)
        if (valid[i] && plan.shownUnder[i] == TreePlan::kLeftOut)
            plan.notes << (parentEntry[i] < 0
                               ? QStringLiteral("页面%1的上级页面%2不在文件包中，未列出").arg(quoted(pages[i].name), pages[i].parentId)
                               : QStringLiteral("页面%1的上级页面%2未列出，本页也未列出")
                                     .arg(quoted(pages[i].name), quoted(pages[parentEntry[i]].name)));
    return plan;
}

} // namespace

// The folder gets its trailing separator here, so the other methods can append names directly. The
// tree is filled before checkAll, so that all offered pages start out chosen.
TFormImportPage::TFormImportPage(TOpenProject& main, const QString& packageFolder, QWidget* parent)
    : QDialog(parent), m(main), folder(platform::fs::withTrailingSeparator(packageFolder))
{
    setObjectName(QStringLiteral("FormImportPage"));
    setWindowTitle(getLangText(QStringLiteral("导入页面"), 10012));
    tree = packageTree(this);
    frame = buildPackageFrame(this, tree, getLangText(QStringLiteral("导入"), 10448));
    ProgressBar = frame.progress;
    ButtonOk = frame.ok;
    ButtonCancel = frame.cancel;
    connect(ButtonOk, &QPushButton::clicked, this, [this] { importPages(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    fillTree();
    tree->setChecked(true);
    tree->checkAll();
    if (tree->topLevelItemCount())
        tree->setCurrentItem(tree->topLevelItem(0));
    if (!treeNotes.isEmpty()) {
        // With 25 notes, ten are listed and an eleventh line gives the total of 25; with ten or
        // fewer, no total is added.
        constexpr int kShown = 10;
        QStringList lines = treeNotes.mid(0, kShown);
        if (treeNotes.size() > kShown)
            lines << QStringLiteral("……共%1处").arg(treeNotes.size());
        Program->errorLog(QStringLiteral("page import: ") + lines.join(QStringLiteral("\r\n")));
        platform::ui::message(getLangText(QStringLiteral("文件包中的页面树有误，已作如下处理："), 0) + QStringLiteral("\n")
                              + lines.join(QLatin1Char('\n')));
    }
}

void TFormImportPage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePackageButtons(frame);
}

void TFormImportPage::fillTree()
{
    const QList<PackagePage> pages = packagePages(folder);
    const TreePlan plan = planTree(pages, kMaxDepth);
    treeNotes = plan.notes;
    // Empty means not offered, so every entry starts that way and only planned ones are filled in
    // below.
    offeredUnder = QStringList(pages.size(), QString());
    nodeOfId.clear();
    // The nodes are built apart from the view and handed to it at once.
    auto* root = new QTreeWidgetItem(QStringList(getLangText(QStringLiteral("页面"), 10026)));
    // Page ids are positive, so -1 cannot be mistaken for one.
    root->setData(0, Qt::UserRole, -1);
    QHash<int, QTreeWidgetItem*> nodeOfEntry;
    // Relies on the plan listing parents before children: the node above has already been created
    // when it is looked up.
    for (int entry : plan.order) {
        // Needs no check, because planTree orders only entries whose id is a valid number.
        const int id = pages[entry].id.trimmed().toInt();
        auto* node = new QTreeWidgetItem(QStringList(pages[entry].name));
        node->setData(0, Qt::UserRole, id);
        const int above = plan.shownUnder[entry];
        (above < 0 ? root : nodeOfEntry.value(above))->addChild(node);
        nodeOfEntry.insert(entry, node);
        nodeOfId.insert(id, node);
        // Keeps the parent's id as the package's own text rather than the number, since newIds is
        // keyed by that text and a reformatted id would not be found.
        offeredUnder[entry] = above < 0 ? QStringLiteral("0") : pages[above].id;
    }
    tree->addTopLevelItem(root);
    tree->collapseAll();
    root->setExpanded(true);
}

// An id that is no number is logged and counts as unchecked. importPages tests offeredUnder first,
// so it asks only about pages that have a node.
bool TFormImportPage::isPageChecked(const QString& id)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    if (!ok) {
        Program->errorLog(QStringLiteral("error: 326\r\nEConvertError\r\n'%1' is not a valid integer value").arg(id));
        return false;
    }
    return tree->isNodeChecked(nodeOfId.value(n));
}

// A page that was not imported maps to \"0\", which moves the children of an unchecked page to the
// top level. The parent \"0\" itself is not in the map and so stays \"0\".
QString TFormImportPage::newIdOf(const QString& oldId) const
{
    return newIds.value(oldId, QStringLiteral("0"));
}

// For old id 12 and new id 40, \"page12.htm\" becomes \"page40.htm\" and \"home.html\" stays. \"my
// page.html\", \"12.htm\" and \"a.b.html\" do not fit the pattern and become \"page40.html\".
QString TFormImportPage::importedHtmlName(const QString& html, const QString& oldId, const QString& newId)
{
    if (html == QStringLiteral("page") + oldId + QStringLiteral(".htm"))
        return QStringLiteral("page") + newId + QStringLiteral(".htm");
    // The name's base becomes the prefix of every html id of the page, in markup and
    // scripts: only identifier characters may come from a package.
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z0-9]+)?$"));
    if (bare.match(html).hasMatch())
        return html;
    return QStringLiteral("page") + newId + QStringLiteral(".html");
}

void TFormImportPage::addImportedPage(const QString& oldId, const QString& name, const QString& parentId,
                                      const QString& file, const QString& html)
{
    // Checked before an id is taken or a list grows, so a refused page leaves no trace in the
    // import.
    if (!libraryName(file, "fliename"))
        throw platform::EFileError(QStringLiteral("page file '%1' is not a bare file name").arg(file));
    const int id = takePageId();
    const QString newId = QString::number(id);
    const QString newFile = m.pageFilePrefix + newId + QStringLiteral(".xml");
    // These four lists are read by common index later and must always grow together.
    importedOldIds << oldId;
    importedNewIds << newId;
    importedNewFiles << newFile;
    importedParentIds << parentId;
    if (!newIds.contains(oldId))
        newIds.insert(oldId, newId);
    const QString htmlName = importedHtmlName(html, oldId, newId);

    // The part of the html name before the dot goes along as the id prefix, so the name has to be
    // settled before the copy: \"page40.htm\" gives \"page40\".
    m.copyPageXmlToScratch(folder + QStringLiteral("pages\\") + file, scratchFolder + newFile,
                           TFormFunction::nthField(htmlName, QLatin1Char('.'), 1));

    // Changes only the project document in memory; it reaches the disk with saveProjectFile at the
    // end of importPages.
    XmlNode entry = m.XMLDocument.documentElement().child(QStringLiteral("treeView")).addChild(QStringLiteral("tree"));
    const std::pair<const char*, QString> fields[] = {
        {"id", newId},
        {"name", name},
        {"pareantId", QStringLiteral("0")}, // settled by placeImportedPages
        {"fliename", newFile},
        {"htmlfile", htmlName},
        {"update", TFormHttp::utcStamp()},
        {"updateNote", QString()},
        {"user", Program->loginUser},
        {"object", QStringLiteral("no")},
        {"objectNote", QStringLiteral("no")},
    };
    for (const auto& [element, value] : fields)
        entry.addChild(QLatin1String(element)).setText(value);
    // The entry carries its update stamp; the pages, the project file and the journal
    // are written once for the whole import (importPages).
}

// Creates all nodes in a first pass and links them in a second, so that the order of the pages
// does not matter. Each parent is stored in the project entry and applied to the tree from the
// same value, which keeps the two in step.
void TFormImportPage::placeImportedPages()
{
    // A page may come before its parent in the package: parents are looked up only now.
    QHash<QString, XmlNode> entryOfId;
    for (const XmlNode& entry : m.XMLDocument.documentElement().child(QStringLiteral("treeView")).children())
        entryOfId.insert(docread::childText(entry, QStringLiteral("id")), entry);
    QHash<QString, QTreeWidgetItem*> nodes;
    for (qsizetype k = 0; k < importedNewIds.size(); ++k) {
        auto* node = TOpenProject::newPageNode(docread::childText(entryOfId.value(importedNewIds[k]), QStringLiteral("name")),
                                            importedNewIds[k].toInt());
        pageentries::setNodeFile(node, importedNewFiles[k]);
        nodes.insert(importedNewIds[k], node);
    }
    QList<QTreeWidgetItem*> top;
    for (qsizetype k = 0; k < importedNewIds.size(); ++k) {
        // If page 12 is shown under 7 and 7 came in as 40, the parent is \"40\". If 7 was left
        // unchecked it is \"0\", for which there is no node, and the page joins the top level.
        const QString parent = newIdOf(importedParentIds[k]);
        entryOfId.value(importedNewIds[k]).child(QStringLiteral("pareantId")).setText(parent);
        if (QTreeWidgetItem* above = nodes.value(parent))
            above->addChild(nodes.value(importedNewIds[k]));
        else
            top << nodes.value(importedNewIds[k]);
    }
    // Handed over last, when every subtree below these nodes is complete.
    m.addPageTreeNodes(top);
}

int TFormImportPage::takePageId()
{
    return advancePageCounter(m, takenIds);
}

void TFormImportPage::recordJournal()
{
    const QString file = m.projectDir + QStringLiteral("process.xml");
    // The journal must exist before it can be loaded; an existing one is extended, so its earlier
    // records stay.
    if (!platform::fs::fileExists(file))
        TFormCloudSync::newProcessFile(m.projectDir);
    platform::XmlDocument journal;
    journal.loadFromFile(file);
    XmlNode added = journal.documentElement().child(QStringLiteral("new"));
    for (const QString& id : importedNewIds)
        added.addChild(QStringLiteral("page")).setText(id);
    journal.saveToFile(file);
}

// Has to run after the last page is in: a page may refer to one imported later, whose new id would
// still be missing from the map.
std::pair<QString, QString> TFormImportPage::remapReferences()
{
    const pagerefs::Mapping& map = newIds;
    std::pair<QString, QString> failure;
    const qsizetype count = importedNewFiles.size();
    for (qsizetype k = 0; k < count; ++k) {
        const QString scratch = scratchFolder + importedNewFiles[k];
        if (platform::fs::fileExists(scratch)) {
            // Each page is tried separately, so one failure does not keep the others out of the
            // project. Only the first failure is kept for the message.
            try {
                platform::XmlDocument page;
                page.loadFromFile(scratch);
                pagerefs::rewriteComponents(page.documentElement().findChild(QStringLiteral("componet")), map);
                page.saveToFile(m.projectDir + QStringLiteral("pages\\") + importedNewFiles[k]);
            } catch (const std::exception& e) {
                if (failure.first.isEmpty())
                    failure = {importedNewFiles[k], QString::fromUtf8(e.what())};
            }
        }
        // Covers the second part of the bar. Of 10 pages, k = 5 gives 60 + 20 = 80; of 100 pages,
        // k = 99 would round to 100 and is held at 98 until the import is finished.
        ProgressBar->setValue(std::min(98, 60 + static_cast<int>(platform::roundHalfEven(double(k) / double(count) * 40))));
        QCoreApplication::processEvents();
    }
    return failure;
}

// Runs the stages in order and stops taking in pages at the first failure, but still completes
// those already added. The dialog closes in either case, with a message naming the failure or
// reporting success.
void TFormImportPage::importPages()
{
    ProgressBar->show();
    ProgressBar->setValue(1);
    // The lists and maps are members, so leftovers would mix ids of an earlier run into this one.
    importedOldIds.clear();
    importedNewIds.clear();
    importedNewFiles.clear();
    importedParentIds.clear();
    newIds.clear();
    takenIds.clear();
    const QList<PackagePage> pages = packagePages(folder);
    const QString files = m.projectDir + QStringLiteral("files\\");
    QString failedPage;
    QString failure;
    // The directory is deleted when this method returns, so the rewritten pages must be in the
    // project by then.
    const QTemporaryDir scratch;
    scratchFolder = platform::fs::withTrailingSeparator(scratch.path());
    if (!scratch.isValid()) {
        // value(0) gives a blank page for an empty package, where indexing would run out of range.
        failedPage = pages.value(0).name;
        failure = scratch.errorString();
    }
    for (qsizetype i = 0; failure.isEmpty() && i < pages.size(); ++i) {
        const PackagePage& p = pages[i];
        if (!offeredUnder.value(i).isEmpty() && isPageChecked(p.id)) {
            try {
                // The resources a page uses are copied ahead of the page itself. Without a page
                // loader, or with a file name that is not accepted, this is skipped;
                // addImportedPage then makes its own check of the name.
                if (FormMainFuLoadPage && libraryName(p.file, "fliename"))
                    for (const QString& line :
                         FormMainFuLoadPage->getPageFiles(folder + QStringLiteral("pages\\") + p.file).split(QLatin1Char('\n'))) {
                        const QString resource = line.trimmed();
                        // Names that are not accepted are passed over before they are joined to a
                        // path, and the page is still imported.
                        if (resource.isEmpty() || !libraryName(resource, "resource"))
                            continue;
                        if (platform::fs::fileExists(folder + QStringLiteral("files\\") + resource)) {
                            platform::fs::makePath(files);
                            platform::fs::copyFile(folder + QStringLiteral("files\\") + resource, files + resource, true);
                        }
                    }
                addImportedPage(p.id, p.name, offeredUnder[i], p.file, p.html);
            } catch (const std::exception& e) {
                failedPage = p.name;
                failure = QString::fromUtf8(e.what());
                break;
            }
        }
        // Covers the first part of the bar, up to 60. With 4 pages it shows 1, 15, 30 and 45; the
        // minimum of 1 keeps the first step from falling back to 0.
        ProgressBar->setValue(std::max(1, static_cast<int>(platform::roundHalfEven(double(i) / double(pages.size()) * 60))));
        QCoreApplication::processEvents();
    }
    // Pages already in keep their entries, journal lines and references right even
    // when a later one failed. Their files land before the project file lists them.
    placeImportedPages();
    const auto [unwrittenPage, unwritten] = remapReferences();
    // A failure while taking in pages is reported ahead of one from writing them, as only one fits
    // the message.
    if (failedPage.isEmpty() && !unwrittenPage.isEmpty()) {
        failedPage = unwrittenPage;
        failure = unwritten;
    }
    // If no page came in, the project file and journal stay untouched. The project is saved first,
    // so a failed save leaves no journal lines for pages it does not list.
    if (!importedNewIds.isEmpty())
        reportingFailure([&] {
            m.saveProjectFile();
            recordJournal();
        });
    scratchFolder.clear();
    ProgressBar->setValue(100);
    if (!failedPage.isEmpty())
        platform::ui::warning(QStringLiteral("页面“%1”导入失败：%2").arg(failedPage, failure));
    else
        platform::ui::message(getLangText(QStringLiteral("导入完成！"), 10510));
    accept();
}

void librarydialogs::importPages(TOpenProject& m, const QString& folder)
{
    // Lives on the stack, so the dialog and its import state are gone once the modal run ends.
    TFormImportPage dialog(m, folder, Program->mainForm());
    platform::ui::execModal(&dialog);
}
