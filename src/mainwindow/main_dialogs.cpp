#include "generator/UnitCreateAllHtmlDialog.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "libraries/UnitComponentPreview.h"
#include "libraries/UnitGroupComponent.h"
#include "libraries/UnitModelPackage.h"
#include "libraries/UnitSaveModel.h"
#include "libraries/library_manager.h"
#include "libraries/library_shared.h"
#include "mainwindow/main.h"
#include "platform/ui.h"
#include "properties/UnitScript.h"
#include "settings/UnitComment.h"
#include "settings/UnitExportProject.h"
#include "settings/UnitImportProject.h"
#include "settings/UnitProjectProperty.h"
#include "settings/UnitProjectSavaAs.h"
#include "settings/UnitStyle.h"
#include "settings/UnitStyleSet.h"
#include "settings/UnitTabOrder.h"
#include "utilities/guarded.h"
#include <QToolButton>
#include <memory>

// The dialogs the menus open, each a window of its own folder.

void TFormMain::openGenerator(const QString& mode)
{
    generateMode = mode;
    if (isJsFrame(QStringLiteral("html5,Jquery,Ext4.1"))) {
        centerPanels();
        TFormCreateAllHtmlDialog dialog(mode, this);
        platform::ui::execModal(&dialog);
        return;
    }
    TFormCreate2 dialog(mode, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showPalettePreview()
{
    if (FormComponentPreview)
        reportingFailure([] { FormComponentPreview->showPalettePreview(); });
}

void TFormMain::showGroupComponentDialog()
{
    TFormGroupComponent dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showComponentRenameDialog()
{
    if (!ListViewComponent || !ListViewComponent->currentItem())
        return;
    TFormComponentRename dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showExportModelDialog()
{
    TFormExportModel dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::importModelFrom(const QString& folder)
{
    TFormImportModel dialog(*this, folder, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showExportComponentDialog()
{
    TFormExportComponent dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showExportCustomDialog()
{
    TFormExportCustom dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showSaveModelDialog()
{
    TFormSaveModel dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showModelManageDialog()
{
    TFormModelManage dialog(*this, this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showComponentManageDialog()
{
    TFormComponentManage dialog(*this, this);
    platform::ui::execModal(&dialog);
    if (!dialog.changed)
        return;
    if (SpeedButtonGroup)
        SpeedButtonGroup->setChecked(true);
    guarded(145, [&] { loadGroupList(); });
}

void TFormMain::showScriptDialog()
{
    if (tabPageIds.isEmpty())
        return;
    const auto form = std::make_unique<TFormScript>(this);
    form->showModal();
}

void TFormMain::showCommentDialog()
{
    FormComment = new TFormComment(this);
    platform::ui::execModal(FormComment);
    delete FormComment;
    FormComment = nullptr;
}

void TFormMain::showExportProjectWindow()
{
    if (!projectOpen)
        return;
    auto* dialog = new TFormExportProject(this);
    if (platform::ui::testMode()) {
        dialog->exportProject();
        delete dialog;
        return;
    }
    // Not modal: the window goes when the export closes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->exportProject();
}

void TFormMain::showImportProjectDialog(const QString& mode)
{
    TFormImportProject dialog(this);
    dialog.importMode = mode;
    dialog.initLanguage();
    platform::ui::execModal(&dialog);
}

void TFormMain::showProjectPropertyDialog()
{
    if (!projectOpen)
        return;
    TFormProjectProperty dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showProjectSaveAsDialog()
{
    TFormProjectSavaAs dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showStylesDialog()
{
    TFormStyles dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::N66Click()
{
    showColourSchemeManager(this);
}

void TFormMain::showTabOrderDialog()
{
    if (currentTab < 0 || !XMLDocumentPage)
        return;
    TFormTabOrder dialog(this);
    platform::ui::execModal(&dialog);
}
