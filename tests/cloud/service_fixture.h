/*
 * Gives the cloud tests a main window that talks to a loopback service and has alice's login
 * ready. Set-up builds the window, starts the service, writes its address to the configuration and
 * puts the same credential into the file and into memory; tear-down drops the service first. Tests
 * script replies through service and read back its requests and the recorded messages.
 */
#pragma once
#include "cloud/UnitHttp.h"
#include "cloud/UnitLogin.h"
#include "cloud/UnitThreads.h"
#include "mainwindow/projects_fixture.h"
#include "platform/ini.h"
#include "support/loopback.h"
#include "utilities/UnitFunction.h"
#include <QApplication>
#include <QLineEdit>

// Contains non-ASCII characters, so its digest depends on how the text is encoded.
inline const QString kPassword = QStringLiteral("s3cret-密码");

// The designer headless with the loopback service configured and alice's login stored.
class ServiceTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Waiting before the service is configured keeps start-up work from overlapping with the
        // new settings.
        cloudthreads::waitAll(); // the first-start report of the fresh program folder
        service = std::make_unique<testsupport::LoopbackService>();
        service->configure(w->configFile);
        // The credential is tied to this installation's client id as well as to the password.
        credential = makeLoginToken(TFormFunction::getClientId(), getMd5(kPassword));
        TFormHttp::writeCredentialFile(QStringLiteral("alice?") + credential);
        w->loginToken = credential;
        platform::ui::clearRecords();
    }
    void TearDown() override
    {
        service.reset();
        ProjectTest::TearDown();
    }
    // Empty when nothing was sent, since last() needs a non-empty list.
    QByteArray lastTarget() const { return service->requests().isEmpty() ? QByteArray() : service->requests().last().target; }
    QStringList messages() const
    {
        QStringList out;
        for (const platform::ui::Record& r : platform::ui::records())
            if (r.kind == QLatin1String("message"))
                out << r.text;
        return out;
    }
    // The next login dialog is shown, read and cancelled: the user name it offers and
    // whether the password has the focus.
    struct ShownLogin {
        QString user;
        bool passwordFocused = false;
    };
    // The handler keeps a reference, so shown must outlive the dialog.
    static void queueLoginDialog(ShownLogin& shown)
    {
        platform::ui::queueModal([&shown](QDialog* d) {
            auto* login = qobject_cast<TFormLogin*>(d);
            if (!login)
                return int(QDialog::Rejected);
            // The dialog has to be shown and its events processed before the focus can be read.
            login->show();
            QApplication::processEvents();
            shown.user = login->EditUser->text();
            shown.passwordFocused = login->focusWidget() == login->EditPassword;
            return int(QDialog::Rejected);
        });
    }
    QString storedUser() const
    {
        return platform::TIniFile(appPath() + QStringLiteral("code\\inuim.sca")).ReadString(QStringLiteral("System"), QStringLiteral("user"), QString());
    }
    std::unique_ptr<testsupport::LoopbackService> service;
    QString credential;
};

