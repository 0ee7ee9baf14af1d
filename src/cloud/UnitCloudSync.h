#pragma once
#include <QDateTime>
#include <QDialog>
#include <QMutex>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
namespace platform {
class ProjectLock;
class XmlDocument;
}

// Cloud sync window; created once at start-up, reached through FormCloudSync.
class TFormCloudSync : public QDialog {
    Q_OBJECT
public:
    explicit TFormCloudSync(QWidget* parent = nullptr);
    ~TFormCloudSync() override;
    void initLanguage();

    bool syncRunning = false; // from the start to the end of a sync or download run
    QString syncMode;         // "sync" or "download", set before runSync
    QString freshDownload;    // "yes" while a project is downloaded the first time
    bool cancelRequested = false; // the user cancelled the run
    // ---- temporary object-store credentials (UnitCloudSync_credentials.cpp) ----
    // Credentials for the open project ("projectid") or the program's own objects
    // (empty): "0" when held, else the service's code, "-1" without reply. Reused for
    // 30 minutes for the same scope and project.
    QString getTempCredentials(const QString& kind);
    // Forgets the credentials (logout, a new login).
    void clearCredentials();
    struct StoreCredentials {
        QString serverTime, accessKeyId, accessKeySecret, securityToken;
        QDateTime fetchedUtc;
        QString scopeKey; // scope and project id they were issued for
    };
    // A copy taken under the lock, for the store requests of any thread.
    StoreCredentials credentials() const;
    // The run stamp and its milliseconds, written as metadata on every upload.
    QString runStamp, runMillis;
    // ---- the run (UnitCloudSync.cpp) ----
    // One exchange with the object store in `syncMode` ("sync" or "download"), a fresh
    // download when `freshDownload` is "yes"; `runCompleted` tells whether it reached its end.
    void runSync();
    // "删除本地重新下载": checks the server, downloads into a fresh folder, swaps it in.
    void redownloadProject();
    // Whether a run holds that project folder (this process or another instance).
    bool projectBusy(const QString& projectDir) const;
    // The message for a project another run holds; true when it was shown.
    bool refuseWhileBusy(const QString& projectDir);

    QLabel* LabelMessage = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonCancel = nullptr;

    bool lockHeld = false, serverChanged = false;
    bool runCompleted = false; // the last run reached its final step
    bool allowProjectChange = false; // the run itself closes or opens the project
    QString scratchDir, runMaxid, mainVersion;
    int retryLimit = 6;
    // Change lists of a run (names, with their parallel versions and stamps).
    QStringList localChangedPages, localChangedPageVersions, localChangedNotes, localChangedNoteVersions,
        localDeletedPages, localChangedFiles, localChangedFileVersions, localChangedFileStamps, localNewFiles,
        localNewFileStamps, localDeletedFiles, localTreeChanges, serverChangedPages, serverChangedPageVersions,
        serverNewPages, serverChangedNotes, serverChangedNoteVersions, serverDeletedPages, serverChangedFiles,
        serverChangedFileVersions, serverChangedFileStamps, serverDeletedFiles, serverTreeChanges, treeConflicts,
        journalNewPageIds, journalDeletedPageIds;
    // Conflicts put before the user, with their kinds.
    QStringList pageConflicts, pageConflictKinds, fileConflicts, fileConflictKinds;
    QString conflictParentId;
    // The five lines of the info object as the run read them.
    QString infoDeletedBy, infoLockUser, infoProjectName, infoLine4, infoPageCount;

    static QString nextVersion(const QString& version);
    static QString prunedVersion(const QString& version);
    static QString versionSuffix(const QString& version);
    static QString noteFileName(const QString& pageFile);
    bool isModifiedOpenPage(const QString& pageId);
    bool hasLocalChangeLists() const;
    void showStatus(const QString& text);
    void requestCancel() { cancelRequested = true; }
    bool isCancelled();
    // Asked while a store request of a run is under way: the window's messages are
    // processed, and a Cancel pressed meanwhile ends the request, except while the
    // button is disabled (the steps that must finish once begun).
    bool cancelledMidRequest();
    // "网络连接错误！" with the site number; nothing when the user cancelled the run the
    // failed request belonged to (Cancel ends a request under way).
    void showNetworkError(int site);
    void setProgress(int value);
    void clearRunLists();

