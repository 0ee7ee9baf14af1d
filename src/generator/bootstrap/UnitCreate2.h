#pragma once
#include "generator/UnitCreateAllHtmlDialog.h"
#include <QString>

class QCheckBox;

// Generate dialog of the Bootstrap and Mobile_Html5_MUI projects, created per use: the html5
// dialog's controls and handlers, two hidden flags kept in main.xml, and the Bootstrap/MUI run.
class TFormCreate2 : public TFormCreateAllHtmlDialog {
    Q_OBJECT
public:
    explicit TFormCreate2(const QString& mode, QWidget* parent = nullptr);

    QCheckBox* CheckBoxAndroid = nullptr;
    QCheckBox* CheckBoxIphone = nullptr;

    void CheckBoxAndroidClick();
    void CheckBoxIphoneClick();

    // The shared name-list test; uses nothing of the form.
    static bool nameInList(const QString& name, const QString& list);

protected:
    std::unique_ptr<sitegen::SiteRun> makeRun(const sitegen::SiteRun::Options& options,
                                              const sitegen::SiteRun::Callbacks& callbacks) override;
};
