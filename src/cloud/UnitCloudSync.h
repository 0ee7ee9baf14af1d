#pragma once
#include <QDateTime>
#include <QDialog>
#include <QMutex>
#include <QHash>
#include <QString>

// Cloud sync window; created once at start-up, reached through FormCloudSync.
class TFormCloudSync : public QDialog {
    Q_OBJECT
public:
    explicit TFormCloudSync(QWidget* parent = nullptr);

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
    // The run itself is not connected yet.
    void runSync() {}

    // ---- page stamps and the project journal (UnitCloudSync_journal.cpp) ----
    // Sets `update` and `user` of the project file's entries of that page id (or, with
    // "all", of the open pages marked modified), saves and reloads the project file.
    void markPagesUpdated(const QString& pageId);
    // Config.ini [System] "syncCloserProject"; "0" = synchronise when the project closes.
    QString readSyncOnClose();
    // Whether the open project differs from its last synchronised state; the sync is
    // not connected yet, so never.
    bool hasLocalChanges() { return false; }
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

private:
    mutable QMutex m_credentialLock;
    StoreCredentials m_credentials;
};

extern TFormCloudSync* FormCloudSync;
