#pragma once
#include "generator/UnitCreateAllHtmlDialog.h"
#include <QString>

class QCheckBox;
class QFrame;

// Generate dialog of the Bootstrap and Mobile_Html5_MUI projects, created per use: the html5
// dialog's controls and handlers in this dialog's own arrangement (a check-label panel, a
// bottom panel with the options and a right-hand button panel), two hidden flags kept in
// main.xml, and the Bootstrap/MUI run.
class TFormCreate2 : public TFormCreateAllHtmlDialog {
    Q_OBJECT
public:
    explicit TFormCreate2(const QString& mode, QWidget* parent = nullptr);

    QFrame* PanelCheck = nullptr; // holds LabelCheck
    QFrame* Panel2 = nullptr;     // bottom: options, browser, Panel3
    QFrame* Panel3 = nullptr;     // right of Panel2: OK and Cancel
    QCheckBox* CheckBoxAndroid = nullptr;
    QCheckBox* CheckBoxIphone = nullptr;

    void CheckBoxAndroidClick();
    void CheckBoxIphoneClick();

    // The shared name-list test; uses nothing of the form.
    static bool nameInList(const QString& name, const QString& list);

protected:
    std::unique_ptr<sitegen::SiteRun> makeRun(const sitegen::SiteRun::Options& options,
                                              const sitegen::SiteRun::Callbacks& callbacks) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrangeControls();
};
