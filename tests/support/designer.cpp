/*
 * Starting frees leftover forms, joins the instances, then creates new forms; closing shuts the
 * main window before freeing them.
 */
#include "support/designer.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"

namespace testsupport {

void startDesigner(const QString& appPath)
{
    startup::destroyForms();
    startup::joinInstances(appPath);
    startup::createForms(appPath);
}

void closeDesigner()
{
    if (FormMain)
        FormMain->close();
    startup::destroyForms();
    startup::leaveInstances();
}

} // namespace testsupport
