#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/guarded.h"
#include <QFile>
#include <cstdio>

// Undo and redo: choose a numbered snapshot of the current page, copy it over the
// page file and rebuild the page from it. The snapshots are taken by savePage.

namespace {

// Puts snapshot k over the current page file and rebuilds the page. A snapshot that
// cannot be copied leaves page, file and position as they were: rebuilding from the
// unchanged file would only pretend to have moved.
bool restoreSnapshotOfCurrentTab(TFormMain& m, int k)
{
    const QString snapshot = m.snapshotPath(m.currentTab, k);
    const QString page = m.pageFilePath(m.currentTab);
    // Copied beside the page first: a copy that fails half-way must not cost the page file.
    const QString staged = page + QStringLiteral(".undo");
    if (!platform::fs::copyFile(snapshot, staged, true)) {
        platform::fs::removeFile(staged);
        throw platform::EFileError(QStringLiteral("cannot restore the undo snapshot '%1'").arg(snapshot));
    }
    if (std::rename(QFile::encodeName(platform::fs::native(staged)).constData(),
                    QFile::encodeName(platform::fs::native(page)).constData()) != 0) {
        platform::fs::removeFile(staged);
        throw platform::EFileError(QStringLiteral("cannot put the undo snapshot '%1' in place").arg(snapshot));
    }
    m.reloadPageForm();
    // Laid out as an opened page is: measured widths, neighbours in their flow.
    if (FormLayout)
        FormLayout->relayoutPage();
    m.ensurePageScrollBars();
    m.tabUndoPos[m.currentTab] = QString::number(k);
    m.showPageTerminal();
    return true;
}

bool hasCurrentTab(const TFormMain& m)
{
    return m.currentTab >= 0 && m.currentTab < m.tabPageIds.size() && m.currentTab < m.tabUndoPos.size();
}

} // namespace

void TFormMain::undoPage()
{
    guarded(118, [&] {
        showPropertyPanel();
        if (!hasCurrentTab(*this))
            return;
        const int pos = tabUndoPos.value(currentTab).toInt();
        int target = pos - 1;
        if (pos == 0) {
            if (tabWritten.value(currentTab) != QLatin1String("true"))
                savePage(QStringLiteral("redo"));
            const int count = newestSnapshot(currentTab);
            target = tabWritten.value(currentTab) == QLatin1String("true") ? count - 1 : count - 2;
        }
        if (target > 0)
            restoreSnapshotOfCurrentTab(*this, target);
    });
    markModified();
    updateSaveButtons();
}

void TFormMain::redoPage()
{
    guarded(119, [&] {
        if (!hasCurrentTab(*this))
            return;
        const int pos = tabUndoPos.value(currentTab).toInt();
        if (pos > 0 && platform::fs::fileExists(snapshotPath(currentTab, pos + 1)))
            restoreSnapshotOfCurrentTab(*this, pos + 1);
    });
    markModified();
    updateSaveButtons();
}
