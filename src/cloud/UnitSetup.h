#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "选项": the local folder of the projects and whether a project is synchronised when
// it is closed; created per use.
class TFormSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetup(QWidget* parent = nullptr);

    QLabel* LabelFolder = nullptr;
    QLineEdit* EditFolder = nullptr; // read-only; set through "..."
    QToolButton* SpeedButtonFolder = nullptr;
    QLabel* LabelSyncType = nullptr;
    QCheckBox* CheckBoxSyncType1 = nullptr; // checked: synchronise on close
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void initLanguage();
    void SpeedButtonFolderClick();
    void ButtonOkClick();
};
