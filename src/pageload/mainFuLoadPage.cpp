#include "pageload/mainFuLoadPage.h"

TFormMainFuLoadPage* FormMainFuLoadPage = nullptr;

TFormMainFuLoadPage::TFormMainFuLoadPage(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuLoadPage"));
}

void TFormMainFuLoadPage::loadPage(const QString& formName, const QString& mode)
{
    // Stand-in: the loader builds nothing yet.
    Q_UNUSED(formName);
    Q_UNUSED(mode);
}
