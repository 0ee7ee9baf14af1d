#include "cloud/UnitHttp.h"
#include "cloud/UnitWelcom.h"
#include "platform/ui.h"
#include "mainwindow/main.h"

TFormHttp* FormHttp = nullptr;

TFormHttp::TFormHttp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormHttp"));
}

TFormHttp::~TFormHttp()
{
    if (FormHttp == this)
        FormHttp = nullptr;
}

void TFormHttp::showWelcome()
{
    TFormWelcom welcome(FormMain);
    platform::ui::execModal(&welcome);
}

void TFormHttp::showLogin()
{
    if (FormMain)
        FormMain->showLoginDialog();
}
