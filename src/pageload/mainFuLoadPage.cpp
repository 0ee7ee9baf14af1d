#include "pageload/mainFuLoadPage.h"

TFormMainFuLoadPage* FormMainFuLoadPage = nullptr;

TFormMainFuLoadPage::TFormMainFuLoadPage(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuLoadPage"));
}
