#include "generator/UnitCreateAllHtml.h"

// Page scripts come with the page-script writers; until then a page has none.
QString TFormCreateAllHtml::createPageScript() { return QString(); }
// Replaced by the page-script writers: the page's own script block.
QString TFormCreateAllHtml::createPageScriptBlock() { return QString(); }
// Replaced by the Ext page script file writer.
void TFormCreateAllHtml::createExtPageScript(const QString&) {}
