#include "mainwindow/main.h"

// Neutral stand-ins for what the component menu and the popups call and that belongs
// to canvas editing, the property binding and the component libraries, none of which
// exist yet. Each does nothing; none reports success. Plain definitions: the real
// routine replaces its stand-in by deleting it here.

// Component libraries: packages, deleting a custom component, the preview window's
// drawing, and the dialog TFormExportCustom.
void TFormMain::showPalettePreview() {}

