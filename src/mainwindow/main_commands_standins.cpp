#include "mainwindow/main.h"

// Neutral stand-ins for the operations that menu and tool-bar commands call and that
// belong to canvas editing, the generators, the libraries, the project dialogs and
// the cloud client, none of which exist yet. Each does nothing; none reports
// success. Plain definitions: the real routine replaces its stand-in by deleting it
// here, so the linker never has two to choose from.

// Dialogs of the page, project and library commands (TFormSaveModel,
// TFormGroupComponent, TFormExportModel, TFormScript,
// TFormComment, TFormMutiUsers, TFormModelManage,
// TFormComponentManage, TFormPassword,
// TFormProjectSavaAs, TFormImportModel).
void TFormMain::showSaveModelDialog() {}
void TFormMain::showGroupComponentDialog() {}
void TFormMain::showExportModelDialog() {}
void TFormMain::showMutiUsersDialog() {}
void TFormMain::showModelManageDialog() {}
void TFormMain::showComponentManageDialog() {}
void TFormMain::showPasswordDialog() {}
void TFormMain::importModelFrom(const QString&) {}

// Cloud client (TFormCloudSync.redownloadProject, TFormCloudSync.manualUnlock,
// TFormHttp.openMakerSite).
void TFormMain::redownloadProject() {}
void TFormMain::manualUnlock() {}
void TFormMain::openMakerSite() {}

// Library dialogs of the import and export commands; the library dialogs' issue
// replaces them (library_dialogs.h).
#include "mainwindow/library_dialogs.h"
namespace librarydialogs {
void importComponents(TFormMain&, const QString&) {}
void importCustom(TFormMain&, const QString&) {}
void importPages(TFormMain&, const QString&) {}
void exportPage(TFormMain&) {}
} // namespace librarydialogs
