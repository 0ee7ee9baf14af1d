#include "layout/mainLayoutMui.h"

TFormMainLayoutMui* FormMainLayoutMui = nullptr;

TFormMainLayoutMui::TFormMainLayoutMui(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainLayoutMui"));
}
