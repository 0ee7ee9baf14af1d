#include "libraries/UnitExportPage.h"
#include "libraries/UnitModelPackage.h"
#include "libraries/library_shared.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/main.h"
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
#include <cmath>

using platform::XmlNode;

TFormExportPage::TFormExportPage(TFormMain& main, QWidget* parent) : QDialog(parent), m(main)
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
    for (QTreeWidgetItemIterator it(m.TreeView); *it; ++it, ++index) {
        QTreeWidgetItem* source = *it;
        if (source == m.TreeView->currentItem())
            selectedPageIndex = index;
        const int id = TFormMain::pageIdOf(source);
        QTreeWidgetItem* under = source->parent() ? byId.value(TFormMain::pageIdOf(source->parent()), root) : root;
        auto* node = new QTreeWidgetItem(under, QStringList(source->text(0)));
        node->setData(0, Qt::UserRole, id);
        if (!byId.contains(id))
            byId.insert(id, node);
    }
    tree->collapseAll();
    root->setExpanded(true);
}

void TFormExportPage::preselect()
{
    if (selectedPageIndex < 0)
        return;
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
        m.errorLog(QStringLiteral("error: 332\r\nEConvertError\r\n'%1' is not a valid integer value").arg(id));
        return false;
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && (*it)->data(0, Qt::UserRole).toInt() == n)
            return tree->isNodeChecked(*it);
    return false;
}

void TFormExportPage::exportPackage()
{
    const QString target = askPackageTarget(QLatin1String(packageKind(PackageKindId::Page).extension));
    if (target.isEmpty())
        return;
    ProgressBar->show();
    ProgressBar->setValue(1);
    const QString pages = m.projectDir + QStringLiteral("pages\\");
    const QString files = m.projectDir + QStringLiteral("files\\");
    const bool written = reportingFailure([&] {
        writeStagedPackage(m, target, QLatin1String(packageKind(PackageKindId::Page).label), [&](const QString& stage) {
            for (const char* sub : packageKind(PackageKindId::Page).folders)
                if (sub && !platform::fs::makePath(stage + QLatin1String(sub)))
                    throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(stage + QLatin1String(sub)));
            platform::XmlDocument package;
            package.loadFromText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<pageAll>\r\n\t<language>%1</language>\r\n"
                                                "\t<version>%2</version>\r\n\t<frame>%3</frame>\r\n\t<frameVersion>%4</frameVersion>\r\n"
                                                "\t<treeView></treeView>\r\n</pageAll>\r\n")
                                     .arg(m.language.toHtmlEscaped(), m.version.toHtmlEscaped(), m.projectFrame.toHtmlEscaped(),
                                          m.frameVersion.toHtmlEscaped()));
            XmlNode out = package.documentElement().child(QStringLiteral("treeView"));
            const QList<XmlNode> entries = m.XMLDocument.documentElement().findChild(QStringLiteral("treeView")).children();
            for (int i = 0; i < entries.size(); ++i) {
                const XmlNode& e = entries[i];
                if (isPageChecked(docread::subText(e, "id"))) {
                    XmlNode entry = out.addChild(QStringLiteral("tree"));
                    for (const char* field : {"id", "name", "pareantId", "fliename", "htmlfile"})
                        entry.addChild(QLatin1String(field)).setText(docread::subText(e, field));
                    const QString file = docread::subText(e, "fliename").trimmed();
                    if (!file.isEmpty() && libraryName(m, file, "fliename")) {
                        const QString staged = stage + QStringLiteral("pages\\") + file;
                        platform::fs::copyFile(pages + file, staged, true);
                        if (FormMainFuLoadPage)
                            for (const QString& line : FormMainFuLoadPage->getPageFiles(staged).split(QLatin1Char('\n'))) {
                                const QString resource = line.trimmed();
                                if (!resource.isEmpty() && libraryName(m, resource, "resource")
                                    && platform::fs::fileExists(files + resource))
                                    platform::fs::copyFile(files + resource, stage + QStringLiteral("files\\") + resource, true);
                            }
                    }
                }
                const int step = int(std::lround(double(i) / double(entries.size()) * 99));
                ProgressBar->setValue(std::clamp(step, 1, 98));
                QCoreApplication::processEvents();
            }
            package.saveToFile(stage + QStringLiteral("pageAll.xml"));
        });
    });
    ProgressBar->setValue(100);
    if (!written)
        return;
    platform::ui::message(getLangText(QStringLiteral("导出完成！"), 10509));
    close();
}

void librarydialogs::exportPage(TFormMain& m)
{
    auto* dialog = new TFormExportPage(m, &m);
    dialog->show();
}
