/*
 * Keeps the mode in generateMode, then runs one modal dialog: TFormCreateAllHtmlDialog when
 * isJsFrame accepts the listed frames, after centring the panels, otherwise TFormCreate2.
 */
#include "generator/UnitCreateAllHtmlDialog.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "mainwindow/main.h"
#include "platform/ui.h"

void TFormMain::openGenerator(const QString& mode)
{
    generateMode = mode;
    if (isJsFrame(QStringLiteral("html5,Jquery,Ext4.1"))) {
        centerPanels();
        TFormCreateAllHtmlDialog dialog(mode, this);
        platform::ui::execModal(&dialog);
        return;
    }
    TFormCreate2 dialog(mode, this);
    platform::ui::execModal(&dialog);
}
