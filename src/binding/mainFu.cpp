#include "binding/mainFu.h"

TFormMainFuFu* FormMainFuFu = nullptr;

TFormMainFuFu::TFormMainFuFu(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuFu"));
}
