#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"

// Replaced by the Ext JS page generator's on-ready script writer.
QString TFormCreateAllHtmlExt::createOnReadyScript(TFormCreateAllHtml&) { return QString(); }
