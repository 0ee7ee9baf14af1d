#include "mainwindow/main.h"

// Neutral stand-ins for what the component menu and the popups call and that belongs
// to canvas editing, the property binding and the component libraries, none of which
// exist yet. Each does nothing; none reports success. They are weak: the real
// routine replaces its stand-in, which is then to be deleted here.

#define TARVIK_STANDIN __attribute__((weak))

// Canvas editing: preparing the canvas popup for its context, the size fields of
// the property sheet, stacking order, links to other pages.
TARVIK_STANDIN void TFormMain::preparePagePopup(const QString&) {}
TARVIK_STANDIN void TFormMain::showSize(QWidget*) {}
TARVIK_STANDIN void TFormMain::bringComponentToFront() {}
TARVIK_STANDIN void TFormMain::sendComponentToBack() {}
TARVIK_STANDIN void TFormMain::openOrNewPanelLink() {}
TARVIK_STANDIN void TFormMain::openLinkPage() {}

// Component libraries: packages, deleting a custom component, the preview window's
// drawing, and the dialogs TFormExportComponent, TFormExportCustom, TFormComponentRename.
TARVIK_STANDIN void TFormMain::importComponentPackage() {}
TARVIK_STANDIN void TFormMain::deleteCustomComponent() {}
TARVIK_STANDIN void TFormMain::showPalettePreview() {}
TARVIK_STANDIN void TFormMain::showExportComponentDialog() {}
TARVIK_STANDIN void TFormMain::showExportCustomDialog() {}
TARVIK_STANDIN void TFormMain::showComponentRenameDialog() {}

// Property binding (TFormMainFuFu.writeXml with "writeXmlImage" or "writeXmlSize",
// TFormMainFuFu.applyImage).
namespace bindingservices {
TARVIK_STANDIN void writeXml(const QString&) {}
TARVIK_STANDIN void applyImage() {}
} // namespace bindingservices
