#pragma once
#include <QDialog>
#include <QString>

// Cloud sync window; created once at start-up, reached through FormCloudSync.
class TFormCloudSync : public QDialog {
    Q_OBJECT
public:
    explicit TFormCloudSync(QWidget* parent = nullptr);

    bool syncRunning = false; // from the start to the end of a sync or download run
    QString syncMode;         // "sync" or "download", set before runSync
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
};

extern TFormCloudSync* FormCloudSync;
