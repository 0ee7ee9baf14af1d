#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "项目另存为": the open project copied into a new project folder under a new name,
// registered with the service when someone is logged in, and opened; created per use.
class TFormProjectSavaAs : public QDialog {
    Q_OBJECT
public:
    explicit TFormProjectSavaAs(QWidget* parent = nullptr);

    QLabel* LabelName = nullptr;
    QLineEdit* EditProjectFile = nullptr; // the new name
    QLabel* LabelMessage = nullptr;       // shown while the copy is made
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void initLanguage();
    void saveAs();

protected:
    void showEvent(QShowEvent* event) override;
};
