#include "components/UnitTable_services.h"
#include "mainwindow/main.h"
#include "platform/xml.h"

// Least forms of the property-sheet services that the table commands call after a
// size change. The property binding replaces them with the sheet's width and height
// edits and its "writeXmlSize" writer.

namespace tableservices {

void showSize(QWidget* component)
{
    Q_UNUSED(component);
}

// Until the binding writes sizes, the entry gets them here so a reload keeps them.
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
