#include "libraries/UnitImportPage.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/page_references.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/main2_nodes.h"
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
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>

using platform::XmlNode;

namespace {

struct PackagePage {
    QString id, name, parentId, file, html;
};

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

int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

void addChildNodes(QTreeWidgetItem* node, int id, const QList<PackagePage>& pages, int depth)
{
    if (depth > 1000) // a parent cycle cannot be reached from the top anyway
        return;
    for (const PackagePage& p : pages) {
        if (numberOr(p.parentId, -1) != id || numberOr(p.id, 0) == 0)
            continue;
        auto* child = new QTreeWidgetItem(node, QStringList(p.name));
        child->setData(0, Qt::UserRole, numberOr(p.id, 0));
        addChildNodes(child, numberOr(p.id, 0), pages, depth + 1);
    }
}

} // namespace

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
}

void TFormImportPage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePackageButtons(frame);
}

void TFormImportPage::fillTree()
{
    const QList<PackagePage> pages = packagePages(folder);
    auto* root = new QTreeWidgetItem(tree, QStringList(getLangText(QStringLiteral("页面"), 10026)));
    root->setData(0, Qt::UserRole, -1);
    addChildNodes(root, 0, pages, 0);
    tree->collapseAll();
    root->setExpanded(true);
}

bool TFormImportPage::isPageChecked(const QString& id)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    if (!ok) {
        Program->errorLog(QStringLiteral("error: 326\r\nEConvertError\r\n'%1' is not a valid integer value").arg(id));
        return false;
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == n && (*it)->parent())
            return tree->isNodeChecked(*it);
    return false;
}

QString TFormImportPage::newIdOf(const QString& oldId) const
{
    const qsizetype at = importedOldIds.indexOf(oldId);
    return at < 0 ? QStringLiteral("0") : importedNewIds[at];
}

void TFormImportPage::addImportedPage(const QString& oldId, const QString& name, const QString& parentId,
                                      const QString& file, const QString& html)
{
    if (!libraryName(file, "fliename"))
        throw platform::EFileError(QStringLiteral("page file '%1' is not a bare file name").arg(file));
    const int id = takePageId();
    const QString newId = QString::number(id);
    const QString newFile = m.pageFilePrefix + newId + QStringLiteral(".xml");
    // The parent counts only when it came in earlier in this import.
    const QString parent = newIdOf(parentId);
    importedOldIds << oldId;
    importedNewIds << newId;
    importedNewFiles << newFile;
    const QString htmlName = pagerefs::followedHtmlName(html, oldId, newId);

    m.addPageTreeNode(name, id, parent == QLatin1String("0") ? 0 : parent.toInt());

    m.copyPageXmlToScratch(folder + QStringLiteral("pages\\") + file, scratchFolder + newFile,
                           TFormFunction::nthField(htmlName, QLatin1Char('.'), 1));

    XmlNode entry = m.XMLDocument.documentElement().child(QStringLiteral("treeView")).addChild(QStringLiteral("tree"));
    const std::pair<const char*, QString> fields[] = {
        {"id", newId},
        {"name", name},
        {"pareantId", parent},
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

int TFormImportPage::takePageId()
{
    return advancePageCounter(m, takenIds);
}

void TFormImportPage::recordJournal()
{
    const QString file = m.projectDir + QStringLiteral("process.xml");
    if (!platform::fs::fileExists(file))
        TFormCloudSync::newProcessFile(m.projectDir);
    platform::XmlDocument journal;
    journal.loadFromFile(file);
    XmlNode added = journal.documentElement().child(QStringLiteral("new"));
    for (const QString& id : importedNewIds)
        added.addChild(QStringLiteral("page")).setText(id);
    journal.saveToFile(file);
}

std::pair<QString, QString> TFormImportPage::remapReferences()
{
    pagerefs::Mapping map;
    for (qsizetype i = 0; i < importedOldIds.size(); ++i)
        if (!map.contains(importedOldIds[i]))
            map.insert(importedOldIds[i], importedNewIds[i]);
    std::pair<QString, QString> failure;
    const qsizetype count = importedNewFiles.size();
    for (qsizetype k = 0; k < count; ++k) {
        const QString scratch = scratchFolder + importedNewFiles[k];
        if (platform::fs::fileExists(scratch)) {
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
        ProgressBar->setValue(std::min(98, 60 + static_cast<int>(platform::roundHalfEven(double(k) / double(count) * 40))));
        QCoreApplication::processEvents();
    }
    return failure;
}

void TFormImportPage::importPages()
{
    ProgressBar->show();
    ProgressBar->setValue(1);
    importedOldIds.clear();
    importedNewIds.clear();
    importedNewFiles.clear();
    takenIds.clear();
    const QList<PackagePage> pages = packagePages(folder);
    const QString files = m.projectDir + QStringLiteral("files\\");
    QString failedPage;
    QString failure;
    const QTemporaryDir scratch;
    scratchFolder = platform::fs::withTrailingSeparator(scratch.path());
    if (!scratch.isValid()) {
        failedPage = pages.value(0).name;
        failure = scratch.errorString();
    }
    for (qsizetype i = 0; failure.isEmpty() && i < pages.size(); ++i) {
        const PackagePage& p = pages[i];
        if (isPageChecked(p.id)) {
            try {
                if (FormMainFuLoadPage && libraryName(p.file, "fliename"))
                    for (const QString& line :
                         FormMainFuLoadPage->getPageFiles(folder + QStringLiteral("pages\\") + p.file).split(QLatin1Char('\n'))) {
                        const QString resource = line.trimmed();
                        if (resource.isEmpty() || !libraryName(resource, "resource"))
                            continue;
                        if (platform::fs::fileExists(folder + QStringLiteral("files\\") + resource)) {
                            platform::fs::makePath(files);
                            platform::fs::copyFile(folder + QStringLiteral("files\\") + resource, files + resource, true);
                        }
                    }
                addImportedPage(p.id, p.name, p.parentId, p.file, p.html);
            } catch (const std::exception& e) {
                failedPage = p.name;
                failure = QString::fromUtf8(e.what());
                break;
            }
        }
        ProgressBar->setValue(std::max(1, static_cast<int>(platform::roundHalfEven(double(i) / double(pages.size()) * 60))));
        QCoreApplication::processEvents();
    }
    // Pages already in keep their entries, journal lines and references right even
    // when a later one failed. Their files land before the project file lists them.
    const auto [unwrittenPage, unwritten] = remapReferences();
    if (failedPage.isEmpty() && !unwrittenPage.isEmpty()) {
        failedPage = unwrittenPage;
        failure = unwritten;
    }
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
    TFormImportPage dialog(m, folder, Program->mainForm());
    platform::ui::execModal(&dialog);
}
