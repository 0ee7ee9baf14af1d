#pragma once
#include "properties/picker_pagetree.h"

class QGroupBox;
class QRadioButton;

// Target picker "目标": a browsing-context keyword, or an iframe, web view or frame-set
// region of a page. One instance for the whole run, created at start-up and reached
// through FormPropertyTarget; closing only hides it.
class TFormPropertyTarget : public TPickerPageTree {
    Q_OBJECT
public:
    explicit TFormPropertyTarget(QWidget* parent = nullptr);

    // Sets the caller and shows the start-up instance modally.
    static int openPicker(const QString& callerName, QWidget* callerForm = nullptr);

    QRadioButton* RadioButtonSelf = nullptr;
    QRadioButton* RadioButtonBlank = nullptr;
    QRadioButton* RadioButtonParent = nullptr;
    QRadioButton* RadioButtonTop = nullptr;
    QRadioButton* RadioButtonFrame = nullptr;
    QGroupBox* GroupBox = nullptr;

    void FormShow();
    void buildTargetTree();
    void preselectTarget();
    void confirmTarget();
    void ButtonOKClick() { confirmTarget(); }

private:
    QRadioButton* keywordButton(const QString& keyword) const;
    void choiceClicked();
};

extern TFormPropertyTarget* FormPropertyTarget;
