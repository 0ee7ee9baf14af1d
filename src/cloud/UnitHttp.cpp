#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"

TFormHttp* FormHttp = nullptr;

TFormHttp::TFormHttp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormHttp"));
}

// The service is not connected in this build: the welcome window, the update check,
// the home token and the automatic login come with the cloud client.
void TFormHttp::showWelcome() {}
void TFormHttp::promptUpdate(const QString& /*mode*/) {}
void TFormHttp::refreshHomeToken() {}
void TFormHttp::serviceAutoLogin(const QString& /*mode*/) {}

void TFormHttp::showLogin()
{
    if (FormMain)
        FormMain->showLoginDialog();
}
