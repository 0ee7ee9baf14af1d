/*
 * Opens the designer's dialogs and windows on behalf of the main window. Most methods check that
 * what the dialog needs is there, then pass through runDialog, which builds the dialog, blocks
 * until it closes and destroys it. The others manage the object themselves because they set it up
 * first, read a result afterwards, expose it through a pointer or leave it open without blocking.
 */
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

namespace {

// A dialog made with these arguments, run modally until it closes.
template <class Dialog, class... Args>
void runDialog(Args&&... args)
{
    // The dialog lives on the stack, so it is gone when this returns and no result can be read
    // from it. Callers that need one create the dialog themselves.
    Dialog dialog(std::forward<Args>(args)...);
    platform::ui::execModal(&dialog);
}

} // namespace

void TFormMain::openGenerator(const QString& mode)
{
    // Stored before either dialog is constructed, so the mode is already in place while the dialog
    // runs.
    generateMode = mode;
    if (isJsFrame(QStringLiteral("html5,Jquery,Ext4.1"))) {
        centerPanels();
        runDialog<TFormCreateAllHtmlDialog>(mode, this);
        return;
    }
    runDialog<TFormCreate2>(mode, this);
}

void TFormMain::showPalettePreview()
{
    if (FormComponentPreview)
        reportingFailure([] { FormComponentPreview->showPalettePreview(); });
}

void TFormMain::showGroupComponentDialog()
{
    runDialog<TFormGroupComponent>(*this, this);
}

void TFormMain::showComponentRenameDialog()
{
    if (!ListViewComponent || !ListViewComponent->currentItem())
        return;
    runDialog<TFormComponentRename>(*this, this);
}

void TFormMain::showExportModelDialog()
{
    runDialog<TFormExportModel>(*this, this);
}

void TFormMain::importModelFrom(const QString& folder)
{
    runDialog<TFormImportModel>(*this, folder, this);
}

void TFormMain::showExportComponentDialog()
{
    runDialog<TFormExportComponent>(*this, this);
}

void TFormMain::showExportCustomDialog()
{
    runDialog<TFormExportCustom>(*this, this);
}

void TFormMain::showSaveModelDialog()
{
    runDialog<TFormSaveModel>(*this, this);
}

void TFormMain::showModelManageDialog()
{
    runDialog<TFormModelManage>(*this, this);
}

void TFormMain::showComponentManageDialog()
{
    // Not run through runDialog, because `changed` has to be read after the dialog closes. Without
    // a change the palette is left as it is; otherwise the group button is pressed and the group
    // list loaded again.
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
    // FormComment points to the dialog only while it runs. It is reset after the delete so that no
    // later test of the pointer finds a destroyed dialog.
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
    // In test mode no window is shown: the export runs directly and the dialog is deleted here,
    // since WA_DeleteOnClose is set only on the path below.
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
    // The mode is set after construction but before initLanguage and the modal run, so both can
    // rely on it.
    dialog.importMode = mode;
    dialog.initLanguage();
    platform::ui::execModal(&dialog);
}

void TFormMain::showProjectPropertyDialog()
{
    if (!projectOpen)
        return;
    runDialog<TFormProjectProperty>(this);
}

void TFormMain::showProjectSaveAsDialog()
{
    runDialog<TFormProjectSavaAs>(this);
}

void TFormMain::showStylesDialog()
{
    runDialog<TFormStyles>(this);
}

void TFormMain::N66Click()
{
    showColourSchemeManager(this);
}

void TFormMain::showTabOrderDialog()
{
    if (currentTab < 0 || !XMLDocumentPage)
        return;
    runDialog<TFormTabOrder>(this);
}
