#pragma once
#include "faces/openpage.h"
#include <QString>

// How the property sheet's "..." buttons and labels open the editors and pickers. Each
// opener prepares its dialog from the sheet's controls, shows it modally and, on
// confirmation, the dialog writes back into the sheet and sends its command itself.
// A caller name tells a dialog which sheet controls it serves ("FormProperty",
// "FormPropertyTitleRight", "FormPropertyPanelLink", "FormPropertyPanelLink1".."6").
namespace propertyopeners {

void openPropertyHelp(const QString& labelName);        // help page at the label's anchor
void openStyleSelect();                                  // EditStyle
void openMenuEditor();                                   // TreeViewMenu and its eight lists
void openListEditor();                                   // ListBoxList, ListBoxLink/Target/Action
void openLinkPicker(const QString& caller);             // EditLink / EditPanelLink* / EditTitleRightLink
void openTargetPicker(const QString& caller);           // EditTarget / EditTitleRightTarget
void openActionPicker(const QString& caller);           // EditAction
void openResultShowPicker();                             // EditResultShow
void openMutiTextEditor();                               // EditMutiText (editMode "editText")
void openBulletPicker();                                 // EditBullet, html5/Jquery/Ext4.1
void openFontIconPicker(const QString& caller, bool fresh); // icon-font dialog; fresh: rebuild its list
void closeFontIconPicker();                              // frees the cached icon-font dialog
// backupFile: the page as it was at opening, for a cancel to restore; newEntryCaption:
// the caption new entries get ("标题", "菜单" or "选项").
void openTabsEditor(const QString& backupFile, const QString& newEntryCaption);
void openScriptEditor();                                 // EditScript and its carriers
void openTableDataEditor();
void openChartDataEditor();

} // namespace propertyopeners

class TFormScript;
// The page code editor's dialogs; each writes into the editor's controls on confirmation.
namespace scriptopeners {
void openAddEvent(TFormScript* editor);  // adds an event under the selected node
void openAddFile(TFormScript* editor);   // appends a row to the uses list and saves it
void openCodeModel(TFormScript* editor); // inserts a snippet where OpenPage->scriptMode says
} // namespace scriptopeners
