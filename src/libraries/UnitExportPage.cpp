/*
 * Lets the user tick pages of the open project and packs them with the files they use. The
 * constructor copies the project's page tree into a tree with check boxes and ticks the current
 * page with its subpages and ancestors. On export the project's XML supplies the entries, and the
 * page id links each one to its tick in the tree. exportPackageWalk calls back for the staging of
 * the pages, and an export closes the dialog only when the result is Done.
 */
#include "libraries/UnitExportPage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "libraries/UnitModelPackage.h"
#include "libraries/library_shared.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/main2_nodes.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

using platform::XmlNode;

TFormExportPage::TFormExportPage(TOpenProject& main, QWidget* parent) : QDialog(parent), m(main)
{
    setObjectName(QStringLiteral("FormExportPage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(getLangText(QStringLiteral("导出页面"), 10013));
    tree = packageTree(this);
    frame = buildPackageFrame(this, tree, getLangText(QStringLiteral("导出"), 10449));
    ProgressBar = frame.progress;
    ButtonOk = frame.ok;
    ButtonCancel = frame.cancel;
    connect(ButtonOk, &QPushButton::clicked, this, [this] { exportPackage(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    // Must run before preselect, which relies on the selectedPageIndex recorded here.
    fillTree();
    tree->setChecked(true);
    preselect();
}

void TFormExportPage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePackageButtons(frame);
}

void TFormExportPage::fillTree()
{
    auto* root = new QTreeWidgetItem(tree, QStringList(getLangText(QStringLiteral("页面"), 10026)));
    root->setData(0, Qt::UserRole, -1);
    QHash<int, QTreeWidgetItem*> byId; // first node of each id
    int index = 0;
    const QTreeWidget* pages = m.pageTree();
    // Every node of the page tree, parents before their children.
    const std::function<void(const QTreeWidgetItem*)> copy = [&](const QTreeWidgetItem* source) {
        // The index is the current page's position in this parents-first walk, counted from 0; it
        // stays -1 when there is no current page.
        if (source == pages->currentItem())
            selectedPageIndex = index;
        ++index;
        const int id = TOpenProject::pageIdOf(source);
        // A parent is recorded before the walk goes down to its children, so the lookup finds it;
        // when an id occurs twice, children go under the first node that has it.
        QTreeWidgetItem* under = source->parent() ? byId.value(TOpenProject::pageIdOf(source->parent()), root) : root;
        auto* node = new QTreeWidgetItem(under, QStringList(source->text(0)));
        node->setData(0, Qt::UserRole, id);
        if (!byId.contains(id))
            byId.insert(id, node);
        for (int i = 0; i < source->childCount(); ++i)
            copy(source->child(i));
    };
    for (int i = 0; pages && i < pages->topLevelItemCount(); ++i)
        copy(pages->topLevelItem(i));
    tree->collapseAll();
    root->setExpanded(true);
}

void TFormExportPage::preselect()
{
    if (selectedPageIndex < 0)
        return;
    // The copy has an extra root at position 0, so one step more is needed than in the source:
    // index 2 takes three steps and lands on position 3.
    QTreeWidgetItemIterator it(tree);
    for (int i = 0; *it && i < selectedPageIndex + 1; ++i)
        ++it;
    if (!*it)
        return;
    tree->setNodeChecked(*it, true);
    tree->setChildrenChecked(*it, true);
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
        tree->setNodeChecked(p, true);
    tree->setCurrentItem(*it);
}

bool TFormExportPage::isPageChecked(const QString& id)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    if (!ok) {
        Program->errorLog(QStringLiteral("error: 332\r\nEConvertError\r\n'%1' is not a valid integer value").arg(id));
        return false;
    }
    // The root is skipped because it has no parent, so its id of -1 cannot match. The first node
    // with the id decides, and an id with no node counts as unchecked.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && (*it)->data(0, Qt::UserRole).toInt() == n)
            return tree->isNodeChecked(*it);
    return false;
}

void TFormExportPage::exportPackage()
{
    const QString pages = m.projectDir + QStringLiteral("pages\\");
    const QString files = m.projectDir + QStringLiteral("files\\");
    const PackageResult result = exportPackageWalk(m, packageKind(PackageKindId::Page), ProgressBar,
                                                   [&](const QString& stage, XmlNode out, const PackageStep& step) {
        const QList<XmlNode> entries = m.XMLDocument.documentElement().findChild(QStringLiteral("treeView")).children();
        for (int i = 0; i < entries.size(); ++i) {
            const XmlNode& e = entries[i];
            if (isPageChecked(docread::subText(e, "id"))) {
                XmlNode entry = out.addChild(QStringLiteral("tree"));
                for (const char* field : {"id", "name", "pareantId", "fliename", "htmlfile"})
                    entry.addChild(QLatin1String(field)).setText(docread::subText(e, field));
                const QString file = docread::subText(e, "fliename").trimmed();
                // A page with no file name, or one that libraryName turns down, still keeps its
                // entry in the package.
                if (!file.isEmpty() && libraryName(file, "fliename")) {
                    const QString staged = stage + QStringLiteral("pages\\") + file;
                    platform::fs::copyFile(pages + file, staged, true);
                    // The resources are read from the staged copy, so the page must be copied
                    // first. Names arrive one per line; blank ones and files missing from the
                    // project are passed over.
                    if (FormMainFuLoadPage)
                        for (const QString& line : FormMainFuLoadPage->getPageFiles(staged).split(QLatin1Char('\n'))) {
                            const QString resource = line.trimmed();
                            if (!resource.isEmpty() && libraryName(resource, "resource")
                                && platform::fs::fileExists(files + resource))
                                platform::fs::copyFile(files + resource, stage + QStringLiteral("files\\") + resource, true);
                        }
                }
            }
            // Called for unticked pages as well, so that the steps cover the full list of entries.
            step(i, int(entries.size()));
        }
    });
    if (result == PackageResult::Done)
        close();
}

void librarydialogs::exportPage(TOpenProject& m)
{
    auto* dialog = new TFormExportPage(m, Program->mainForm());
    dialog->show();
}
