/*
 * Works out what changed on each side of a run and fills the change lists that the conflict step
 * reads afterwards. Both collectors load project documents from scratchDir together with the copy
 * named by lastCopyFile, and they only append, so entries left from an earlier run would mix with
 * the new ones. The journal's page ids must be in place first, because they help decide whether a
 * missing page counts as deleted. Names are pushed together with their versions, and changed files
 * with their stamps too, so one index describes one item. Files gone from the server are found by
 * collectLocalChanges, not by collectServerChanges.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/sync_files.h"
#include "faces/openproject.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include <QSet>

// The three-way comparison: local project file against the last synchronised copy,
// server copy against the last copy (pages) and against the disk (user files).
// Entries are matched by id through maps; the first entry of an id counts. Page
// stamps compare as texts, file stamps as times.

using platform::XmlDocument;
using platform::XmlNode;

namespace {

QString cmpText(const XmlNode& e, const char* field) { return platform::childTextOf(e, QLatin1String(field)); }

// Keeps the order of the remaining names, because changedParents compares the results as ordered
// lists and a mere reordering has to show up as a difference.
QStringList without(const QStringList& names, const QSet<QString>& dropped)
{
    QStringList out;
    for (const QString& n : names)
        if (!dropped.contains(n))
            out << n;
    return out;
}

// Parents whose children differ between two sides, "0" first, then in the order of `ids`.
QStringList changedParents(const QStringList& ids, const QHash<QString, QStringList>& side, const QSet<QString>& sideDropped,
                           const QHash<QString, QStringList>& last, const QSet<QString>& lastDropped)
{
    QStringList out;
    // The top level has no page entry, so its id "0" is added by hand. A parent missing from a map
    // yields an empty list, so one that gained its first child or lost its last is still compared.
    // With 1.xml, 2.xml before and 1.xml, 3.xml now, where 2.xml is in lastDropped and 3.xml in
    // sideDropped, both sides reduce to 1.xml and the parent is not listed.
    for (const QString& parent : QStringList{QStringLiteral("0")} + ids)
        if (without(side.value(parent), sideDropped) != without(last.value(parent), lastDropped))
            out << parent;
    return out;
}

} // namespace

QString TFormCloudSync::lastCopyFile() const
{
    const QString last = OpenProject->projectDir + QStringLiteral("mainsrvLast.xml");
    if (platform::fs::fileExists(last))
        return last;
    // Everything on both sides is then new: equal pages and files are the same change.
    const QString empty = scratchDir + QStringLiteral("mainsrvNone.xml");
    // The empty copy is written once per scratch folder and reused by later calls, so scratchDir
    // must be set before a project without a last copy is compared.
    if (!platform::fs::fileExists(empty)) {
        XmlDocument doc;
        // This document has no "files" child, which is why collectLocalChanges tests that node for
        // null before asking for its children.
        doc.createRoot(QStringLiteral("project")).addChild(QStringLiteral("treeView"));
        doc.saveToFile(empty);
    }
    return empty;
}

// Judges pages by their stamps in main.xml, but user files by what lies on the disk at this
// moment.
void TFormCloudSync::collectLocalChanges()
{
    XmlDocument local, server, last;
    local.loadFromFile(scratchDir + QStringLiteral("main.xml"));
    server.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    last.loadFromFile(lastCopyFile());
    const QList<XmlNode> localPages = syncfiles::pageEntries(local), lastPages = syncfiles::pageEntries(last);
    const QHash<QString, XmlNode> lastById = syncfiles::firstByField(lastPages, QStringLiteral("id"));
    const QHash<QString, XmlNode> localById = syncfiles::firstByField(localPages, QStringLiteral("id"));
    const QSet<QString> journalNew(journalNewPageIds.begin(), journalNewPageIds.end());
    const QSet<QString> journalDeleted(journalDeletedPageIds.begin(), journalDeletedPageIds.end());

    // Pages new here: journalled, or missing from the last copy without a journal entry
    // (a lost journal must not keep a page off the server).
    QSet<QString> newFiles;
    QStringList localIds;
    for (const XmlNode& l : localPages) {
        const QString id = cmpText(l, "id"), file = cmpText(l, "fliename"), note = noteFileName(file);
        localIds << id;
        const auto b = lastById.constFind(id);
        if (b != lastById.constEnd()) {
            // The stamps are tested only for inequality, so an older stamp counts as a change just
            // like a newer one.
            if (cmpText(l, "update") != cmpText(*b, "update")) {
                localChangedPages << file;
                // The next version is counted from the local entry, which may lag behind the
                // server's; raiseVersion lifts it when the user keeps the local side of a
                // conflict.
                localChangedPageVersions << nextVersion(cmpText(l, "object"));
                if (cmpText(l, "updateNote") != cmpText(*b, "updateNote")) {
                    localChangedNotes << note;
                    localChangedNoteVersions << nextVersion(cmpText(l, "objectNote"));
                }
            } else if (cmpText(l, "updateNote") != cmpText(*b, "updateNote")) {
                // A note edited on its own still travels.
                localChangedNotes << note;
                localChangedNoteVersions << nextVersion(cmpText(l, "objectNote"));
            }
        } else {
            newFiles.insert(file);
            localChangedPages << file;
            // A new page has no earlier version, and the empty text holds its place so that the
            // entries after it keep matching indexes.
            localChangedPageVersions << QString();
            if (!cmpText(l, "updateNote").isEmpty()) {
                localChangedNotes << note;
                localChangedNoteVersions << QString();
            }
        }
    }
    // A page that vanished without a journal entry is not reported as deleted. It also stays among
    // the last copy's children below, so its former parent shows up as a tree change if that
    // parent is still here.
    for (const XmlNode& b : lastPages)
        if (!localById.contains(cmpText(b, "id")) && journalDeleted.contains(cmpText(b, "id")))
            localDeletedPages << cmpText(b, "fliename");

    const QHash<QString, QString> serverStamps = syncfiles::fileStamps(server);
    const XmlNode lastFiles = last.documentElement().findChild(QStringLiteral("files"));
    const QList<XmlNode> lastFileEntries = lastFiles.isNull() ? QList<XmlNode>() : lastFiles.children();
    // A file counts as deleted on the server only if the last copy knew it, so a project without a
    // last copy adds nothing here.
    for (const XmlNode& f : lastFileEntries)
        if (!serverStamps.contains(cmpText(f, "name")))
            serverDeletedFiles << cmpText(f, "name");

    const QList<syncfiles::DiskFile> disk = syncfiles::diskFiles(OpenProject->projectDir);
    QSet<QString> present;
    QHash<QString, XmlNode> lastFileByName;
    for (const XmlNode& f : lastFileEntries)
        if (!lastFileByName.contains(cmpText(f, "name")))
            lastFileByName.insert(cmpText(f, "name"), f);
    for (const syncfiles::DiskFile& d : disk) {
        present.insert(d.name);
        const auto f = lastFileByName.constFind(d.name);
        if (f == lastFileByName.constEnd()) {
            localChangedFiles << d.name;
            localChangedFileStamps << d.stamp;
            localChangedFileVersions << QString();
            localNewFiles << d.name;
            localNewFileStamps << d.stamp;
        } else if (!syncfiles::sameFileTime(cmpText(*f, "updatetime"), d.stamp)) {
            // The version comes from the last copy's entry, since the file on disk carries only a
            // name and a stamp here.
            localChangedFiles << d.name;
            localChangedFileStamps << d.stamp;
            localChangedFileVersions << nextVersion(cmpText(*f, "object"));
        }
    }
    // The second test keeps a name that the last copy lists twice from being reported twice.
    for (const XmlNode& f : lastFileEntries)
        if (!present.contains(cmpText(f, "name")) && !localDeletedFiles.contains(cmpText(f, "name")))
            localDeletedFiles << cmpText(f, "name");

    const QSet<QString> localDeleted(localDeletedPages.begin(), localDeletedPages.end());
    Q_UNUSED(journalNew);
    // New and deleted pages are taken out because they travel in their own lists, which leaves
    // moves and reorderings. A page moved from the top level to below page 5 reports both "0" and
    // "5".
    localTreeChanges =
        changedParents(localIds, syncfiles::childFiles(localPages), newFiles, syncfiles::childFiles(lastPages), localDeleted);
}

// Page versions are taken over from the server's entries unchanged, unlike the local side, where
// the next version is computed for an upload.
void TFormCloudSync::collectServerChanges()
{
    XmlDocument server, last;
    server.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    last.loadFromFile(lastCopyFile());
    const QList<XmlNode> serverPages = syncfiles::pageEntries(server), lastPages = syncfiles::pageEntries(last);
    const QHash<QString, XmlNode> serverById = syncfiles::firstByField(serverPages, QStringLiteral("id"));
    const QHash<QString, XmlNode> lastById = syncfiles::firstByField(lastPages, QStringLiteral("id"));
    const QSet<QString> journalNew(journalNewPageIds.begin(), journalNewPageIds.end());

    for (const XmlNode& b : lastPages) {
        const auto s = serverById.constFind(cmpText(b, "id"));
        if (s != serverById.constEnd()) {
            const bool pageChanged = cmpText(b, "update") != cmpText(*s, "update");
            if (pageChanged) {
                serverChangedPages << cmpText(*s, "fliename");
                serverChangedPageVersions << cmpText(*s, "object");
            }
            if (cmpText(b, "updateNote") != cmpText(*s, "updateNote")) {
                serverChangedNotes << noteFileName(cmpText(*s, "fliename"));
                serverChangedNoteVersions << cmpText(*s, "objectNote");
            }
        } else if (!journalNew.contains(cmpText(b, "id"))) {
            // The file name comes from the last copy, as the server has no entry left. A page the
            // journal lists as new here is skipped, so that its absence on the server is not taken
            // for a deletion.
            serverDeletedPages << cmpText(b, "fliename");
        }
    }
    QStringList serverIds;
    for (const XmlNode& s : serverPages) {
        serverIds << cmpText(s, "id");
        if (lastById.contains(cmpText(s, "id")))
            continue;
        // A page unknown to the last copy goes into the changed and the new list alike; the new
        // list later keeps it out of the tree comparison.
        serverChangedPages << cmpText(s, "fliename");
        serverChangedPageVersions << cmpText(s, "object");
        serverNewPages << cmpText(s, "fliename");
        if (!cmpText(s, "updateNote").isEmpty()) {
            serverChangedNotes << noteFileName(cmpText(s, "fliename"));
            serverChangedNoteVersions << cmpText(s, "objectNote");
        }
    }

    const XmlNode serverFiles = server.documentElement().findChild(QStringLiteral("files"));
    const QList<XmlNode> serverFileEntries = serverFiles.isNull() ? QList<XmlNode>() : serverFiles.children();
    QHash<QString, XmlNode> serverFileByName;
    for (const XmlNode& f : serverFileEntries)
        if (!serverFileByName.contains(cmpText(f, "name")))
            serverFileByName.insert(cmpText(f, "name"), f);
    QSet<QString> present;
    for (const syncfiles::DiskFile& d : syncfiles::diskFiles(OpenProject->projectDir)) {
        present.insert(d.name);
        const auto f = serverFileByName.constFind(d.name);
        // The disk is compared with the server directly, without the last copy, so a difference
        // counts whichever side caused it.
        if (f != serverFileByName.constEnd() && !syncfiles::sameFileTime(cmpText(*f, "updatetime"), d.stamp)) {
            serverChangedFiles << d.name;
            serverChangedFileVersions << cmpText(*f, "object");
            serverChangedFileStamps << cmpText(*f, "updatetime");
        }
    }
    for (const XmlNode& f : serverFileEntries)
        if (!present.contains(cmpText(f, "name"))) {
            // Covers files added on the server as well as files removed from the disk here.
            serverChangedFiles << cmpText(f, "name");
            serverChangedFileVersions << cmpText(f, "object");
            serverChangedFileStamps << cmpText(f, "updatetime");
        }

    const QSet<QString> serverNew(serverNewPages.begin(), serverNewPages.end());
    const QSet<QString> serverDeleted(serverDeletedPages.begin(), serverDeletedPages.end());
    // The parents come from the server's pages, so apart from the top level a parent that the
    // server no longer has is not examined.
    serverTreeChanges =
        changedParents(serverIds, syncfiles::childFiles(serverPages), serverNew, syncfiles::childFiles(lastPages), serverDeleted);
}
