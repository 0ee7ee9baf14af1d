/*
 * Both methods create an overlay owned by the main form, name it after its component, copy the
 * bounds, and only then set the parent, the stacking order and the mouse handlers. addMo makes the
 * overlay a sibling of the component, while addPanelMo puts it inside the panel and lets it fill
 * the client area.
 */
#include "canvas/UnitMarks.h"
#include "mainwindow/main.h"
#include "utilities/guarded.h"

// The overlays that take the mouse for the components below them.

void TFormMain::addMo(QWidget* component)
{
    guarded(196, [&] {
        if (!component)
            return;
        auto* mo = new TMo(this);
        try {
            mo->setName(QStringLiteral("mo_") + component->objectName());
        } catch (...) {
            delete mo; // a second overlay for one component is refused, not left unnamed
            throw;
        }
        mo->setBounds(component->x(), component->y(), component->width(), component->height());
        mo->setParent(component->parentWidget());
        mo->setCaption(QString());
        mo->BringToFront();
        canvas::setHandlerSet(mo, canvas::HandlerSet::mouse);
    });
}

void TFormMain::addPanelMo(QWidget* panel)
{
    guarded(172, [&] {
        if (!panel)
            return;
        const QString name = QStringLiteral("formMo_") + panel->objectName();
        // An earlier overlay is freed first, because its name must be free before setName can give
        // it to the new one.
        if (QWidget* old = getComponent(name))
            freeObject(old);
        auto* mo = new TFormMo(this);
        try {
            mo->setName(name);
        } catch (...) {
            delete mo;
            throw;
        }
        mo->setBounds(panel->x(), panel->y(), panel->width(), panel->height());
        mo->setParent(panel);
        mo->setCaption(QString());
        mo->setAlign(platform::TAlign::alClient);
        // For this class the overlay goes behind the panel's other children, so they stay on top
        // of it.
        if (platform::classNameOf(panel) == QLatin1String("TJFramesetOther5"))
            mo->SendToBack();
        else
            mo->BringToFront();
        canvas::setHandlerSet(mo, canvas::HandlerSet::frameOverlay);
    });
}
