/*
 * Runs the project, saving, account and help commands of the main window. Several set a mode or
 * clear a result flag on the form before they open a modal dialog, and some read the flag when it
 * returns to choose the next step. Import and save-as end in one shared offer to sync, while the
 * member, password and redownload commands need a login.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/UnitRegister.h"
#include "cloud/UnitSetup.h"
#include "mainwindow/UnitAbout.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "settings/UnitNewProject.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"

// The main-window commands that decide something themselves; the thin ones call
// their operation straight from the menu table (main_menu.cpp).

namespace {

// Both the user and the token must be present; one alone counts as logged out.
bool loggedIn(const TFormMain& m) { return !m.loginUser.isEmpty() && !m.loginToken.isEmpty(); }

void showLogin()
{
    if (FormHttp)
        FormHttp->showLogin();
}

} // namespace

// ---- projects ----

void TFormMain::newProject()
{
    if (projectOpen)
        closeProject();
    // A flag left true by an earlier project would lead to openAddPage even when this dialog is
    // cancelled.
    projectCreated = false;
    TFormNewProject dialog(this);
    platform::ui::execModal(&dialog);
    if (projectCreated)
        openAddPage(); // a new project gets its first page at once
}

void TFormMain::importProject(const QString& mode)
{
    localProjectCreated = false;
    // Asked before closeProject, so a refusal leaves the open project as it is.
    if (FormCloudSync && FormCloudSync->refuseWhileBusy(projectDir))
        return;
    closeProject();
    showImportProjectDialog(mode);
    offerSyncOfNewProject();
}

void TFormMain::projectSaveAs()
{
    localProjectCreated = false;
    if (FormCloudSync && FormCloudSync->refuseWhileBusy(projectDir))
        return;
    showProjectSaveAsDialog();
    offerSyncOfNewProject();
}

void TFormMain::offerSyncOfNewProject()
{
    // Nobody to sync for without a login.
    if (!localProjectCreated || !loggedIn(*this))
        return;
    if (!platform::ui::confirm(getLangText(QStringLiteral("操作完成，是否同步到服务器！"), 10698)))
        return;
    // Tested after the question, so that what counts is the state when the sync would start, not
    // when the question was put.
    if (!FormCloudSync || FormCloudSync->syncRunning)
        return;
    FormCloudSync->syncMode = QStringLiteral("sync");
    FormCloudSync->runSync(); // shows and hides its window itself
}

void TFormMain::NOpenProjectClick()
{
    // NProjectManageClick leaves its mode in this field; without clearing it, a plain opening
    // would still carry that mode.
    openProjectMode.clear();
    TFormOpenProject dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::NCloseProjectClick()
{
    if (projectOpen)
        closeProject();
}

void TFormMain::NProjectManageClick()
{
    if (projectOpen)
        closeProject();
    openProjectMode = QStringLiteral("projectMnager");
    TFormOpenProject dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::NQuitClick()
{
    if (projectOpen)
        closeProject();
    close();
}

// ---- saving ----

void TFormMain::saveCurrentPage()
{
    guarded(69, [&] {
        if (currentTab < 0 || currentTab >= tabPageIds.size())
            return;
        if (FormCloudSync)
            FormCloudSync->markPagesUpdated(tabPageIds[currentTab]);
        // Centring reorders panels in the page document, so it must come before the save. Each
        // panel it moves also marks the page modified and saves with "No Redo", which is why the
        // "redo" save and markSaved come after it.
        centerPanels();
        savePage(QStringLiteral("redo"));
        markSaved(currentTab);
        if (FormMain2)
            FormMain2->checkPage();
    });
}

// ---- sync, members, password ----

void TFormMain::NClearProjectClick()
{
    // After showLogin the command simply ends; it does not resume by itself once the login
    // succeeds.
    if (loggedIn(*this))
        redownloadProject();
    else
        showLogin();
}

void TFormMain::NMutiUserClick()
{
    if (loggedIn(*this))
        showMutiUsersDialog();
    else
        showLogin();
}

void TFormMain::NPasswordClick()
{
    if (loggedIn(*this))
        showPasswordDialog();
    else
        showLogin();
}

void TFormMain::NSetupClick()
{
    TFormSetup dialog(this);
    platform::ui::execModal(&dialog);
}

// ---- help and login ----

void TFormMain::openHelp()
{
    platform::shell::openPath(appPath + QStringLiteral("help\\help.html"));
}

void TFormMain::openExamples()
{
    guarded(65, [&] { platform::shell::openPath(appPath + QStringLiteral("example\\exampleIndex.html")); });
}

void TFormMain::NRegistClick()
{
    if (projectOpen)
        closeProject();
    // Set anew for each dialog, so that a value from an earlier registration does not carry over.
    registerMode = QStringLiteral("cancel");
    TFormRegister dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::NUpdateClick()
{
    if (!FormHttp)
        return;
    FormHttp->serviceAutoLogin(QStringLiteral("checkupdate"));
    FormHttp->promptUpdate(QStringLiteral("prompt"));
}

void TFormMain::NAboutClick()
{
    TFormAbout dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::NLoginClick()
{
    // offline is text: "0" leads to the logout question, and anything else, an empty string
    // included, opens the login dialog.
    if (offline != QLatin1String("0")) {
        showLoginDialog();
        return;
    }
    if (platform::ui::confirm(getLangText(QStringLiteral("确定要退出登录吗？"), 10724)))
        logout();
}
