#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"

TFormHttp* FormHttp = nullptr;

TFormHttp::TFormHttp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormHttp"));
}

// The welcome window is not built yet.
void TFormHttp::showWelcome() {}

void TFormHttp::showLogin()
{
    if (FormMain)
        FormMain->showLoginDialog();
}
