/*
 * Moves the packed pages, notes and user files between the scratch folder and the object store,
 * and writes the main files that describe them. One loop, transfer, serves uploads and downloads
 * alike, working through parallel lists of names and versions. The build methods write the next
 * server copy, mainsrv.xml, from the local project; the upload methods store it and prune old
 * versions. finishFirstUpload and finishSync then note the new versions in the local main.xml.
 * That comes after the upload, since the local project would otherwise list versions the server
 * does not hold.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/sync_files.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QFileInfo>
#include <QSet>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

QString transferText(const XmlNode& e, const char* field) { return platform::childTextOf(e, QLatin1String(field)); }

void removeServerRecords(XmlNode root)
{
    // Searches again after each removal, so repeated records of the same name go too. The callers
    // add fresh records afterwards or want none at all.
    for (const char* record : {"lastModifieTime", "lastModifieUser", "mainsrvs", "files"})
        for (XmlNode n = root.findChild(QLatin1String(record)); !n.isNull(); n = root.findChild(QLatin1String(record)))
            root.removeChild(n);
}

// Throws when the login name cannot serve as a file name, so a caller needs no check of its own.
// The backslash is refused separately because it separates the parts of an object key.
QString userMainName()
{
    const QString user = Program->loginUser;
    // The user name becomes part of a file name and of an object key.
    if (!platform::fs::isBareName(user) || user.contains(QLatin1Char('\\')))
        throw platform::EPathError(QStringLiteral("user name '%1' cannot name a file").arg(user));
    return QStringLiteral("main") + user + QStringLiteral(".xml");
}

} // namespace

// ---- the transfer loop ----

QString TFormCloudSync::transfer(bool upload, int total, int doneBefore, bool withSuffix)
{
    // One kind of object to transfer. names and versions point to member lists that belong
    // together by index, so the lists must not change while the loop runs.
    struct Group {
        const QStringList* names;
        const QStringList* versions;
        const char* folder;
        bool (*valid)(const QString&);
        QString status;
    };
    // The order of the groups is the order of the transfer: pages, then notes, then user files.
    // Notes lie in the "pages" folder but have a name check of their own.
    const QList<Group> groups =
        upload ? QList<Group>{{&localChangedPages, &localChangedPageVersions, "pages", syncfiles::isPageFile,
                               getLangText(QStringLiteral("上传页面文件"), 10834)},
                              {&localChangedNotes, &localChangedNoteVersions, "pages", syncfiles::isNoteFile,
                               getLangText(QStringLiteral("上传需求页面"), 10835)},
                              {&localChangedFiles, &localChangedFileVersions, "files", syncfiles::isUserFile,
                               getLangText(QStringLiteral("上传图片及引用文件"), 10836)}}
               : QList<Group>{{&serverChangedPages, &serverChangedPageVersions, "pages", syncfiles::isPageFile,
                               getLangText(QStringLiteral("下载页面文件"), 10831)},
                              {&serverChangedNotes, &serverChangedNoteVersions, "pages", syncfiles::isNoteFile,
                               getLangText(QStringLiteral("下载需求页面"), 10832)},
                              {&serverChangedFiles, &serverChangedFileVersions, "files", syncfiles::isUserFile,
                               getLangText(QStringLiteral("下载图片及引用文件"), 10833)}};
    // The result is "0" when everything was transferred, "-1" when an object failed for good, and
    // a null string when the run was cancelled or a name was refused.
    int done = doneBefore;
    for (const Group& g : groups) {
        if (withSuffix)
            showStatus(g.status);
        for (int i = 0; i < g.names->size(); ++i) {
            const QString name = g.names->at(i), version = g.versions->value(i);
            // Names from a server copy reach paths only in their own forms.
            if (!g.valid(name)) {
                platform::ui::message(getLangText(QStringLiteral("服务器项目文件中的文件名无效："), 0) + name);
                return QString();
            }
            // The same local path serves both directions: an upload expects the zip here, a
            // download leaves it here for the unpacking.
            const QString local = scratchDir + QLatin1String(g.folder) + QLatin1Char('\\') + name + QStringLiteral(".zip");
            // With the id P, page5.xml gets the key P\pages\page5.xml.zip, followed by the version
            // suffix when suffixes are used.
            const QString key = OpenProject->cloudProjectId + QLatin1Char('\\') + QLatin1String(g.folder)
                + QLatin1Char('\\') + name + QStringLiteral(".zip") + (withSuffix ? versionSuffix(version) : QString());
            bool stored = false;
            // The first try is not a retry, so a limit of 2 allows three attempts. Each attempt
            // counts as a request, successful or not.
            for (int attempt = 0; attempt <= retryLimit && !stored; ++attempt) {
                ++objectRequests;
                stored = (upload ? FormHttp->ossPutObject(local, key) : FormHttp->ossGetObject(key, local)) == QLatin1String("0");
                // Checked after each request, so a cancelled run does not go on to its remaining
                // retries.
                if (isCancelled())
                    return QString();
            }
            if (!stored)
                return QStringLiteral("-1");
            // An uploaded zip is no longer needed, while a downloaded one must stay until it is
            // unpacked.
            if (upload)
                platform::fs::removeFile(local);
            ++done;
            // The transfer fills the bar from 10 to 95 percent. With 10 of 20 objects done this is
            // 10 + 42.5 = 52.5, which half-to-even rounding makes 52. A total of 0 would divide by
            // zero and leaves the bar at 10.
            setProgress(total > 0 ? static_cast<int>(platform::roundHalfEven(10 + 85.0 * done / total)) : 10);
            if (isCancelled())
                return QString();
        }
    }
    // Set only after full success. uploadChangedObjects starts its count from here when it follows
    // a download.
    m_transferDone = done;
    return QStringLiteral("0");
}

// The first upload stores the objects without a version suffix and shows no status texts. Its
// total covers uploads only, as nothing is downloaded in that run.
QString TFormCloudSync::uploadAllObjects()
{
    const int total = int(localChangedPages.size() + localChangedNotes.size() + localChangedFiles.size());
    return transfer(true, total, 0, false);
}

namespace {
// Counts both directions, so that download and upload share one progress bar that does not fall
// back between them.
int allTransfers(const TFormCloudSync& s)
{
    return int(s.localChangedPages.size() + s.localChangedNotes.size() + s.localChangedFiles.size() +
               s.serverChangedPages.size() + s.serverChangedNotes.size() + s.serverChangedFiles.size());
}
} // namespace

QString TFormCloudSync::downloadChangedObjects()
{
    // Reset first, so that a failed or cancelled download does not leave the count of an earlier
    // run behind.
    m_transferDone = 0;
    return transfer(false, allTransfers(*this), 0, true);
}

QString TFormCloudSync::uploadChangedObjects()
{
    // Belongs after downloadChangedObjects: the objects fetched there are already done in the
    // shared total. With 4 downloads and 6 uploads the first upload counts as 5 of 10.
    return transfer(true, allTransfers(*this), m_transferDone, true);
}

void TFormCloudSync::zipChangedObjects()
{
    const QString project = OpenProject->projectDir;
    // The folders must match those in transfer, which looks for the zips under the same paths.
    for (const auto& [names, folder] : {std::pair{&localChangedPages, "pages"}, std::pair{&localChangedNotes, "pages"},
                                        std::pair{&localChangedFiles, "files"}})
        for (const QString& n : *names) {
            const QString sub = QLatin1String(folder) + QLatin1Char('\\');
            TFormFunction::zipFile(scratchDir + sub + n + QStringLiteral(".zip"), project + sub + n, QString());
            // Returns without a result; a caller learns of the cancellation only by asking
            // isCancelled itself.
            if (isCancelled())
                return;
        }
}

void TFormCloudSync::writeUserMainFile()
{
    XmlDocument project;
    project.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    XmlDocument counter;
    // The user's main file holds nothing but the highest page id, taken from the project as saved
    // on disk, not from the document in memory.
    counter.createRoot(QStringLiteral("project"))
        .addChild(QStringLiteral("maxid"))
        .setText(project.documentElement().child(QStringLiteral("treeView")).attribute(QStringLiteral("maxid")));
    const QString file = scratchDir + userMainName();
    counter.saveToFile(file);
    TFormFunction::zipFile(file + QStringLiteral(".zip"), file, QString());
}

// ---- new server copies ----

void TFormCloudSync::buildFirstMainFile()
{
    // Turns the mainsrv.xml already lying in the scratch folder into the first server copy, and on
    // the way packs every page, note and file it lists. The name lists filled here are what
    // uploadAllObjects sends afterwards.
    XmlDocument doc;
    doc.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    XmlNode root = doc.documentElement();
    removeServerRecords(root);
    for (XmlNode e : syncfiles::pageEntries(doc)) {
        // An empty version goes with the first upload, which stores the objects without a suffix.
        e.child(QStringLiteral("object")).setText(QString());
        const QString file = transferText(e, "fliename");
        TFormFunction::zipFile(scratchDir + QStringLiteral("pages\\") + file + QStringLiteral(".zip"),
                               OpenProject->projectDir + QStringLiteral("pages\\") + file, QString());
        localChangedPages << file;
        // Only a page with a note update has a note document to pack.
        if (!transferText(e, "updateNote").isEmpty()) {
            e.child(QStringLiteral("objectNote")).setText(QString());
            const QString note = noteFileName(file);
            TFormFunction::zipFile(scratchDir + QStringLiteral("pages\\") + note + QStringLiteral(".zip"),
                                   OpenProject->projectDir + QStringLiteral("pages\\") + note, QString());
            localChangedNotes << note;
            // Leaving here skips the saving below, so a cancelled run leaves mainsrv.xml as it
            // was.
            if (isCancelled())
                return;
        }
    }
    root.addChild(QStringLiteral("lastModifieTime")).setText(runStamp + runMillis);
    root.addChild(QStringLiteral("lastModifieUser")).setText(Program->loginUser);
    XmlNode copy = root.addChild(QStringLiteral("mainsrvs")).addChild(QStringLiteral("mainsrv"));
    copy.addChild(QStringLiteral("name")).setText(runStamp);
    copy.addChild(QStringLiteral("updatetime")).setText(runStamp);
    // The first copy has the number 1, which must agree with the suffix that uploadMainFiles puts
    // on the stored copy.
    copy.addChild(QStringLiteral("object")).setText(QStringLiteral("1"));
    XmlNode files = root.addChild(QStringLiteral("files"));
    // The file list comes from the disk, not from the document, so it describes what is really
    // packed and sent.
    for (const syncfiles::DiskFile& d : syncfiles::diskFiles(OpenProject->projectDir)) {
        TFormFunction::zipFile(scratchDir + QStringLiteral("files\\") + d.name + QStringLiteral(".zip"),
                               OpenProject->projectDir + QStringLiteral("files\\") + d.name, QString());
        localChangedFiles << d.name;
        XmlNode f = files.addChild(QStringLiteral("file"));
        f.addChild(QStringLiteral("name")).setText(d.name);
        f.addChild(QStringLiteral("updatetime")).setText(d.stamp);
        f.addChild(QStringLiteral("object"));
        if (isCancelled())
            return;
    }
    doc.saveToFile(scratchDir + QStringLiteral("mainsrv.xml"));
    TFormFunction::zipFile(scratchDir + QStringLiteral("mainsrv.xml.zip"), scratchDir + QStringLiteral("mainsrv.xml"), QString());
}

void TFormCloudSync::buildNewMainFile()
{
    // Built under a name of its own, because mainsrv.xml is still read below as the base of the
    // comparison and may be replaced only at the end.
    const QString building = scratchDir + QStringLiteral("mainsrvNew.xml");
    platform::fs::copyFile(OpenProject->projectDir + QStringLiteral("main.xml"), building);
    XmlDocument doc;
    doc.loadFromFile(building);
    XmlNode root = doc.documentElement();
    // Drops the records of an older copy before new ones are added, so that none appears twice.
    removeServerRecords(root);
    const syncfiles::Index pages(localChangedPages), notes(localChangedNotes);
    for (XmlNode e : syncfiles::pageEntries(doc)) {
        // Only pages sent in this run get a new version; a negative index means the entry keeps
        // the version it has.
        const int p = pages.indexOf(transferText(e, "fliename"));
        if (p >= 0)
            e.child(QStringLiteral("object")).setText(localChangedPageVersions.value(p));
        const int n = notes.indexOf(noteFileName(transferText(e, "fliename")));
        if (n >= 0)
            e.child(QStringLiteral("objectNote")).setText(localChangedNoteVersions.value(n));
    }
    root.addChild(QStringLiteral("lastModifieTime")).setText(runStamp + runMillis);

    // The copy this run compared: the last one when the server did not change, else
    // the fetched one, which is newer (its files and numbers stand).
    XmlDocument base;
    base.loadFromFile(scratchDir + QStringLiteral("mainsrv.xml"));
    const XmlNode baseCopies = base.documentElement().findChild(QStringLiteral("mainsrvs"));
    // Turned into an empty list when the element is missing, so the check below covers both a
    // missing and an empty record.
    const QList<XmlNode> copies = baseCopies.isNull() ? QList<XmlNode>() : baseCopies.children();
    if (copies.isEmpty())
        throw platform::EXmlError(QStringLiteral("the server copy lists no numbered copies"));
    bool numeric = false;
    // Copies are listed from the oldest to the newest, since each run appends its own at the end.
    // The last one therefore carries the highest number.
    const qlonglong newest = transferText(copies.last(), "object").toLongLong(&numeric);
    if (!numeric)
        throw platform::EConvertError(QStringLiteral("'%1' is not a copy number").arg(transferText(copies.last(), "object")));
    XmlNode kept = root.addChild(QStringLiteral("mainsrvs"));
    for (int k = 0; k < copies.size(); ++k)
        if (copies.size() - k <= Program->keptVersions) {
            XmlNode c = kept.addChild(QStringLiteral("mainsrv"));
            for (const char* field : {"name", "updatetime", "object"})
                c.addChild(QLatin1String(field)).setText(transferText(copies[k], field));
        }
    // If the newest copy is 7, this one becomes 8. uploadMainAndPrune later uses the same number
    // for the key of the stored copy, so this method must run first.
    mainVersion = QString::number(newest + 1);
    XmlNode fresh = kept.addChild(QStringLiteral("mainsrv"));
    fresh.addChild(QStringLiteral("name")).setText(runStamp);
    fresh.addChild(QStringLiteral("updatetime")).setText(runStamp);
    fresh.addChild(QStringLiteral("object")).setText(mainVersion);

    XmlNode files = root.addChild(QStringLiteral("files"));
    const syncfiles::Index changed(localChangedFiles), serverChanged(serverChangedFiles);
    // Files deleted on either side are left out of the new list.
    const QSet<QString> gone = QSet<QString>(localDeletedFiles.begin(), localDeletedFiles.end()) +
                               QSet<QString>(serverDeletedFiles.begin(), serverDeletedFiles.end());
    // Names already written. The loop over new files checks it, so that a file both in the base
    // list and new here is listed once.
    QSet<QString> listed;
    const XmlNode baseFiles = base.documentElement().findChild(QStringLiteral("files"));
    for (const XmlNode& f : baseFiles.isNull() ? QList<XmlNode>() : baseFiles.children()) {
        const QString name = transferText(f, "name");
        if (gone.contains(name))
            continue;
        listed.insert(name);
        XmlNode out = files.addChild(QStringLiteral("file"));
        out.addChild(QStringLiteral("name")).setText(name);
        // A local change comes before a server change of the same file, as the local one is
        // uploaded in this run. A file changed on neither side keeps the stamp and version of the
        // base copy.
        if (changed.contains(name)) {
            out.addChild(QStringLiteral("updatetime")).setText(localChangedFileStamps.value(changed.indexOf(name)));
            out.addChild(QStringLiteral("object")).setText(localChangedFileVersions.value(changed.indexOf(name)));
        } else if (serverChanged.contains(name)) {
            out.addChild(QStringLiteral("updatetime")).setText(serverChangedFileStamps.value(serverChanged.indexOf(name)));
            out.addChild(QStringLiteral("object")).setText(serverChangedFileVersions.value(serverChanged.indexOf(name)));
        } else {
            out.addChild(QStringLiteral("updatetime")).setText(transferText(f, "updatetime"));
            out.addChild(QStringLiteral("object")).setText(transferText(f, "object"));
        }
    }
    for (int i = 0; i < localNewFiles.size(); ++i) {
        if (listed.contains(localNewFiles[i]))
            continue;
        listed.insert(localNewFiles[i]);
        XmlNode out = files.addChild(QStringLiteral("file"));
        out.addChild(QStringLiteral("name")).setText(localNewFiles[i]);
        out.addChild(QStringLiteral("updatetime")).setText(localNewFileStamps.value(i));
        // A new file has an empty version element, because no numbered version of it exists yet.
        out.addChild(QStringLiteral("object"));
    }
    doc.saveToFile(building);
    // From here on the new copy takes the place of the base. The upload packs it, and
    // recordLastCopy later saves it as the last synchronised state.
    platform::fs::copyFile(building, scratchDir + QStringLiteral("mainsrv.xml"));
    TFormFunction::zipFile(scratchDir + QStringLiteral("mainsrv.xml.zip"), scratchDir + QStringLiteral("mainsrv.xml"), QString());
}

// ---- main files, pruning, write-back ----

namespace {

QString storeMainFiles(TFormCloudSync& s, const QString& numberedSuffix)
{
    // Stores the user's main file, then the server copy under its plain key and again under its
    // numbered key. The first failure ends it with "-1"; unlike in transfer, there are no retries
    // here.
    const QString id = OpenProject->cloudProjectId;
    const QString userZip = s.scratchDir + userMainName() + QStringLiteral(".zip");
    ++s.objectRequests;
    if (FormHttp->ossPutObject(userZip, id + QLatin1Char('\\') + userMainName() + QStringLiteral(".zip")) != QLatin1String("0"))
        return QStringLiteral("-1");
    platform::fs::removeFile(userZip);
    const QString serverZip = s.scratchDir + QStringLiteral("mainsrv.xml.zip");
    // Both keys receive the same zip: the plain key is the current copy, the numbered one its
    // entry in the history.
    for (const QString& key : {id + QStringLiteral("\\mainsrv.xml.zip"), id + QStringLiteral("\\mainsrv.xml.zip") + numberedSuffix}) {
        ++s.objectRequests;
        if (FormHttp->ossPutObject(serverZip, key) != QLatin1String("0"))
            return QStringLiteral("-1");
    }
    // Removed only after both uploads, because the loop reads it twice.
    platform::fs::removeFile(serverZip);
    return QStringLiteral("0");
}

} // namespace

// The suffix \1 matches the copy number that buildFirstMainFile writes.
QString TFormCloudSync::uploadMainFiles() { return storeMainFiles(*this, QStringLiteral("\\1")); }

QString TFormCloudSync::uploadMainAndPrune()
{
    // Nothing is pruned unless the main files are stored. Until then the copy on the server may
    // still name the old versions.
    if (storeMainFiles(*this, versionSuffix(mainVersion)) != QLatin1String("0"))
        return QStringLiteral("-1");
    const QString id = OpenProject->cloudProjectId;
    // Turns false at the first delete that fails and ends the pruning. The method still returns
    // "0", since the synchronisation itself has succeeded and only old objects remain.
    bool pruning = true;
    for (const auto& [names, versions, folder] :
         {std::tuple{&localChangedPages, &localChangedPageVersions, "pages"},
          std::tuple{&localChangedNotes, &localChangedNoteVersions, "pages"},
          std::tuple{&localChangedFiles, &localChangedFileVersions, "files"}})
        for (int i = 0; i < names->size() && pruning; ++i) {
            const QString old = prunedVersion(versions->value(i));
            // "no" means that there is no version to remove for this object; the loop goes on with
            // the next one.
            if (old == QLatin1String("no"))
                continue;
            ++objectRequests;
            pruning = FormHttp->ossDeleteObject(id + QLatin1Char('\\') + QLatin1String(folder) + QLatin1Char('\\') + names->at(i) +
                                                QStringLiteral(".zip") + versionSuffix(old)) == QLatin1String("0");
        }
    // Copy 8 removes copy 5. Numbers start at 1, so up to copy 3 there is nothing to delete. The
    // result is ignored, as a leftover copy does no harm to the run.
    if (mainVersion.toLongLong() > 3) {
        ++objectRequests;
        FormHttp->ossDeleteObject(id + QStringLiteral("\\mainsrv.xml.zip\\") + QString::number(mainVersion.toLongLong() - 3));
    }
    return QStringLiteral("0");
}

void TFormCloudSync::finishFirstUpload()
{
    cleanJournal();
    const QSet<QString> notes(localChangedNotes.begin(), localChangedNotes.end());
    for (XmlNode e : syncfiles::pageEntries(OpenProject->XMLDocument)) {
        // The same empty versions that buildFirstMainFile wrote into the server copy, so the local
        // project and the server agree.
        e.child(QStringLiteral("object")).setText(QString());
        if (notes.contains(noteFileName(transferText(e, "fliename"))))
            e.child(QStringLiteral("objectNote")).setText(QString());
    }
    OpenProject->XMLDocument.documentElement().child(QStringLiteral("lastMaxid")).setText(runMaxid);
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    // Comes after main.xml is saved, in the order that recordLastCopy asks for.
    recordLastCopy();
}

// The new server copy becomes the last synchronised one only after the versions were
// written back: a run that ends between the two leaves a state the next run mends.
void TFormCloudSync::recordLastCopy()
{
    platform::fs::copyFile(scratchDir + QStringLiteral("mainsrv.xml"),
                           OpenProject->projectDir + QStringLiteral("mainsrvLast.xml"));
}

void TFormCloudSync::finishSync()
{
    cleanJournal();
    // One index for each list, so that every entry finds its versions by file name and not by its
    // position in the tree.
    const syncfiles::Index up(localChangedPages), down(serverChangedPages), upNotes(localChangedNotes),
        downNotes(serverChangedNotes);
    for (XmlNode e : syncfiles::pageEntries(OpenProject->XMLDocument)) {
        const QString file = transferText(e, "fliename"), note = noteFileName(file);
        if (up.contains(file))
            e.child(QStringLiteral("object")).setText(localChangedPageVersions.value(up.indexOf(file)));
        // Stands after the upload check, so if a page were in both lists, the server's version
        // would be the one that remains.
        if (down.contains(file))
            e.child(QStringLiteral("object")).setText(serverChangedPageVersions.value(down.indexOf(file)));
        if (upNotes.contains(note))
            e.child(QStringLiteral("objectNote")).setText(localChangedNoteVersions.value(upNotes.indexOf(note)));
        if (downNotes.contains(note))
            e.child(QStringLiteral("objectNote")).setText(serverChangedNoteVersions.value(downNotes.indexOf(note)));
    }
    // Remembers the highest page id of this run along with the versions, so that both are saved in
    // one write.
    OpenProject->XMLDocument.documentElement().child(QStringLiteral("lastMaxid")).setText(runMaxid);
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    recordLastCopy();
}

// ---- whole download ----

void TFormCloudSync::listAllObjects()
{
    // Treats everything the project document lists as changed on the server, which lets the normal
    // download loop fetch the whole project. The method appends, so the lists should be empty when
    // it starts.
    const XmlNode root = OpenProject->XMLDocument.documentElement();
    for (const XmlNode& e : syncfiles::pageEntries(OpenProject->XMLDocument)) {
        serverChangedPages << transferText(e, "fliename");
        serverChangedPageVersions << transferText(e, "object");
        // The same condition as in buildFirstMainFile: only pages with a note update have a note
        // object on the server.
        if (!transferText(e, "updateNote").isEmpty()) {
            serverChangedNotes << noteFileName(transferText(e, "fliename"));
            serverChangedNoteVersions << transferText(e, "objectNote");
        }
    }
    const XmlNode files = root.findChild(QStringLiteral("files"));
    for (const XmlNode& f : files.isNull() ? QList<XmlNode>() : files.children()) {
        // Name, version and stamp are added together, because transfer and stampFiles match them
        // by index.
        serverChangedFiles << transferText(f, "name");
        serverChangedFileVersions << transferText(f, "object");
        serverChangedFileStamps << transferText(f, "updatetime");
    }
}

QString TFormCloudSync::downloadAllObjects()
{
    listAllObjects();
    // Passes on the null string of a cancelled run as well as "-1", so the caller can still tell
    // the two apart.
    const QString r = downloadChangedObjects();
    if (r != QLatin1String("0"))
        return r;
    if (!unzipDownloadedObjects()) {
        platform::ui::message(getLangText(QStringLiteral("下载的文件无法解压，同步已停止！"), 0));
        return QStringLiteral("-1");
    }
    // Must wait until the objects are listed, because the "files" record removed here is what
    // listAllObjects reads. The local main.xml is then saved without any server records.
    removeServerRecords(OpenProject->XMLDocument.documentElement());
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    return QStringLiteral("0");
}
