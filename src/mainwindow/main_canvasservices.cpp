#include "binding/mainFu.h"
#include "canvas/UnitMarks.h"
#include "mainwindow/main_canvasedit.h"
#include "components/UnitDialogBase.h"
#include "components/UnitTable_services.h"
#include "mainwindow/main.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QMenu>
#include <QPoint>
#include <QToolButton>

// Covers the primary component with its move overlay, or takes the overlay away
// again; the hidden move commands say which one the next use does.
void TFormMain::moveChangeMo()
{
    guarded(197, [&] {
        QWidget* component = primaryComponent();
        if (!component)
            return;
        QObject* mo = findComponent(QStringLiteral("mo_") + component->objectName());
        const bool covering = !mo;
        if (mo) {
            canvasedit::retire(mo);
        } else {
            canvas::addMo(component);
        }
        const QString text = covering ? getLangText(QStringLiteral("取消移动"), 10125)
                                      : getLangText(QStringLiteral("移动"), 10033);
        if (QAction* popup = PopupMenuPageEdit ? PopupMenuPageEdit->findChild<QAction*>(QStringLiteral("NPopMove"))
                                               : nullptr)
            popup->setText(text);
        if (QToolButton* button = toolButton(QStringLiteral("SpeedButtonMove"))) {
            button->setToolTip(text);
            button->setCheckable(true);
            button->setChecked(covering);
        }
    });
}

// What the component classes and the popups call of canvas editing and the binding.

namespace canvasservices {

void endCellEditing()
{
    if (FormMain)
        FormMain->endCellEditing();
}

QStringList& openedPopupKinds()
{
    static QStringList kinds;
    return kinds;
}

void openPopupMenuPageEdit(const QString& kind)
{
    openedPopupKinds().append(kind);
    if (FormMain)
        FormMain->openPopupMenuPageEdit(kind);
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
