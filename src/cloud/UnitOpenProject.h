#pragma once
#include <QDialog>

// Open-project dialog and project manager; created per use. Its reopen routine uses
// no dialog instance and is called at start-up.
class TFormOpenProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormOpenProject(QWidget* parent = nullptr);

    // Opens the last entry of the local cloud-project list; not connected yet.
    static void reopenLastProject();
};
