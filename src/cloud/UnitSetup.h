#pragma once
#include <QDialog>

// Options dialog (local project folder, sync on close); created per use.
class TFormSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetup(QWidget* parent = nullptr);
};
