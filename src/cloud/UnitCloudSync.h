#pragma once
#include <QDialog>

// Cloud sync window; created once at start-up, reached through FormCloudSync.
class TFormCloudSync : public QDialog {
    Q_OBJECT
public:
    explicit TFormCloudSync(QWidget* parent = nullptr);
};

extern TFormCloudSync* FormCloudSync;
