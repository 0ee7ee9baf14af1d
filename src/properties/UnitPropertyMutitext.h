#pragma once
#include <QDialog>

// Rich-text editor ("格式文本"), created per use and shown modally; with the main
// window's editMode "pageNote" it edits the current page's requirement note. The
// editor itself comes with the property editors.
class TFormPropertyMutitext : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyMutitext(QWidget* parent = nullptr);
};
