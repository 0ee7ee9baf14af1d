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
};

extern TFormCloudSync* FormCloudSync;
