#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "项目属性": the open project's name, colour style, Ext version and the file names
// of the generated site's style sheet and index page.
class TFormProjectProperty : public QDialog {
    Q_OBJECT
public:
    explicit TFormProjectProperty(QWidget* parent = nullptr);

    QString oldName; // the name when the dialog opened
    QLineEdit* EditProjectId = nullptr;
    QLineEdit* EditProjectName = nullptr;
    QLineEdit* EditColorStyle = nullptr;
    QToolButton* SpeedButtonColorStyle = nullptr;
    QLineEdit* EditFrame = nullptr;
    QComboBox* ComboBoxFrameVersion = nullptr;
    QLineEdit* EditPageNum = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* EditConfigCss = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* EditIndexAllFileName = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QLineEdit* EditCache = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QLineEdit* EditTarvikCss = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void initLanguage();
    void SpeedButtonColorStyleClick();
    void ButtonOpenClick();
    // Counts the pages that hold at least one component and shows the result.
    void Button1Click();
    void ButtonOkClick();
};

// The colour scheme picker in its project-properties mode: preselects `colorStyle`
// and, on OK, puts the chosen name there. False when nothing was chosen.
bool pickProjectColorStyle(QWidget* parent, QString& colorStyle);
