#pragma once
#include "properties/picker_pagetree.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

// Link picker "链接": a page, an anchor, a web address, nothing or the previous page;
// for the frame holders ("指向") a page, a web address or nothing. Created per use.
class TFormPropertyLink : public TPickerPageTree {
    Q_OBJECT
public:
    explicit TFormPropertyLink(QWidget* parent = nullptr);

    // Creates the picker for the caller, shows it modally and frees it.
    static int openPicker(const QString& callerName, QWidget* callerForm = nullptr);

    QGroupBox* GroupBoxEdit = nullptr;
    QCheckBox* CheckBoxUrl = nullptr;
    QLineEdit* EditUrl = nullptr;
    QCheckBox* CheckBoxLink = nullptr;
    QCheckBox* CheckBoxBack = nullptr;

    void FormShow();
    void buildLinkTree();
    void preselectLink();
    void confirmLink();
    void ButtonOKClick() { confirmLink(); }
    void TreeViewClick();

private:
    bool isFrameCaller() const;
    void setUrlEnabled(bool on);
    void boxToggled(QCheckBox* box, bool ticked);
};
