#include "mainwindow/main.h"

// Neutral stand-ins for the operations that menu and tool-bar commands call and that
// belong to canvas editing, the generators, the libraries, the project dialogs and
// the cloud client, none of which exist yet. Each does nothing; none reports
// success. They are weak: the real routine, wherever it is defined, replaces its
// stand-in, which is then to be deleted here.

#define TARVIK_STANDIN __attribute__((weak))

// Canvas editing.
TARVIK_STANDIN void TFormMain::undoPage() {}
TARVIK_STANDIN void TFormMain::redoPage() {}
TARVIK_STANDIN void TFormMain::cutComponents() {}
TARVIK_STANDIN void TFormMain::copyComponents() {}
TARVIK_STANDIN void TFormMain::pasteComponents(int, int, int) {}
TARVIK_STANDIN void TFormMain::deleteComponents() {}
TARVIK_STANDIN void TFormMain::selectAll() {}
TARVIK_STANDIN void TFormMain::importPage() {}
TARVIK_STANDIN void TFormMain::showExportPage() {}
TARVIK_STANDIN void TFormMain::refreshPage() {}
TARVIK_STANDIN void TFormMain::moveChangeMo() {}
TARVIK_STANDIN void TFormMain::selectParent() {}
TARVIK_STANDIN void TFormMain::selectChildren() {}
TARVIK_STANDIN void TFormMain::alignLeft() {}
TARVIK_STANDIN void TFormMain::alignRight() {}
TARVIK_STANDIN void TFormMain::alignTop() {}
TARVIK_STANDIN void TFormMain::alignBottom() {}
TARVIK_STANDIN void TFormMain::sameHeight() {}
TARVIK_STANDIN void TFormMain::sameWidth() {}
TARVIK_STANDIN void TFormMain::spaceHorizontally() {}
TARVIK_STANDIN void TFormMain::spaceVertically() {}

// Generators.
TARVIK_STANDIN void TFormMain::openIndexPage() {}

// Dialogs of the page, project and library commands (TFormTabOrder, TFormSaveModel,
// TFormGroupComponent, TFormExportModel, TFormExportProject, TFormScript,
// TFormComment, TFormProjectProperty, TFormMutiUsers, TFormModelManage,
// TFormComponentManage, TFormStyles, TFormPassword, TFormImportProject,
// TFormProjectSavaAs, TFormImportModel).
TARVIK_STANDIN void TFormMain::showTabOrderDialog() {}
TARVIK_STANDIN void TFormMain::showSaveModelDialog() {}
TARVIK_STANDIN void TFormMain::showGroupComponentDialog() {}
TARVIK_STANDIN void TFormMain::showExportModelDialog() {}
TARVIK_STANDIN void TFormMain::showExportProjectWindow() {}
TARVIK_STANDIN void TFormMain::showScriptDialog() {}
TARVIK_STANDIN void TFormMain::showCommentDialog() {}
TARVIK_STANDIN void TFormMain::showProjectPropertyDialog() {}
TARVIK_STANDIN void TFormMain::showMutiUsersDialog() {}
TARVIK_STANDIN void TFormMain::showModelManageDialog() {}
TARVIK_STANDIN void TFormMain::showComponentManageDialog() {}
TARVIK_STANDIN void TFormMain::showStylesDialog() {}
TARVIK_STANDIN void TFormMain::showPasswordDialog() {}
// Leaves localProjectCreated false: nothing was imported or saved.
TARVIK_STANDIN void TFormMain::showImportProjectDialog(const QString&) {}
TARVIK_STANDIN void TFormMain::showProjectSaveAsDialog() {}
TARVIK_STANDIN void TFormMain::importModelFrom(const QString&) {}

// Cloud client (TFormCloudSync.redownloadProject, TFormCloudSync.manualUnlock,
// TFormHttp.openMakerSite).
TARVIK_STANDIN void TFormMain::redownloadProject() {}
TARVIK_STANDIN void TFormMain::manualUnlock() {}
TARVIK_STANDIN void TFormMain::openMakerSite() {}
