#include "properties/editors_pickers.h"

// Stand-ins until the pickers land; each picker's file defines its opener and deletes
// the line here.
void editorpickers::openLinkPicker(const QString&) {}     // link picker (UnitPropertyLink)
void editorpickers::openTargetPicker(const QString&) {}   // target picker (UnitPropertyTarget)
void editorpickers::openActionPicker(const QString&) {}   // action picker (UnitPropertyAction)
void editorpickers::openFontIconPicker(const QString&) {} // font-icon picker (TFormProperty::openFontIconPicker)
