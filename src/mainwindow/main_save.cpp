#include "cloud/UnitCloudSync.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "platform/errors.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QDir>
#include <QFileInfo>

// Writing page documents to their files, the written/saved flags of the tabs, and the
// numbered undo snapshots in the project's undo folder under "temp\redo".

namespace {

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");
// Marks an undo folder as used by a live instance; see newUndoSession.
const QString kOwnerFile = QStringLiteral("owner.lock");
constexpr int kSessionLimit = 100000;

void checkTabFiles(const TFormMain& m, int tab)
{
    if (tab < 0 || tab >= m.tabPageIds.size() || tab >= m.tabPageFiles.size())
        throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(tab));
}

void setAt(QStringList& list, int index, const QString& value)
{
    if (index >= 0 && index < list.size())
        list[index] = value;
}

// Copies a file over another; the copy must happen or the caller hears of it.
void copyOver(const QString& from, const QString& to)
{
    if (!platform::fs::copyFile(from, to, true))
        throw platform::EFileError(QStringLiteral("cannot copy '%1' to '%2'").arg(from, to));
}

QString redoRoot(const TFormMain& m)
{
    return m.appPath + QStringLiteral("temp\\redo");
}

} // namespace

// ---- names ----

QString TFormMain::pageFilePath(int tab) const
{
    checkTabFiles(*this, tab);
    const QString& file = tabPageFiles[tab];
    // The name comes from the project file: it must not lead out of "pages".
    if (!platform::fs::isBareName(file))
        throw platform::EPathError(QStringLiteral("page file '%1' leaves the pages folder").arg(file));
    return projectDir + QStringLiteral("pages\\") + file;
}

QString TFormMain::undoFolder() const
{
    return redoRoot(*this) + QLatin1Char('\\') + undoSession;
}

QString TFormMain::snapshotPath(int tab, int k) const
{
    checkTabFiles(*this, tab);
    const QString base = TFormFunction::nthField(tabPageFiles[tab], QLatin1Char('.'), 1);
    return undoFolder() + QLatin1Char('\\') + base + QLatin1Char('.') + QString::number(k);
}

QString TFormMain::savedCopyPath(int tab) const
{
    checkTabFiles(*this, tab);
    const QString base = TFormFunction::nthField(tabPageFiles[tab], QLatin1Char('.'), 1);
    return undoFolder() + QLatin1Char('\\') + base + QStringLiteral(".saved");
}

int TFormMain::newestSnapshot(int tab) const
{
    int k = 0;
    while (platform::fs::fileExists(snapshotPath(tab, k + 1)))
        ++k;
    return k;
}

// ---- flags ----

void TFormMain::markModified()
{
    if (currentTab < 0 || currentTab >= tabPageIds.size())
        return;
    setAt(tabWritten, currentTab, kFalse);
    setAt(tabSaved, currentTab, kFalse);
    updateSaveButtons();
}

void TFormMain::savePage(const QString& mode)
{
    guarded(207, [&] {
        if (currentTab < 0 || currentTab >= tabPageIds.size())
            return;
        // A handler that saves before it marks its change leaves it for the next save.
        if (tabWritten.value(currentTab) != kTrue) {
            flushTables();
            flushDataGrids();
            // A page that never loaded must not be written over its file.
            if (pageDocument().isEmpty())
                throw platform::EXmlError(QStringLiteral("the page document of tab %1 is empty").arg(currentTab));
            pageDocument().saveToFile(pageFilePath(currentTab));
            // A page without comments has none to drop: it gains no empty element.
            if (pageDocument().documentElement().hasChild(QStringLiteral("comments")))
                purgeOrphanComments(); // writes and reloads the file
            updatePageMarkers();
            if (mode == QLatin1String("redo"))
                takeUndoSnapshot(currentTab);
            setAt(tabWritten, currentTab, kTrue);
        }
        updateSaveButtons();
    });
}

void TFormMain::markSaved(int tab)
{
    guarded(208, [&] {
        checkTabFiles(*this, tab);
        setAt(tabSavedSnapshot, tab, QString::number(newestSnapshot(tab)));
        setAt(tabSaved, tab, kTrue);
        keepSavedCopy(tab);
        updateSaveButtons();
    });
}

void TFormMain::markAllSaved()
{
    guarded(209, [&] {
        if (tabPageIds.isEmpty())
            return;
        for (int i = 0; i < tabPageIds.size(); ++i)
            markSaved(i);
        updateSaveButtons();
    });
}

void TFormMain::keepSavedCopy(int tab)
{
    // The user's last save lives beside the snapshots, where an undo followed by a
    // new snapshot cannot prune it; snapshot numbers alone would lose it then.
    platform::fs::makePath(undoFolder());
    copyOver(pageFilePath(tab), savedCopyPath(tab));
}

void TFormMain::revertToSaved(int tab)
{
    guarded(210, [&] {
        checkTabFiles(*this, tab);
        QString source = savedCopyPath(tab);
        if (!platform::fs::fileExists(source))
            source = snapshotPath(tab, tabSavedSnapshot.value(tab).toInt());
        if (platform::fs::fileExists(source))
            copyOver(source, pageFilePath(tab));
        updateSaveButtons();
    });
}

