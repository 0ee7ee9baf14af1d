#pragma once
#include <QDialog>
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
    // Temporary object-store credentials for the open project ("projectid"); "0" when
    // granted, else the service's code, empty without reply.
    QString getTempCredentials(const QString& kind);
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
};

extern TFormCloudSync* FormCloudSync;
