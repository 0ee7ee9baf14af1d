/*
 * Runs the same shared flow routines as the Bootstrap class, but with the MUI variant, so the two
 * frameworks differ here only in the variant that is handed over.
 */
#include "layout/mainLayoutMui.h"

TFormMainLayoutMui* FormMainLayoutMui = nullptr;

TFormMainLayoutMui::TFormMainLayoutMui(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainLayoutMui"));
}

void TFormMainLayoutMui::layoutMui()
{
    layout::runFlowPage(layout::muiVariant());
}

layout::LayoutResult TFormMainLayoutMui::layoutChildren(const QString& container)
{
    return layout::layoutFlowChildren(layout::muiVariant(), container);
}

bool TFormMainLayoutMui::presetContainerWidth(const QString& name, int margin)
{
    return layout::presetFlowWidth(layout::muiVariant(), name, margin);
}
