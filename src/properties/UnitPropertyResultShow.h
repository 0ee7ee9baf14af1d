#pragma once
#include "properties/picker_pagetree.h"

class QGroupBox;

// Result-show picker "结果显示到": a label, multi-line text, edit box or link of the
// current page or of a page it shows. Serves the sheet; created per use.
class TFormResultShow : public TPickerPageTree {
    Q_OBJECT
public:
    explicit TFormResultShow(QWidget* parent = nullptr);

    static int openPicker();

    QGroupBox* GroupBox = nullptr;

    void FormShow();
    void fillResultTree();
    void preselectResult();
    void confirmResult();
    void ButtonOKClick() { confirmResult(); }
};
