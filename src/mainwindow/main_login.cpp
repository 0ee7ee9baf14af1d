#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitLogin.h"
#include "cloud/UnitMutiUsers.h"
#include "cloud/UnitPassword.h"
#include "cloud/UnitRegister.h"
#include "cloud/UnitThreads.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/main.h"
#include "platform/ini.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QTimer>

// The main window's timers, the login and sign-up dialogs, logout and the sync command.

namespace {
const QString kSystemSection = QStringLiteral("System");
} // namespace

void TFormMain::TimerAutoLoginTimer()
{
    TimerAutoLogin->setInterval(1800000);
    // The test account (a setting; empty = none) is never logged in automatically.
    const QString testAccount = TFormHttp::setting(QStringLiteral("testAccount"));
    if ((!testAccount.isEmpty() && loginUser == testAccount) || loginUser.isEmpty() || loginToken.isEmpty())
        return;
    const QString lastLogin = platform::TIniFile(configFile).ReadString(kSystemSection, QStringLiteral("updateInfo"), QString());
    if (lastLogin != QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) && FormHttp) {
        TThreadAutoLogin::start();
        FormHttp->refreshHomeToken();
    }
}

void TFormMain::TimerShowPreviewTimer()
{
    if (FormGroup)
        FormGroup->showPreview();
}

// ---- login and sync ----

int TFormMain::showLoginDialog()
{
    TFormLogin dialog(this);
    if (serverUrl.isEmpty()) {
        // Said at once, rather than as a network error after the user typed a password.
        auto* note = new QLabel(QStringLiteral("未配置服务地址，无法登录。"), &dialog);
        note->setObjectName(QStringLiteral("LabelNoService"));
        note->setStyleSheet(QStringLiteral("color:red"));
        note->setGeometry(40, 98, 300, 22);
    }
    return platform::ui::execModal(&dialog);
}

int TFormMain::showRegisterDialog()
{
    registerMode.clear();
    TFormRegister dialog(this);
    return platform::ui::execModal(&dialog);
}

void TFormMain::logout()
{
    if (projectOpen)
        closeProject();
    offline = QStringLiteral("1");
    passwordDigest.clear();
    // Logged out means the credential is gone here too, not only from the file:
    // otherwise the automatic login and the sync commands would go on using it.
    loginToken.clear();
    if (FormCloudSync)
        FormCloudSync->clearCredentials();
    silently(false, [&] {
        TFormHttp::writeCredentialFile(loginUser + QLatin1Char('?'));
        TFormHttp::writeHomeToken(QString(), QString());
        return true;
    });
    if (NLogin)
        NLogin->setText(getLangText(QStringLiteral("登录"), 10610));
    setStatusText(0, getLangText(QStringLiteral("未登录"), 10618));
    showLoginDialog();
}

void TFormMain::startCloudSync(const QString& mode)
{
    if (loginUser.isEmpty() || loginToken.isEmpty()) {
        if (FormHttp)
            FormHttp->showLogin();
        return;
    }
    if (!FormCloudSync)
        return;
    if (FormCloudSync->syncRunning) {
        FormCloudSync->show();
        return;
    }
    saveAll();
    if (projectOpen)
        saveProjectFile();
    FormCloudSync->syncMode = mode;
    FormCloudSync->runSync(); // shows and hides the sync window itself
}

void TFormMain::redownloadProject()
{
    if (FormCloudSync)
        FormCloudSync->redownloadProject();
}

void TFormMain::manualUnlock()
{
    if (FormCloudSync && projectOpen)
        FormCloudSync->manualUnlock();
}

void TFormMain::openMakerSite()
{
    if (FormHttp)
        FormHttp->openMakerSite();
}

void TFormMain::showMutiUsersDialog()
{
    TFormMutiUsers dialog(this);
    platform::ui::execModal(&dialog);
}

void TFormMain::showPasswordDialog()
{
    TFormPassword dialog(this);
    platform::ui::execModal(&dialog);
}
