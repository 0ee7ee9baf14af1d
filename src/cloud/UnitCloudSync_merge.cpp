/*
 * Brings the server's side of a synchronisation into the local project: the files first, then the
 * page tree in main.xml. mergeServerChanges closes the affected tabs, lets applyServerFiles move
 * the downloads in and delete what the server dropped, then edits the tree entries, their order
 * and the deletions. unzipDownloadedObjects does the file part alone, without deletions. Both need
 * the downloaded zips in the scratch folder and the lists of changed names filled beforehand.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/sync_files.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QFile>
#include <QSet>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// These are element names in the project XML, so their spelling is part of the file format:
// "pareantId" and "fliename" must stay as they are, or existing entries would read as empty.
const char* const kEntryFields[] = {"id",     "name",       "pareantId", "fliename", "htmlfile",
                                    "update", "updateNote", "user",      "object",   "objectNote"};

QString mergeText(const XmlNode& e, const char* field) { return platform::childTextOf(e, QLatin1String(field)); }

// A new page entry at the end of the tree with the ten children of `source`.
void appendEntryCopy(XmlNode tree, const XmlNode& source)
{
    XmlNode entry = tree.addChild(QStringLiteral("tree"));
    for (const char* field : kEntryFields)
        entry.addChild(QLatin1String(field)).setText(mergeText(source, field));
}

struct Staged {
    QString name, target;
};

// Every object of the lists unpacked into the landing folder first; only when all of
// them unpacked do they move into the project.
bool stageAll(const QString& scratch, const QString& project, const QStringList& pages, const QStringList& notes,
              const QStringList& files)
{
    // Collects what was unpacked together with its project folder, so the move below needs no
    // second look at the three lists.
    QList<Staged> staged;
    const QString land = scratch + QStringLiteral("land\\");
    const auto stage = [&](const QStringList& names, bool (*valid)(const QString&), const char* folder, bool page) {
        const QString from = scratch + QLatin1String(folder) + QLatin1Char('\\');
        const QString to = land + QLatin1String(folder) + QLatin1Char('\\');
        for (const QString& n : names) {
            // The name check stands first, so a refused name never reaches the unpacking. Only
            // pages are given a byte limit; notes and files pass 0.
            if (!valid(n) || !syncfiles::stageOne(from + n + QStringLiteral(".zip"), n, to, page ? syncfiles::kMaxPageBytes : 0))
                return false;
            // A page comes in only as a page document: anything else leaves the local page as it is.
            if (page && !syncfiles::isPageDocument(to + n))
                return false;
            staged.append({n, QLatin1String(folder)});
        }
        return true;
    };
    // Clears the landing folder of anything an earlier run left, so that only objects of this run
    // are found there.
    TFormFunction::deleteDir(land);
    if (!stage(pages, syncfiles::isPageFile, "pages", true) || !stage(notes, syncfiles::isNoteFile, "pages", false) ||
        !stage(files, syncfiles::isUserFile, "files", false))
        return false;
    bool moved = true;
    // moveIn stands left of the &&, so the remaining files are still moved after one has failed;
    // the failure is kept in the result.
    for (const Staged& s : staged)
        moved = syncfiles::moveIn(land + s.target + QLatin1Char('\\'), s.name, project + s.target + QLatin1Char('\\')) && moved;
    return moved;
}

} // namespace

namespace {
// A downloaded file carries the stamp the server lists for it, so that the next
// comparison sees it unchanged.
void stampFiles(const QString& project, const QStringList& files, const QStringList& stamps)
{
    // stamps runs parallel to files by index. value(i) gives an empty string when the stamp list
    // is shorter, instead of reading past its end.
    for (int i = 0; i < files.size(); ++i) {
        // A stamp that is no time leaves the file's own: it then travels again as changed.
        const std::optional<QDateTime> time = syncfiles::fileTime(stamps.value(i));
        QFile f(platform::fs::native(project + QStringLiteral("files\\") + files[i]));
        // Qt sets a file time only on an open file. ReadWrite without Truncate keeps the contents.
        if (time && f.open(QIODevice::ReadWrite))
            f.setFileTime(*time, QFileDevice::FileModificationTime);
    }
}
} // namespace

// Deletions come after the downloads have moved in, so a download that fails to unpack leaves the
// deleted pages and files in place too.
bool TFormCloudSync::applyServerFiles()
{
    if (!stageAll(scratchDir, OpenProject->projectDir, serverChangedPages, serverChangedNotes, serverChangedFiles))
        return false;
    stampFiles(OpenProject->projectDir, serverChangedFiles, serverChangedFileStamps);
    for (const QString& f : serverDeletedPages)
        if (syncfiles::isPageFile(f)) {
            platform::fs::removeFile(OpenProject->projectDir + QStringLiteral("pages\\") + f);
            // The note belongs to its page and goes with it; the server's deletion list names only
            // the page.
            platform::fs::removeFile(OpenProject->projectDir + QStringLiteral("pages\\") + noteFileName(f));
        }
    for (const QString& f : serverDeletedFiles)
        if (syncfiles::isUserFile(f))
            platform::fs::removeFile(OpenProject->projectDir + QStringLiteral("files\\") + f);
    return true;
}

bool TFormCloudSync::unzipDownloadedObjects()
{
    if (!stageAll(scratchDir, OpenProject->projectDir, serverChangedPages, serverChangedNotes, serverChangedFiles))
        return false;
    stampFiles(OpenProject->projectDir, serverChangedFiles, serverChangedFileStamps);
    return true;
}

// Returns false when a page name is refused or the files cannot be brought in; in both cases
// main.xml on disk is not yet written.
bool TFormCloudSync::mergeServerChanges()
{
    const QSet<QString> changed(serverChangedPages.begin(), serverChangedPages.end());
    const QSet<QString> deleted(serverDeletedPages.begin(), serverDeletedPages.end());
    const QSet<QString> notes(serverChangedNotes.begin(), serverChangedNotes.end());
    const QSet<QString> created(serverNewPages.begin(), serverNewPages.end());
    // Checked before anything of the project changes.
    for (const QStringList* names : {&serverChangedPages, &serverDeletedPages})
        for (const QString& n : *names)
            if (!syncfiles::isPageFile(n))
                return false;
    // Runs from the last tab to the first, because closing a tab shifts the indexes of those
    // behind it.
    for (int i = static_cast<int>(OpenPage->tabPageFiles.size()) - 1; i >= 0; --i)
        if (changed.contains(OpenPage->tabPageFiles[i]) || deleted.contains(OpenPage->tabPageFiles[i]))
            OpenPage->closePageTab(i, QStringLiteral("noprompt"));
    OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    if (!applyServerFiles())
        return false;

    XmlDocument server;
    server.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    const QList<XmlNode> serverPages = syncfiles::pageEntries(server);
    // Only the first server entry of a file name is used for updates, should the name occur twice.
    const QHash<QString, XmlNode> serverByFile = syncfiles::firstByField(serverPages, QStringLiteral("fliename"));
    XmlNode tree = OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView"));

    QSet<QString> localFiles;
    for (XmlNode l : syncfiles::pageEntries(OpenProject->XMLDocument)) {
        const QString file = mergeText(l, "fliename");
        localFiles.insert(file);
        const auto s = serverByFile.constFind(file);
        // A page the server does not list, such as one created here, keeps its entry untouched.
        if (s == serverByFile.constEnd())
            continue;
        // Only the content fields are taken over. The id and the parent stay local here; places in
        // the tree are handled further down.
        if (changed.contains(file))
            for (const char* field : {"name", "htmlfile", "update", "user", "object"})
                l.child(QLatin1String(field)).setText(mergeText(*s, field));
        if (notes.contains(noteFileName(file)))
            for (const char* field : {"updateNote", "objectNote"})
                l.child(QLatin1String(field)).setText(mergeText(*s, field));
    }
    for (const QString& f : serverNewPages)
        for (const XmlNode& s : serverPages)
            if (mergeText(s, "fliename") == f)
                appendEntryCopy(tree, s);
    // A page deleted here whose server change was kept comes back with its entry.
    for (const QString& f : serverChangedPages)
        if (!created.contains(f) && !localFiles.contains(f) && serverByFile.contains(f)) {
            appendEntryCopy(tree, serverByFile.value(f));
            // Remembers the name, so that a file listed twice gets only one entry.
            localFiles.insert(f);
        }
    for (const QString& parent : serverTreeChanges) {
        // Looked up anew for each parent, because the loop below replaces entries by copies and an
        // older table could still point at removed nodes.
        const QHash<QString, XmlNode> localById =
            syncfiles::firstByField(syncfiles::pageEntries(OpenProject->XMLDocument), QStringLiteral("id"));
        for (const XmlNode& s : serverPages) {
            if (mergeText(s, "pareantId") != parent)
                continue;
            XmlNode l = localById.value(mergeText(s, "id"));
            // Entries not in the local tree are skipped, and so are those whose local place is to
            // be kept.
            if (l.isNull() || keptLocalPlaces.contains(mergeText(s, "id")))
                continue;
            l.child(QStringLiteral("pareantId")).setText(parent);
            // Moving each child to the end in server order gives the siblings that order. With
            // local 4, 7, 9 and server 7, 4, 9, the appends leave 7, 4, 9. The copy must come
            // before removeChild, since it reads its fields from the old entry.
            appendEntryCopy(tree, l);
            tree.removeChild(l);
        }
    }
    // Listed again after the reordering, as that replaced nodes. Deletion by file name then
    // catches the copies as well.
    const QList<XmlNode> entries = syncfiles::pageEntries(OpenProject->XMLDocument);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (deleted.contains(mergeText(*it, "fliename")))
            tree.removeChild(*it);
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    // Read back from disk so that the tree view is rebuilt from exactly what was saved.
    OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    OpenProject->initTreeExpand();
    return true;
}
