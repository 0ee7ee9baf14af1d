#include "properties/property_openers.h"
#include "properties/sheet_binding.h"

// Each opener below is replaced by the dialog that serves it; until then a "..." does nothing.
namespace propertyopeners {
void openPropertyHelp(const QString&) {}          // replaced by the property help window
void openStyleSelect() {}                          // replaced by the style chooser
void openMenuEditor() {}                           // replaced by the menu editor
void openListEditor() {}                           // replaced by the list editor
void openLinkPicker(const QString&) {}             // replaced by the link picker
void openTargetPicker(const QString&) {}           // replaced by the target picker
void openActionPicker(const QString&) {}           // replaced by the action picker
void openResultShowPicker() {}                     // replaced by the result-display picker
void openMutiTextEditor() {}                       // replaced by the rich-text editor
void openBulletPicker() {}                         // replaced by the bullet picker
void openFontIconPicker(const QString&, bool) {}   // replaced by the icon-font dialog
void closeFontIconPicker() {}                      // replaced by the icon-font dialog
void openTabsEditor(const QString&, const QString&) {} // replaced by the tabs editor
void openScriptEditor() {}                         // replaced by the component script editor
void openTableDataEditor() {}                      // replaced by the table data editor
void openChartDataEditor() {}                      // replaced by the chart data editor
} // namespace propertyopeners

namespace bindingdispatch {
void apply(const QString&) {}       // replaced by the binding's name-keyed setter table
void readXmlList(const QString&) {} // replaced by the binding's list reader
}

namespace scriptopeners {
void openAddEvent(TFormScript*) {}  // replaced by the add-event dialog
void openAddFile(TFormScript*) {}   // replaced by the add-file dialog
void openCodeModel(TFormScript*) {} // replaced by the snippet dialog
} // namespace scriptopeners
