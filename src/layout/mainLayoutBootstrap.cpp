#include "layout/mainLayoutBootstrap.h"

TFormMainLayoutBootstrap* FormMainLayoutBootstrap = nullptr;

TFormMainLayoutBootstrap::TFormMainLayoutBootstrap(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainLayoutBootstrap"));
}
