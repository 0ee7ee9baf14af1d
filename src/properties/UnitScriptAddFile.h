#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFormScript;

// Add-file dialog ("增加文件") of the page code editor: a script or style file of the project's
// "files" folder and its type become a row of the editor's uses list, stored at once.
class TFormScriptAddFile : public QDialog {
    Q_OBJECT
public:
    TFormScriptAddFile(TFormScript* script, QWidget* parent = nullptr);
    int showModal();

    void setUiTexts();
    void chooseUsesFile(); // "..."
    void addUsesFile();    // "确定"

    QLabel* LabelFile = nullptr;
    QLineEdit* EditImage = nullptr;
    QToolButton* SpeedButtonFile = nullptr;
    QToolButton* SpeedButtonFree = nullptr;
    QLabel* LabelType = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    TFormScript* m_script;
};
