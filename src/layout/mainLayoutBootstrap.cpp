/*
 * Passes the Bootstrap variant to shared flow routines for the whole page, a container's children
 * and a preset width; no layout state is kept here, so a change in those routines also reaches MUI
 * pages.
 */
#include "layout/mainLayoutBootstrap.h"
#include "layout/mainLayout.h"

TFormMainLayoutBootstrap* FormMainLayoutBootstrap = nullptr;

TFormMainLayoutBootstrap::TFormMainLayoutBootstrap(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainLayoutBootstrap"));
}

void TFormMainLayoutBootstrap::layoutBootstrap()
{
    layout::runFlowPage(layout::bootstrapVariant());
}

layout::LayoutResult TFormMainLayoutBootstrap::layoutChildren(const QString& container)
{
    return layout::layoutFlowChildren(layout::bootstrapVariant(), container);
}

bool TFormMainLayoutBootstrap::presetContainerWidth(const QString& name, int margin)
{
    return layout::presetFlowWidth(layout::bootstrapVariant(), name, margin);
}
