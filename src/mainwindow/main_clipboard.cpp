#include "mainwindow/clipboard_marker.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/guarded.h"
#include <QClipboard>
#include <QGuiApplication>

// Copy and cut: the selected components with everything nested in them go to
// "temp\clipboard.xml" in the program folder, and the marker to the system clipboard.

namespace {

QString clipboardFile(const TFormMain& m) { return m.appPath + QStringLiteral("temp\\clipboard.xml"); }

// True when the clipboard file was written and the marker set.
bool copySelectionToClipboard(TFormMain& m)
{
    if (m.selectedNames.isEmpty())
        return false;
    m.collectCopyList();
    if (m.copyList.isEmpty())
        return false;
    QWidget* first = m.getComponent(m.copyList.first());
    const QString parentName = first && first->parentWidget() ? first->parentWidget()->objectName() : QString();

    // A program folder without "temp" (removed by hand, a fresh copy) must not make
    // every copy fail.
    if (!platform::fs::dirExists(m.appPath + QStringLiteral("temp")) && !platform::fs::makePath(m.appPath + QStringLiteral("temp")))
        throw platform::EFileError(QStringLiteral("cannot create the folder '%1temp'").arg(m.appPath));
    platform::XmlDocument& target = m.XMLDocumentCopyTarget;
    target.loadFromText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page/>"));
    platform::XmlNode root = target.documentElement();
    root.addChild(QStringLiteral("nameList"));
    root.addChild(QStringLiteral("componet"));
    root.addChild(QStringLiteral("copyParentName")).setText(parentName);
    root.addChild(QStringLiteral("currentPageId")).setText(m.tabPageIds.value(m.currentTab));
    root.addChild(QStringLiteral("currentProject")).setText(m.cloudProjectId);
    target.saveToFile(clipboardFile(m));
    target.loadFromFile(clipboardFile(m));

    m.savePage(QStringLiteral("No Redo"));
    m.XMLDocumentCopySource.loadFromFile(m.pageFilePath(m.currentTab));
    m.copyRenamedComponents(m.copyList, m.copyList);
    target.saveToFile(clipboardFile(m));
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QLatin1String(kComponentClipboardMarker));
    return true;
}

} // namespace

void TFormMain::copyComponents()
{
    if (!guarded(121, [&] { copySelectionToClipboard(*this); }))
        resetAndReloadPage();
    updateEditCommands();
}

void TFormMain::cutComponents()
{
    guarded(120, [&] {
        if (selectedNames.isEmpty())
            return;
        bool copied = false;
        if (!guarded(121, [&] { copied = copySelectionToClipboard(*this); })) {
            // Deleting after a failed copy would lose the components for good.
            resetAndReloadPage();
            updateEditCommands();
            return;
        }
        if (!copied)
            return;
        deleteComponents();
        updateEditCommands();
    });
}
