#include "canvas/UnitMarks.h"
#include "faces/selection.h"
#include "utilities/guarded.h"

// The overlays that take the mouse for the components below them.

namespace canvas {

void addMo(QWidget* component)
{
    guarded(196, [&] {
        if (!component || !Selection)
            return;
        // Under a parent that is not on screen (a page being built) the overlay is made
        // in place, which costs a fraction of making a window and moving it in; under a
        // shown parent it is placed first and joins it already where it belongs.
        QWidget* parent = component->parentWidget();
        const bool inPlace = parent && !parent->isVisible();
        auto* mo = new TMo(Selection, inPlace ? parent : nullptr);
        try {
            mo->setName(QStringLiteral("mo_") + component->objectName());
        } catch (...) {
            delete mo; // a second overlay for one component is refused, not left unnamed
            throw;
        }
        mo->setBounds(component->x(), component->y(), component->width(), component->height());
        mo->setParent(parent);
        mo->setCaption(QString());
        mo->BringToFront();
        canvas::setHandlerSet(mo, canvas::HandlerSet::mouse);
    });
}

void addPanelMo(QWidget* panel)
{
    guarded(172, [&] {
        if (!panel || !Selection)
            return;
        const QString name = QStringLiteral("formMo_") + panel->objectName();
        if (QWidget* old = Selection->getComponent(name))
            Selection->freeObject(old);
        auto* mo = new TFormMo(Selection);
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
        if (platform::classNameOf(panel) == QLatin1String("TJFramesetOther5"))
            mo->SendToBack();
        else
            mo->BringToFront();
        canvas::setHandlerSet(mo, canvas::HandlerSet::frameOverlay);
    });
}

} // namespace canvas