// ---- snapshots ----

void TFormMain::takeUndoSnapshot(int tab)
{
    guarded(211, [&] {
        checkTabFiles(*this, tab);
        // Without a folder of its own (none was made at project load) undo would
        // write into a shared "-1" folder; it gets one now instead.
        if (undoSession == QLatin1String("-1"))
            newUndoSession();
        if (!platform::fs::makePath(undoFolder()))
            throw platform::EFileError(QStringLiteral("cannot create the undo folder '%1'").arg(undoFolder()));

        const int position = tabUndoPos.value(tab).toInt();
        if (position > 0)
            for (int k = position + 1; platform::fs::fileExists(snapshotPath(tab, k)); ++k)
                platform::fs::removeFile(snapshotPath(tab, k));
        setAt(tabUndoPos, tab, QStringLiteral("0"));

        int k = 1;
        while (platform::fs::fileExists(snapshotPath(tab, k)))
            ++k;
        if (!platform::fs::copyFile(pageFilePath(tab), snapshotPath(tab, k), false))
            throw platform::EFileError(QStringLiteral("cannot write the undo snapshot '%1'").arg(snapshotPath(tab, k)));
        updateSaveButtons();
    });
}

void TFormMain::deleteTabSnapshots(int tab)
{
    guarded(57, [&] {
        checkTabFiles(*this, tab);
        for (int k = 1; platform::fs::fileExists(snapshotPath(tab, k)); ++k)
            platform::fs::removeFile(snapshotPath(tab, k));
        platform::fs::removeFile(savedCopyPath(tab));
    });
}

void TFormMain::writeAllPages(const QString& mode)
{
    guarded(212, [&] {
        if (tabPageIds.isEmpty())
            return;
        flushTables();
        flushDataGrids();
        for (int i = 0; i < tabPageIds.size(); ++i) {
            platform::XmlDocument* doc = i == currentTab && XMLDocumentPage ? XMLDocumentPage : tabDocument(i);
            if (!doc)
                throw platform::EAccessError(QStringLiteral("tab %1 has no page document").arg(i));
            if (doc->isEmpty())
                continue; // never loaded: its file stays as it is
            doc->saveToFile(pageFilePath(i));
            if (mode == QLatin1String("redo") && tabSaved.value(i) != kTrue)
                takeUndoSnapshot(i);
        }
        updateSaveButtons();
    });
}

void TFormMain::saveAll()
{
    guarded(70, [&] {
        if (FormCloudSync)
            FormCloudSync->markPagesUpdated(QStringLiteral("all"));
        centerPanels();
        writeAllPages(QStringLiteral("redo"));
        markAllSaved();
        if (tabPageIds.size() == 1 && FormMain2)
            FormMain2->checkPage();
    });
}

// ---- undo folders ----

void TFormMain::newUndoSession()
{
    guarded(56, [&] {
        const QString root = redoRoot(*this);
        // The whole path: a missing "temp" must not leave the project without undo.
        if (!platform::fs::makePath(root))
            throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(root));
        undoSessionOwner.reset();
        // mkdir fails for a folder that exists, so two instances starting at the same
        // moment never share a number; the owner lock tells live folders from those of
        // instances that have ended.
        for (int n = 1; n <= kSessionLimit; ++n) {
            const QString folder = root + QLatin1Char('\\') + QString::number(n);
            if (platform::fs::exists(folder) || !QDir().mkdir(platform::fs::native(folder)))
                continue;
            auto owner = std::make_shared<platform::InstanceLock>(folder + QLatin1Char('\\') + kOwnerFile);
            owner->acquire();
            undoSessionOwner = owner;
            undoSession = QString::number(n);
            return;
        }
        throw platform::EFileError(QStringLiteral("no free undo folder in '%1'").arg(root));
    });
}

void TFormMain::clearUndoSession()
{
    guarded(58, [&] {
        if (undoSession != QLatin1String("-1")) {
            const QString folder = undoFolder();
            undoSessionOwner.reset();
            if (platform::fs::dirExists(folder))
                QDir(platform::fs::native(folder)).removeRecursively();
        }
        undoSessionOwner.reset();
        undoSession = QStringLiteral("-1");
    });
}

void TFormMain::clearRedoFolder()
{
    guarded(59, [&] {
        const QString root = redoRoot(*this);
        if (!platform::fs::dirExists(root))
            return;
        QDir dir(platform::fs::native(root));
        bool kept = false;
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (!entry.isDir() || entry.isSymLink()) {
                QFile::remove(entry.absoluteFilePath());
                continue;
            }
            // Another instance may still be working in its folder, whatever the count says.
            platform::InstanceLock probe(entry.absoluteFilePath() + QLatin1Char('/') + kOwnerFile);
            if (!probe.acquire() || probe.othersWereRunning()) {
                kept = true;
                continue;
            }
            probe.release();
            QDir(entry.absoluteFilePath()).removeRecursively();
        }
        if (!kept)
            dir.removeRecursively();
    });
}
