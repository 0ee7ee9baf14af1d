#include "pageload/mainFuLoadPage.h"
#include "mainwindow/main.h"

TFormMainFuLoadPage* FormMainFuLoadPage = nullptr;

TFormMainFuLoadPage::TFormMainFuLoadPage(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuLoadPage"));
}

void TFormMainFuLoadPage::loadPage(const QString& formName, const QString& mode)
{
    // Stand-in: the loader builds nothing yet, but a newly opened page gets its first
    // undo snapshot as the loader will give it.
    Q_UNUSED(formName);
    if (!FormMain)
        return;
    if (mode == QLatin1String("redo"))
        FormMain->takeUndoSnapshot(FormMain->currentTab);
    FormMain->enablePageCommands();
}
