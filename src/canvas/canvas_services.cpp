#include "binding/mainFu.h"
#include "components/UnitDialogBase.h"
#include "components/UnitTable_services.h"
#include "mainwindow/main.h"
#include <QPoint>

// What the component classes and the popups call of canvas editing and the binding.

namespace canvasservices {

void endCellEditing()
{
    if (FormMain)
        FormMain->endCellEditing();
}

void clearMultiSelection()
{
    if (FormMain)
        FormMain->clearMultiSelection();
}

void freeSelectGrips()
{
    if (FormMain)
        FormMain->freeSelectGrips();
}

void addMultiSelectFrame(const QString& name)
{
    if (FormMain)
        FormMain->addMultiSelectFrame(name);
}

void panelMultiSelect(const QPoint& start, QWidget* pressed, const QPoint& end)
{
    if (FormMain)
        FormMain->panelMultiSelect(start.x(), start.y(), end.x(), end.y(), pressed);
}

} // namespace canvasservices

namespace tableservices {

void showSize(QWidget* component)
{
    if (FormMain && component)
        FormMain->showSize(component);
}

// A table resized through its cells may not be the selected component: its own
// name goes to the binding's size writer, which reads the sheet showSize just filled.
void writeXmlSize(QWidget* component)
{
    if (FormMainFuFu && component)
        FormMainFuFu->writeXmlSize(component->objectName());
}

} // namespace tableservices

namespace bindingservices {

void writeXml(const QString& mode)
{
    if (FormMainFuFu)
        FormMainFuFu->writeXml(mode);
}

} // namespace bindingservices
