#pragma once
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TFormPropertyMutitext;

// HTML source editor ("源码") of the rich-text editor; created once at start-up, reached through
// FormPropertyMutitextHtml. It edits the rich-text editor's block as source and hands the result
// back to that editor only; nothing reaches the page until the rich-text editor's OK.
class TFormPropertyMutitextHtml : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyMutitextHtml(QWidget* parent = nullptr);

    void setUiTexts();
    // Fills the memo from the rich-text editor, then shows the dialog modally.
    int showModal();
    void FormShow();
    void ButtonOkClick();
    void applyWordWrap();

    TFormPropertyMutitext* richText = nullptr; // the editor being served, set by its "源码"
    QPlainTextEdit* Memo = nullptr;
    QCheckBox* CheckBoxWordWrap = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

extern TFormPropertyMutitextHtml* FormPropertyMutitextHtml;
