#include "mainwindow/main.h"

// Stand-ins for services of the canvas Parts that the page reload calls. They do
// nothing until the canvas, scroll-bar and property-sheet code replaces them.

void TFormMain::loadPageBackground() {}

void TFormMain::ensurePageScrollBars() {}

void TFormMain::showPropertyPanel(const QString& className)
{
    Q_UNUSED(className);
}
