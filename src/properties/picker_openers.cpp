/*
 * Connects the item editors' "..." buttons to the pickers: each opener passes on the caller name
 * together with the editor window it stands for. That window is read from the editor's global at
 * the time of the call, so the editor has to be set there before its picker is opened.
 */
#include "properties/UnitPropertyAction.h"
#include "properties/UnitPropertyFontIcon.h"
#include "properties/UnitPropertyLink.h"
#include "properties/UnitPropertyList.h"
#include "properties/UnitPropertyMenu.h"
#include "properties/UnitPropertyTabs.h"
#include "properties/UnitPropertyTarget.h"
#include "properties/editors_pickers.h"

namespace pickeropeners_detail {

// The open editor a caller name stands for; the pickers write into its named controls.
QWidget* editorOf(const QString& callerName)
{
    if (callerName == QLatin1String("FormPropertyList"))
        return FormPropertyList;
    // The editor's form name and the short name used for the font icon lead to the same window.
    if (callerName == QLatin1String("FormPropertyMenu") || callerName == QLatin1String("menu"))
        return FormPropertyMenu;
    if (callerName == QLatin1String("FormPropertyTabs") || callerName == QLatin1String("tabs"))
        return FormPropertyTabs;
    // An unknown caller name hands the picker a null editor.
    return nullptr;
}

} // namespace pickeropeners_detail

namespace editorpickers {

void openLinkPicker(const QString& callerName)
{
    TFormPropertyLink::openPicker(callerName, pickeropeners_detail::editorOf(callerName));
}

void openTargetPicker(const QString& callerName)
{
    TFormPropertyTarget::openPicker(callerName, pickeropeners_detail::editorOf(callerName));
}

void openActionPicker(const QString& callerName)
{
    TFormPropertAction::openPicker(callerName, pickeropeners_detail::editorOf(callerName));
}

void openFontIconPicker(const QString& callerName)
{
    TFormPropertyFontIcon::openFor(callerName, pickeropeners_detail::editorOf(callerName));
}

} // namespace editorpickers
