#include "components/UnitTable_services.h"
#include "mainwindow/main.h"
#include "platform/xml.h"

// The row-title dialog of the lists (TFormPropertCell) does not exist yet: it is
// taken as cancelled, so 设置行标题 changes nothing. The dialog's own routine
// replaces it by deleting it here.
namespace rowtitleservices {
bool editRowTitle(QString&) { return false; }
} // namespace rowtitleservices
