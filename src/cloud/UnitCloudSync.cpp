/*
 * Synchronises one project folder with its server copy; mainsrvLast.xml keeps the server's main
 * file as last taken in. runSync locks the folder, calls runSteps and finishes through endRun.
 * runSteps obtains credentials, compares stamps and picks freshDownloadSteps, firstUpload or
 * exchange, and uploads of changes are closed by commitUpload, which sends the main file after the
 * objects. syncMode and freshDownload are set before runSync and cleared when the run ends, while
 * runCompleted stays for the caller to read. Cancel is polled between steps and disabled where a
 * step has to run through.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/sync_files.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QVBoxLayout>

TFormCloudSync* FormCloudSync = nullptr;

using platform::XmlDocument;
using platform::XmlNode;

TFormCloudSync::TFormCloudSync(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCloudSync"));
    setFixedSize(418, 125);
    // These flags give a title bar without a close button, so the user stops a run through Cancel,
    // which the code can disable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LabelMessage = new QLabel(getLangText(QStringLiteral("处理中......"), 0), this);
    LabelMessage->setGeometry(16, 14, 386, 20);
    LabelMessage->hide();
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setGeometry(16, 44, 386, 20);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setGeometry(327, 84, 75, 25);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { requestCancel(); });
    initLanguage();
}

TFormCloudSync::~TFormCloudSync() = default;

void TFormCloudSync::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("同步"), 10608));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

// ---- version rules ----

QString TFormCloudSync::nextVersion(const QString& version)
{
    // Versions run "no", empty, "1", "2" and so on: "no" means there is none yet, and the first
    // one carries no number. So "no" gives empty, empty gives "1" and "4" gives "5".
    if (version == QLatin1String("no"))
        return QString();
    if (version.isEmpty())
        return QStringLiteral("1");
    return QString::number(version.toLongLong() + 1);
}

// Names the version three steps back, or "no" when the series does not reach that far. "5" gives
// "2", "3" gives empty, which is the unnumbered first version, and "2" gives "no".
QString TFormCloudSync::prunedVersion(const QString& version)
{
    if (version.isEmpty() || version == QLatin1String("no"))
        return QStringLiteral("no");
    const qlonglong n = version.toLongLong();
    if (n < 3)
        return QStringLiteral("no");
    if (n == 3)
        return QString();
    return QString::number(n - 3);
}

// Turns a version into the tail of an object key: "4" becomes a backslash and 4, while the
// unnumbered first version adds nothing.
QString TFormCloudSync::versionSuffix(const QString& version)
{
    return version.isEmpty() ? QString() : QStringLiteral("\\") + version;
}

QString TFormCloudSync::noteFileName(const QString& pageFile)
{
    if (pageFile.isEmpty())
        return QString();
    // Cuts at the first dot, not the last: "12.html" gives "12.htm", and "a.b.html" gives "a.htm".
    return pageFile.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".htm");
}

// ---- state shared with the designer ----

bool TFormCloudSync::isModifiedOpenPage(const QString& pageId)
{
    // tabPageIds and tabSaved are read with the same index. A page without a tab gives -1 and
    // counts as unmodified.
    const int tab = OpenPage ? OpenPage->tabPageIds.indexOf(pageId) : -1;
    return tab >= 0 && OpenPage->tabSaved.value(tab) == QLatin1String("false");
}

bool TFormCloudSync::hasLocalChangeLists() const
{
    return !localChangedPages.isEmpty() || !localChangedNotes.isEmpty() || !localDeletedPages.isEmpty() ||
           !localChangedFiles.isEmpty() || !localDeletedFiles.isEmpty() || !localTreeChanges.isEmpty();
}

bool TFormCloudSync::hasLocalChanges()
{
    // Offline work and an empty project folder count as nothing to synchronise, whatever is on
    // disk.
    if (!Program || Program->offline == QLatin1String("1") || OpenProject->projectDir.isEmpty())
        return false;
    const QString last = OpenProject->projectDir + QStringLiteral("mainsrvLast.xml");
    // Without a record of the last server copy there is nothing to compare with, so the whole
    // project counts as changed.
    if (!platform::fs::fileExists(last))
        return true;
    // A copy that cannot be read is a change: the sync then says what is wrong.
    return silently(true, [&] { return differsFromLastSync(OpenProject->projectDir); });
}

bool TFormCloudSync::differsFromLastSync(const QString& projectDir)
{
    XmlDocument local, lastDoc;
    local.loadFromFile(projectDir + QStringLiteral("main.xml"));
    lastDoc.loadFromFile(projectDir + QStringLiteral("mainsrvLast.xml"));
    const QList<XmlNode> a = syncfiles::pageEntries(local), b = syncfiles::pageEntries(lastDoc);
    if (a.size() != b.size())
        return true;
    // Entries are compared position by position, so pages that merely changed places also count as
    // a difference.
    for (int i = 0; i < a.size(); ++i)
        for (const char* field : {"id", "name", "pareantId", "htmlfile", "update", "updateNote"})
            if (platform::childTextOf(a[i], QLatin1String(field)) != platform::childTextOf(b[i], QLatin1String(field)))
                return true;
    // Page entries match at this point; what remains is a file on disk that the last copy does not
    // list, or one whose time differs from the recorded stamp.
    const QHash<QString, QString> stamps = syncfiles::fileStamps(lastDoc);
    for (const syncfiles::DiskFile& f : syncfiles::diskFiles(projectDir))
        if (!stamps.contains(f.name) || !syncfiles::sameFileTime(stamps.value(f.name), f.stamp))
            return true;
    return false;
}

void TFormCloudSync::showStatus(const QString& text)
{
    LabelMessage->setText(text);
    LabelMessage->adjustSize();
    // The label was just resized to its text, so centring uses the new width. With a form 418 wide
    // and a label of 101 the result is 158.5, which rounds to the even 158.
    LabelMessage->move(static_cast<int>(platform::roundHalfEven((width() - LabelMessage->width()) / 2.0)), LabelMessage->y());
    LabelMessage->show();
    // The run occupies the GUI thread, so events are handled here to get the text painted.
    QApplication::processEvents();
}

bool TFormCloudSync::isCancelled()
{
    // A waiting click on Cancel is delivered here, before the flag is read; without this the flag
    // would stay as it was while the steps run.
    QApplication::processEvents();
    return cancelRequested;
}

bool TFormCloudSync::cancelledMidRequest()
{
    // A disabled button marks a stage that must finish: the test then fails before isCancelled is
    // called, so an earlier Cancel does not break off its requests.
    return syncRunning && ButtonCancel->isEnabled() && isCancelled();
}

void TFormCloudSync::showNetworkError(int site)
{
    // A request that fails after Cancel is an expected result, so no error is shown for it.
    if (syncRunning && cancelRequested)
        return;
    // The site number is appended to the text and tells which call failed, for example 5012 for
    // the fetch of the main file.
    platform::ui::message(getLangText(QStringLiteral("网络连接错误！"), 10552) + QString::number(site));
}

void TFormCloudSync::setProgress(int value) { ProgressBar->setValue(value); }

// The form is hidden, not destroyed, after a run, so entries left from one run would be taken for
// changes in the next. A new list filled during a run has to be added here too.
void TFormCloudSync::clearRunLists()
{
    for (QStringList* list :
         {&localChangedPages, &localChangedPageVersions, &localChangedNotes, &localChangedNoteVersions, &localDeletedPages,
          &localChangedFiles, &localChangedFileVersions, &localChangedFileStamps, &localNewFiles, &localNewFileStamps,
          &localDeletedFiles, &localTreeChanges, &serverChangedPages, &serverChangedPageVersions, &serverNewPages,
          &serverChangedNotes, &serverChangedNoteVersions, &serverDeletedPages, &serverChangedFiles,
          &serverChangedFileVersions, &serverChangedFileStamps, &serverDeletedFiles, &serverTreeChanges, &treeConflicts,
          &journalNewPageIds, &journalDeletedPageIds, &pageConflicts, &pageConflictKinds, &fileConflicts,
          &fileConflictKinds})
        list->clear();
    keptLocalPlaces.clear();
}

// ---- one run per project folder ----

bool TFormCloudSync::projectBusy(const QString& projectDir) const
{
    if (projectDir.isEmpty())
        return false;
    // While a run of this program goes on, no project opens, closes or changes hands.
    if (m_projectLock)
        return !allowProjectChange;
    // With no run in this program, the lock file in the folder tells whether another program is
    // synchronising it.
    return platform::ProjectLock::isHeldBySomeone(projectDir + syncfiles::kRunLockFile);
}

// Returns true, after telling the user, when the caller must give up its action.
bool TFormCloudSync::refuseWhileBusy(const QString& projectDir)
{
    if (!projectBusy(projectDir))
        return false;
    platform::ui::message(getLangText(QStringLiteral("项目正在同步中，请等同步结束后再操作！"), 0));
    return true;
}

// ---- the run ----

void TFormCloudSync::runSync()
{
    if (!OpenProject)
        return;
    setWindowTitle(syncMode == QLatin1String("download") ? getLangText(QStringLiteral("下载"), 10661)
                                                        : getLangText(QStringLiteral("同步"), 10608));
    // Reset before the early returns below, so a refused run does not leave the success of an
    // earlier one for redownloadProject to read.
    runCompleted = false;
    // The id names the scratch folder and every object key.
    if (!syncfiles::isProjectId(OpenProject->cloudProjectId) || OpenProject->projectDir.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("项目编号无效，无法同步！"), 0));
        syncMode.clear();
        freshDownload.clear();
        return;
    }
    // The lock object doubles as the sign of a run: projectBusy tests the pointer, so it is reset
    // at once when the lock cannot be taken.
    m_projectLock = std::make_unique<platform::ProjectLock>(OpenProject->projectDir + syncfiles::kRunLockFile);
    if (!m_projectLock->tryAcquire()) {
        m_projectLock.reset();
        platform::ui::message(getLangText(QStringLiteral("该项目正在另一个程序中同步，请稍后重试！"), 0));
        syncMode.clear();
        freshDownload.clear();
        return;
    }
    scratchDir = Program->appPath + QStringLiteral("cloud\\") + OpenProject->cloudProjectId + QLatin1Char('\\');
    lockHeld = false;
    cancelRequested = false;
    ButtonCancel->setEnabled(true);
    LabelMessage->clear();
    LabelMessage->hide();
    syncRunning = true;
    setProgress(1);
    clearRunLists();
    show();
    try {
        // The return value is not needed, since success is kept in runCompleted. Exceptions are
        // caught here so that endRun still unlocks and cleans up.
        runSteps();
    } catch (const platform::ETarvik& e) {
        logCurrentFailure(5020);
        platform::ui::message(getLangText(QStringLiteral("同步出错，已停止："), 0) + e.message());
    } catch (const std::exception& e) {
        logCurrentFailure(5020);
        platform::ui::message(getLangText(QStringLiteral("同步出错，已停止："), 0) + QString::fromLocal8Bit(e.what()));
    }
    endRun();
}

void TFormCloudSync::endRun()
{
    // The end actions run to their end: a Cancel already pressed stops none of their requests.
    ButtonCancel->setEnabled(false);
    // Guarded, like the deletion below, so that a failure does not keep the remaining state from
    // being reset.
    if (lockHeld)
        guarded(5021, [&] { unlockProject(); });
    lockHeld = false;
    syncRunning = false;
    syncMode.clear();
    freshDownload.clear();
    guarded(5022, [&] { TFormFunction::deleteDir(scratchDir); });
    ButtonCancel->setEnabled(true);
    hide();
    // Released last: no other run can start in this folder until the server lock and the scratch
    // folder have been dealt with.
    m_projectLock.reset();
}

// Returns false for a run that stopped early, whether through an error, Cancel or having nothing
// to do. Each exit has already shown its message where one is due.
bool TFormCloudSync::runSteps()
{
    if (FormHttp && FormHttp->pushProjectRename() == QLatin1String("-1"))
        return false;
    showStatus(getLangText(QStringLiteral("获取临时许可"), 10662));
    // "0" lets the run go on. "9" asks for a new login, "5" to "8" have messages of their own, and
    // other codes are reported as a network error.
    const QString code = getTempCredentials(QStringLiteral("projectid"));
    if (isCancelled())
        return false;
    if (code != QLatin1String("0")) {
        if (code == QLatin1String("9") && FormHttp)
            FormHttp->reloginRequired();
        else if (code == QLatin1String("5"))
            platform::ui::message(getLangText(QStringLiteral("用户验证异常！"), 10712));
        else if (code == QLatin1String("6"))
            platform::ui::message(getLangText(QStringLiteral("当前用户已被禁用！"), 10713));
        else if (code == QLatin1String("7"))
            platform::ui::message(getLangText(
                QStringLiteral("服务器端本项目已被删除！您可通过项目管理删除本地缓冲；或者将项目另存为一个新项目。"), 10711));
        else if (code == QLatin1String("8"))
            platform::ui::message(getLangText(QStringLiteral("您已被移出本项目！"), 10710));
        else
            showNetworkError(5013);
        return false;
    }
    showStatus(getLangText(QStringLiteral("创建临时缓冲"), 10826));
    setProgress(3);
    runStamp = TFormHttp::serverStamp();
    runMillis = QTime::currentTime().toString(QStringLiteral("zzz"));
    // Leftovers of a run that did not reach its clean-up must go first, or they could be taken for
    // objects of this run.
    for (const char* sub : {"files", "pages", "land"})
        if (platform::fs::dirExists(scratchDir + QLatin1String(sub)))
            TFormFunction::clearDir(scratchDir + QLatin1String(sub));
    platform::fs::removeFile(scratchDir + QStringLiteral("main.xml"));
    platform::fs::makePath(scratchDir + QStringLiteral("files"));
    platform::fs::makePath(scratchDir + QStringLiteral("pages"));

    showStatus(getLangText(QStringLiteral("获取信息文件"), 10827));
    if (fetchInfo() != QLatin1String("0"))
        return false;
    // In sync mode the project is locked before the server's main file is examined, so the
    // comparison is made under the lock.
    if (syncMode == QLatin1String("sync")) {
        if (lockProject() == QLatin1String("-1"))
            return false;
        setProgress(5);
    }

    const QString serverKey = OpenProject->cloudProjectId + QStringLiteral("\\mainsrv.xml.zip");
    const QString last = OpenProject->projectDir + QStringLiteral("mainsrvLast.xml");
    serverChanged = false;
    bool mustFetch = true;
    // "0" means the main file is in the scratch folder and "1" that the server has none. Other
    // values are failures.
    QString fetched;
    comparedServerStamp.clear();
    if (platform::fs::fileExists(last)) {
        showStatus(getLangText(QStringLiteral("获取项目更新时间"), 10828));
        const QString meta = FormHttp->ossHeadObject(serverKey);
        ++objectRequests;
        XmlDocument lastDoc;
        lastDoc.loadFromFile(last);
        // A stamp that is no stamp is a change too: the server copy is fetched and compared.
        if (meta != platform::childTextOf(lastDoc.documentElement(), QStringLiteral("lastModifieTime")) ||
            !syncfiles::isRunStamp(meta)) {
            serverChanged = true;
        } else {
            // Equal stamps mean the local record is the server's main file, so it is copied
            // instead of downloaded and the run continues as if it had been fetched.
            platform::fs::copyFile(last, scratchDir + QStringLiteral("mainsrv.xml"));
            comparedServerStamp = meta;
            fetched = QStringLiteral("0");
            mustFetch = false;
        }
    }
    if (isCancelled())
        return false;
    // A plain download with no server change seen has nothing to do. A fresh download goes on
    // regardless, because its folder still has to be filled.
    if (syncMode == QLatin1String("download") && !serverChanged && freshDownload != QLatin1String("yes"))
        return false;
    if (mustFetch) {
        showStatus(getLangText(QStringLiteral("获取服务器文件列表"), 10663));
        fetched = FormHttp->ossGetObject(serverKey, scratchDir + QStringLiteral("mainsrv.xml.zip"));
        ++objectRequests;
        if (fetched == QLatin1String("0")) {
            // A package that does not unpack, or a server copy that is no document, is damaged alike.
            XmlDocument server;
            if (!syncfiles::unpackServerCopy(scratchDir + QStringLiteral("mainsrv.xml.zip"), scratchDir, server)) {
                platform::ui::message(getLangText(QStringLiteral("服务器项目文件无法解压，同步已停止！"), 0));
                return false;
            }
            // The stamp is taken from the document that was unpacked, so the later check refers to
            // exactly the copy this run compared with.
            comparedServerStamp = platform::childTextOf(server.documentElement(), QStringLiteral("lastModifieTime"));
            // A server copy this folder never took in (a first upload cut short, or
            // another member's) is compared as a change of the server.
            serverChanged = true;
        }
    }
    runMaxid =
        OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView")).attribute(QStringLiteral("maxid"));
    setProgress(7);
    if (isCancelled())
        return false;
    // Checked before the error test below, because freshDownloadSteps judges the fetch result
    // itself and treats a missing server file differently.
    if (freshDownload == QLatin1String("yes"))
        return freshDownloadSteps(fetched);
    if (fetched != QLatin1String("0") && fetched != QLatin1String("1")) {
        showNetworkError(5012);
        return false;
    }
    return fetched == QLatin1String("1") ? firstUpload() : exchange(fetched);
}

// Tells whether the server's main file is still the one this run compared with. On a first upload
// comparedServerStamp is empty, which matches as long as the server has no main file.
bool TFormCloudSync::serverMainUnchanged()
{
    ++objectRequests;
    return FormHttp->ossHeadObject(OpenProject->cloudProjectId + QStringLiteral("\\mainsrv.xml.zip"))
        == comparedServerStamp;
}

namespace {
void askForAnotherSync()
{
    platform::ui::message(getLangText(QStringLiteral("服务器上的项目刚被其他成员更新，本次同步已停止，请再同步一次！"), 0));
}
} // namespace

bool TFormCloudSync::firstUpload()
{
    // With no server copy to start from, the local main.xml takes its place in the scratch folder.
    platform::fs::copyFile(OpenProject->projectDir + QStringLiteral("main.xml"),
                           scratchDir + QStringLiteral("mainsrv.xml"));
    setProgress(8);
    readProcessLists();
    writeUserMainFile();
    buildFirstMainFile();
    if (isCancelled())
        return false;
    showStatus(getLangText(QStringLiteral("上传文件"), 10666));
    setProgress(10);
    if (lockProject() == QLatin1String("-1"))
        return false;
    // The objects go up before commitUpload sends the main file, and completed is reached only if
    // both succeed.
    return commitUpload(uploadAllObjects(), true) && completed();
}

// Shared end of both upload routes; first selects the matching calls and error numbers. An empty
// uploaded is a stop without a message, and "-1" is a network error.
bool TFormCloudSync::commitUpload(const QString& uploaded, bool first)
{
    if (uploaded.isEmpty())
        return false;
    if (uploaded == QLatin1String("-1")) {
        showNetworkError(first ? 5010 : 5008);
        return false;
    }
    if (isCancelled())
        return false;
    // Another member may have replaced the main file during the upload. Checking directly before
    // it is overwritten keeps that member's update from being lost.
    if (!serverMainUnchanged()) {
        askForAnotherSync();
        return false;
    }
    // From here the main file is replaced and the run is recorded locally. Cancel is disabled so
    // that the two are not separated.
    ButtonCancel->setEnabled(false);
    if ((first ? uploadMainFiles() : uploadMainAndPrune()) == QLatin1String("-1")) {
        showNetworkError(first ? 5011 : 5009);
        return false;
    }
    if (first)
        finishFirstUpload();
    else
        finishSync();
    if (FormHttp)
        FormHttp->sendProjectLog();
    return true;
}

bool TFormCloudSync::completed()
{
    setProgress(100);
    showStatus(getLangText(QStringLiteral("同步完成"), 10667));
    runCompleted = true;
    return true;
}

// Takes in the server's changes first and then sends the local ones. Both sets of lists must be
// filled before resolveConflicts, and conflicts must be settled before downloading and merging.
bool TFormCloudSync::exchange(const QString&)
{
    readProcessLists();
    if (shiftUserPageIds() == QLatin1String("-1")) {
        showNetworkError(5005);
        return false;
    }
    setProgress(8);
    if (isCancelled())
        return false;
    // Copied after shiftUserPageIds, so the scratch copy includes whatever that call changes in
    // main.xml.
    platform::fs::copyFile(OpenProject->projectDir + QStringLiteral("main.xml"),
                           scratchDir + QStringLiteral("main.xml"));
    showStatus(getLangText(QStringLiteral("比较服务器、本地文件"), 10664));
    collectLocalChanges();
    setProgress(9);
    if (isCancelled())
        return false;
    if (serverChanged) {
        collectServerChanges();
        setProgress(10);
        if (isCancelled())
            return false;
        resolveConflicts();
        if (isCancelled())
            return false;
        showStatus(getLangText(QStringLiteral("下载文件"), 10665));
        const QString downloaded = downloadChangedObjects();
        if (downloaded.isEmpty())
            return false;
        if (downloaded == QLatin1String("-1")) {
            showNetworkError(5006);
            return false;
        }
        if (isCancelled())
            return false;
        // The merge must not be left half done, so Cancel is disabled until it and the record of
        // the last copy are finished.
        ButtonCancel->setEnabled(false);
        if (!mergeServerChanges()) {
            platform::ui::message(getLangText(QStringLiteral("下载的文件无法解压，同步已停止！"), 0));
            return false;
        }
        // The server copy is recorded here when nothing will be uploaded afterwards, either
        // because this is a download or because no local change is left.
        if (syncMode == QLatin1String("download") || !hasLocalChangeLists())
            recordLastCopy();
        ButtonCancel->setEnabled(true);
    }
    // Download mode stops here, before anything is sent; its work was done by the merge above.
    if (isCancelled() || syncMode == QLatin1String("download"))
        return false;
    if (hasLocalChangeLists()) {
        showStatus(getLangText(QStringLiteral("上传文件"), 10666));
        zipChangedObjects();
        if (isCancelled())
            return false;
        buildNewMainFile();
        writeUserMainFile();
        return commitUpload(uploadChangedObjects(), false) && completed();
    }
    // With no local changes listed the main file is not replaced, so commitUpload and its stamp
    // check are not needed.
    const QString uploaded = uploadChangedObjects();
    if (uploaded.isEmpty())
        return false;
    if (uploaded == QLatin1String("-1")) {
        showNetworkError(5007);
        return false;
    }
    return completed();
}

bool TFormCloudSync::freshDownloadSteps(const QString& fetched)
{
    if (fetched != QLatin1String("0")) {
        // A server without a main file ends the run with a full bar but without runCompleted, so
        // redownloadProject keeps the original folder.
        if (fetched == QLatin1String("1"))
            setProgress(100);
        else
            showNetworkError(5004);
        return false;
    }
    ButtonCancel->setEnabled(false);
    // The server's file becomes both the working main.xml and the record of the last copy, so the
    // next comparison of page entries starts from equality.
    platform::fs::copyFile(scratchDir + QStringLiteral("mainsrv.xml"),
                           OpenProject->projectDir + QStringLiteral("main.xml"));
    platform::fs::copyFile(scratchDir + QStringLiteral("mainsrv.xml"),
                           OpenProject->projectDir + QStringLiteral("mainsrvLast.xml"));
    OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    setProgress(8);
    showStatus(getLangText(QStringLiteral("更新项目信息"), 10829));
    if (TFormOpenProject::refreshProjectInfo() == QLatin1String("-1")) {
        showNetworkError(5001);
        return false;
    }
    showStatus(getLangText(QStringLiteral("下载主文件"), 10665));
    if (downloadUserMainFile() == QLatin1String("-1")) {
        showNetworkError(5002);
        return false;
    }
    setProgress(10);
    showStatus(getLangText(QStringLiteral("下载项目文件"), 10830));
    const QString downloaded = downloadAllObjects();
    // Only "0" goes on; "-1" adds a network error, and other results end the run without a
    // message.
    if (downloaded != QLatin1String("0")) {
        if (downloaded == QLatin1String("-1"))
            showNetworkError(5003);
        return false;
    }
    // The folder that was filled is opened again (a re-download fills a fresh folder); its
    // pages are all here now, so the load names any that are still missing.
    freshDownload.clear();
    // While the run holds its lock, projectBusy reports every project folder as busy. This flag
    // lifts that for the one load below.
    allowProjectChange = true;
    OpenProject->loadProject(OpenProject->projectDir, QStringLiteral("main.xml"));
    allowProjectChange = false;
    setProgress(100);
    showStatus(getLangText(QStringLiteral("下载完成"), 10673));
    runCompleted = true;
    return true;
}

// ---- clear and download again ----

void TFormCloudSync::redownloadProject()
{
    if (!OpenProject || !OpenProject->projectOpen || syncRunning)
        return;
    if (!platform::ui::confirm(getLangText(
            QStringLiteral("确定要删除本地项目，重新从服务器下载吗？本地项目删除后将无法恢复！"), 10672)))
        return;
    if (refuseWhileBusy(OpenProject->projectDir))
        return;
    // The server copy is checked before anything local goes.
    if (!syncfiles::isProjectId(OpenProject->cloudProjectId)
        || getTempCredentials(QStringLiteral("projectid")) != QLatin1String("0")) {
        showNetworkError(5013);
        return;
    }
    if (FormHttp->ossHeadObject(OpenProject->cloudProjectId + QStringLiteral("\\mainsrv.xml.zip")).isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("服务器上没有可下载的项目文件，本地项目保持不变！"), 0));
        return;
    }
    // Closing a tab moves the later ones down, so counting from the end keeps the remaining
    // indexes valid.
    for (int i = static_cast<int>(OpenPage->tabPageIds.size()) - 1; i >= 0; --i)
        OpenPage->closePageTab(i, QStringLiteral("noprompt"));
    const QString original = OpenProject->projectDir;
    // chopped(1) drops the trailing backslash so the suffix joins the folder name: a folder demo
    // gets a sibling demo_download. The original stays in place while the sibling is filled.
    const QString fresh = original.chopped(1) + QStringLiteral("_download\\");
    TFormFunction::deleteDir(fresh);
    platform::fs::makePath(fresh + QStringLiteral("pages"));
    platform::fs::makePath(fresh + QStringLiteral("files"));
    newProcessFile(fresh);
    // The tree is emptied in the open document and saved to the fresh folder; main.xml in the
    // original folder is not written here.
    OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView")).removeAllChildren();
    OpenProject->XMLDocument.saveToFile(fresh + QStringLiteral("main.xml"));
    // runSync works on the current projectDir, so this points the lock, the download and the load
    // at the fresh folder.
    OpenProject->projectDir = fresh;
    syncMode = QStringLiteral("download");
    freshDownload = QStringLiteral("yes");
    runSync();
    // The folders are exchanged only after a completed download. The original is renamed to its
    // _old name, the fresh one takes its place, and the old one is deleted last.
    const bool swapped = runCompleted && guarded(5023, [&] {
        const QString kept = original.chopped(1) + QStringLiteral("_old");
        TFormFunction::deleteDir(kept);
        if (!QDir().rename(platform::fs::native(original.chopped(1)), platform::fs::native(kept)))
            throw platform::EFileError(QStringLiteral("cannot move %1 aside").arg(original));
        if (!QDir().rename(platform::fs::native(fresh.chopped(1)), platform::fs::native(original.chopped(1)))) {
            // The second rename failed, so the original is moved back before the exception makes
            // the swap count as failed.
            QDir().rename(platform::fs::native(kept), platform::fs::native(original.chopped(1)));
            throw platform::EFileError(QStringLiteral("cannot move %1 in").arg(fresh));
        }
        TFormFunction::deleteDir(kept);
    });
    if (!swapped)
        TFormFunction::deleteDir(fresh);
    // Runs after success and failure alike, because projectDir still points to the fresh folder,
    // which by now has been renamed or deleted.
    OpenProject->loadProject(original, QStringLiteral("main.xml"));
}
