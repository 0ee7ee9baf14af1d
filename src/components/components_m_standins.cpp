#include "components/UnitTable_services.h"
#include "mainwindow/main.h"
#include "platform/xml.h"

// Least forms of the property-sheet services that the table commands call after a
// size change, and of the lists' row-title dialog.

namespace tableservices {

void showSize(QWidget* component)
{
    if (FormMain)
        FormMain->showSize(component);
}

// The binding's size writer acts on the selected component only, and a table resized
// through its primary cell may not be selected: the entry gets the sizes here so a
// reload keeps them.
void writeXmlSize(QWidget* component)
{
    if (!component || !FormMain || !FormMain->XMLDocumentPage || FormMain->XMLDocumentPage->isEmpty())
        return;
    platform::XmlNode entry = FormMain->XMLDocumentPage->documentElement()
                                  .child(QStringLiteral("componet"))
                                  .child(component->objectName());
    entry.child(QStringLiteral("width")).setText(QString::number(component->width()));
    entry.child(QStringLiteral("height")).setText(QString::number(component->height()));
}

} // namespace tableservices

// The row-title dialog of the lists (TFormPropertCell) does not exist yet: it is
// taken as cancelled, so 设置行标题 changes nothing. The dialog's own routine
// replaces it by deleting it here.
namespace rowtitleservices {
bool editRowTitle(QString&) { return false; }
} // namespace rowtitleservices
