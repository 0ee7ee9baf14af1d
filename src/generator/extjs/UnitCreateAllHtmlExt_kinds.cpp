/*
 * Tells whether a component class belongs to an Ext list by testing a bit in its entry of the
 * kinds table.
 */
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "mainwindow/kinds.h"

namespace {
bool inList(const QString& kind, unsigned list)
{
    // A class without an entry belongs to no list.
    const kinds::KindInfo* info = kinds::byClass(kind);
    return info && (info->extLists & list);
}
} // namespace

bool TFormCreateAllHtmlExt::isExtComponent(const QString& kind)
{
    return inList(kind, kinds::ExtComponent);
}

bool TFormCreateAllHtmlExt::isExtContainer(const QString& kind)
{
    return inList(kind, kinds::ExtContainer);
}

bool TFormCreateAllHtmlExt::isExtLayoutKind(const QString& kind)
{
    return inList(kind, kinds::ExtLayout);
}
