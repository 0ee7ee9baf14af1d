/*
 * Connects the property sheet and the page code editor to their dialogs, so that callers need only
 * a light header and not each dialog class. Most sheet openers forward to a static function of the
 * dialog, which does the preparing and showing; the style chooser is instead an existing global
 * form run modally. The script openers build a new dialog around the given editor on each call.
 */
#include "properties/property_openers.h"
#include "properties/UnitPropertyAction.h"
#include "properties/UnitPropertyBullet.h"
#include "properties/UnitPropertyChartData.h"
#include "properties/UnitPropertyFontIcon.h"
#include "properties/UnitPropertyHelp.h"
#include "properties/UnitPropertyLink.h"
#include "properties/UnitPropertyList.h"
#include "properties/UnitPropertyMenu.h"
#include "properties/UnitPropertyMutitext.h"
#include "properties/UnitPropertyResultShow.h"
#include "properties/UnitPropertyScript.h"
#include "properties/UnitPropertyTableData.h"
#include "properties/UnitPropertyTabs.h"
#include "properties/UnitPropertyTarget.h"
#include "properties/UnitScriptAddEvent.h"
#include "properties/UnitScriptAddFile.h"
#include "properties/UnitScriptCodeModel.h"
#include "properties/UnitScript.h"
#include "properties/UnitProperty.h"
#include "platform/ui.h"
#include "settings/UnitStyleSelect.h"
#include <QLineEdit>

// The sheet's and the page code editor's way into the editors and pickers.
namespace propertyopeners {
void openPropertyHelp(const QString& labelName) { TFormPropertHelp::openEditor(labelName); }
void openStyleSelect()
{
    // The edit must exist on the sheet, as the result of edit() is used directly. Focus moves only
    // when it is visible, and before the modal loop starts, since execModal returns only after the
    // chooser closes.
    if (FormProperty && FormProperty->edit(QStringLiteral("EditStyle"))->isVisible())
        FormProperty->edit(QStringLiteral("EditStyle"))->setFocus();
    if (FormStyleSelect)
        platform::ui::execModal(FormStyleSelect);
}
void openMenuEditor() { TFormPropertyMenu::openFromSheet(); }
void openListEditor() { TFormPropertyList::openFromSheet(); }
// The caller name must match the protocol table letter for letter, because findRow has no fallback
// row for Link or Target.
void openLinkPicker(const QString& caller) { TFormPropertyLink::openPicker(caller); }
void openTargetPicker(const QString& caller) { TFormPropertyTarget::openPicker(caller); }
void openActionPicker(const QString& caller) { TFormPropertAction::openPicker(caller); }
void openResultShowPicker() { TFormResultShow::openPicker(); }
void openMutiTextEditor() { TFormPropertyMutitext::openEditor(QStringLiteral("editText")); }
void openBulletPicker() { TFormPropertyBullet::openPicker(); }
// This dialog is kept between calls, unlike the script dialogs below, hence the fresh flag and the
// separate release in closeFontIconPicker.
void openFontIconPicker(const QString& caller, bool fresh) { TFormPropertyFontIcon::openFor(caller, nullptr, fresh); }
void closeFontIconPicker() { TFormPropertyFontIcon::release(); }
void openTabsEditor(const QString& backupFile, const QString& newEntryCaption)
{
    TFormPropertyTabs::openWithBackup(backupFile, newEntryCaption);
}
void openScriptEditor() { TFormPropertyScript::openEditor(); }
void openTableDataEditor() { TFormPropertyDataTable::openEditor(); }
void openChartDataEditor() { TFormPropertyChartData::openEditor(); }
} // namespace propertyopeners

namespace scriptopeners {
void openAddEvent(TFormScript* editor)
{
    // The dialog lives on the stack and is destroyed on return, so it has to write its result into
    // the editor before showModal ends.
    TFormScriptAddEvent dialog(editor);
    dialog.showModal();
}
void openAddFile(TFormScript* editor)
{
    TFormScriptAddFile dialog(editor);
    dialog.showModal();
}
void openCodeModel(TFormScript* editor)
{
    // The conversion to the base class needs the full definition of TFormScript, which the header
    // only declares; UnitScript.h supplies it.
    TFormScriptCodeModel dialog(static_cast<QWidget*>(editor));
    dialog.showModal();
}
} // namespace scriptopeners