    // ---- journal, lock, comparison, conflicts, merge, transfers ----
    void readProcessLists();
    void cleanJournal();
    QString fetchInfo();
    QString lockProject();
    QString unlockProject();
    void manualUnlock();
    void collectLocalChanges();
    void collectServerChanges();
    void resolveConflicts();
    void dropSameChanges();
    // "保留本地" of a tree conflict: the server's order of that parent is not taken, nor
    // the server's other place of a page this side moved into or out of it.
    void keepLocalTree(const QString& parentId);
    QSet<QString> keptLocalPlaces; // page ids whose parent stays as it is here
    // False when a downloaded object cannot be unpacked: nothing of the project changed.
    bool mergeServerChanges();
    bool applyServerFiles();
    bool unzipDownloadedObjects();
    void buildFirstMainFile();
    void buildNewMainFile();
    void zipChangedObjects();
    void writeUserMainFile();
    QString uploadAllObjects();
    QString uploadChangedObjects();
    QString downloadChangedObjects();
    QString uploadMainFiles();
    QString uploadMainAndPrune();
    void finishFirstUpload();
    void finishSync();
    void recordLastCopy();
    // "mainsrvLast.xml", or an empty copy when the folder never completed a sync.
    QString lastCopyFile() const;
    void listAllObjects();
    QString downloadAllObjects();
    QString downloadUserMainFile();
    QString shiftUserPageIds();
    void shiftNewPages(int shift, int lastSynced, int current);
    // Whether the server main file still carries the stamp this run compared.
    bool serverMainUnchanged();

    // ---- page stamps and the project journal (UnitCloudSync_journal.cpp) ----
    // Sets `update` and `user` of the project file's entries of that page id (or, with
    // "all", of the open pages marked modified), saves and reloads the project file.
    void markPagesUpdated(const QString& pageId);
    // Config.ini [System] "syncCloserProject"; "0" = synchronise when the project closes.
    QString readSyncOnClose();
    // Whether the open project differs from its last synchronised state.
    bool hasLocalChanges();
    // Writes the empty journal "process.xml" into the project folder (trailing "\").
    static void newProcessFile(const QString& projectDir);

    // ---- page-id renumbering (UnitCloudSync_pageids.cpp) ----
    // When any page id of the open project exceeds 10000, renumbers the pages 1 to N
    // in tree order: references in the page documents, the tree entries, the page
    // files and notes; then rebuilds the page tree. Raises on failure.
    void compactPageIds();
    // Rewrites the references to the mapped page ids inside one page document of the
    // open project ("pages\" + file); old id text -> new id text.
    void rewritePageLinks(const QString& pageFile, const QHash<QString, QString>& mapping);

    // Counts object requests of runs; tests stop a run at a chosen request.
    int objectRequests = 0;

private:
    static bool differsFromLastSync(const QString& projectDir);
    void endRun();
    bool runSteps();
    bool exchange(const QString& fetched);
    bool firstUpload();
    // After the objects went up: the main files and the write-back, unless the server
    // copy changed meanwhile; false when the run ends on the way.
    bool commitUpload(const QString& uploaded, bool first);
    bool completed();
    bool freshDownloadSteps(const QString& fetched);
    QString transfer(bool upload, int total, int doneBefore, bool withSuffix);
    int m_transferDone = 0; // objects moved so far by this run's transfers
    QString comparedServerStamp; // the server main file's stamp this run compared
    std::unique_ptr<platform::ProjectLock> m_projectLock;
    mutable QMutex m_credentialLock;
    StoreCredentials m_credentials;
};

extern TFormCloudSync* FormCloudSync;
