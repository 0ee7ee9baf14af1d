/*
 * Defines the shared FormHttp pointer and opens the welcome and login dialogs.
 */
#include "cloud/UnitHttp.h"
#include "cloud/UnitWelcom.h"
#include "faces/program.h"
#include "platform/ui.h"

TFormHttp* FormHttp = nullptr;

TFormHttp::TFormHttp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormHttp"));
}

TFormHttp::~TFormHttp()
{
    // Another instance's destruction must not clear the pointer to the one in use.
    if (FormHttp == this)
        FormHttp = nullptr;
}

void TFormHttp::showWelcome()
{
    TFormWelcom welcome(Program->mainForm());
    platform::ui::execModal(&welcome);
}

void TFormHttp::showLogin()
{
    if (Program)
        Program->showLoginDialog();
}
