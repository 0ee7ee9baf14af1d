#pragma once
#include <QString>

// The pickers the list, menu and tabs editors open from their "..." buttons. Each shows
// its picker modally with the caller name ("FormPropertyList", "FormPropertyMenu",
// "FormPropertyTabs"; "menu" or "tabs" for the font icon) and writes into the calling
// editor, reached through its global, as the picker protocol fixes.
namespace editorpickers {

void openLinkPicker(const QString& callerName);
void openTargetPicker(const QString& callerName);
void openActionPicker(const QString& callerName);
void openFontIconPicker(const QString& callerName);

} // namespace editorpickers
