#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

// New-page dialog, created per use and shown modally. This is its least form: the
// size fields and the create step; the template library and the terminal lists come
// with the page settings.
class TFormNewPage : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewPage(QWidget* parent = nullptr);

    QLineEdit* EditTerminal = nullptr;
    QLineEdit* EditSizeType = nullptr;
    QLineEdit* EditPageWidth = nullptr;
    QLineEdit* EditPageHeight = nullptr;
    QCheckBox* CheckBoxSrossScreen = nullptr;
    QString templateFile; // full path of the chosen template's page file; empty: a blank page

    // Fills the size fields from the project's defaults for new pages.
    void loadDefaults();
    // "创建": checks the size, stores it as the project's defaults, creates the page.
    void ButtonOkClick();
};
