#include "layout/mainLayout.h"

TFormLayout* FormLayout = nullptr;

TFormLayout::TFormLayout(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormLayout"));
}
