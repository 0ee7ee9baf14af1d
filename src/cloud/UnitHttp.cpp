#include "cloud/UnitHttp.h"

TFormHttp* FormHttp = nullptr;

TFormHttp::TFormHttp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormHttp"));
}
