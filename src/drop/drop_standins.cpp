#include "drop/drop_standins.h"
#include "drop/pagedrop.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/stdctrls.h"
#include <QListWidget>
#include <QToolButton>

// Stand-ins for routines and classes of the canvas editing, the layout engine, the
// page loader and the component libraries that the drop calls. Each is replaced by
// deleting it when its real form lands.

namespace pagedrop {

namespace {

// A picture-like component of a kind whose class is not there yet.
class TDropStandIn : public platform::TImage {
public:
    TDropStandIn(const char* kind, platform::Owner* owner, QWidget* parent)
        : platform::TImage(owner, parent), m_kind(QLatin1String(kind))
    {
    }
    QString className() const override { return m_kind; }

private:
    QString m_kind;
};


QWidget* ownSized(const char* kind, const char* pictureName, platform::Owner* owner, QWidget* parent)
{
    auto* c = new TDropStandIn(kind, owner, parent);
    c->setAutoSize(true);
    c->loadFromFile(picture(pictureName)); // a missing picture fails the drop
    return c;
}

} // namespace

// Replaced by the TJImages class of the page loader's issue.
QWidget* makeImages(platform::Owner* owner, QWidget* parent)
{
    auto* c = new TDropStandIn("TJImages", owner, parent);
    c->setStretch(true);
    return c;
}

// Replaced by the TJFlash class.
QWidget* makeFlash(platform::Owner* owner, QWidget* parent) { return new TDropStandIn("TJFlash", owner, parent); }

// Replaced by the TJAnchor class.
QWidget* makeAnchor(platform::Owner* owner, QWidget* parent)
{
    return ownSized("TJAnchor", "anchorpoint.png", owner, parent);
}

// Replaced by the TJScript class.
QWidget* makeScript(platform::Owner* owner, QWidget* parent)
{
    return ownSized("TJScript", "scriptComponent.bmp", owner, parent);
}

// Replaced by the TJIframe class.
QWidget* makeIframe(platform::Owner* owner, QWidget* parent) { return new TDropStandIn("TJIframe", owner, parent); }

// Replaced by the TJPageComponents class.
QWidget* makePageComponents(platform::Owner* owner, QWidget* parent)
{
    auto* c = new TDropStandIn("TJPageComponents", owner, parent);
    c->setColor(0xECC0EF); // #EFC0EC
    return c;
}

// Replaced by TJImages::setFileName.
void setImagesPicture(QWidget* images, const QString& file)
{
    auto* c = static_cast<platform::TImage*>(images);
    if (platform::fs::fileExists(file))
        c->loadFromFile(file);
}

// Replaced by TJIframe::setBoder and TJIframe::setScrollBars.
void setIframeLook(QWidget* iframe) { Q_UNUSED(iframe); }

// Replaced by the handler-set record of canvas editing.
void setMoveHandlers(QWidget* control)
{
    if (control)
        control->setProperty("handlerSet", QStringLiteral("move"));
}

// Replaced by TFormMain::ImageDragOver and TFormMain::ImageDragDrop of canvas editing.
void setImageDropHandlers(QWidget* control)
{
    if (control)
        control->setProperty("hotSpotDrops", true);
}

// Replaced by TFormMain::addMo.
void addMo(QWidget* control) { Q_UNUSED(control); }

// Replaced by TFormMain::addPanelMo.
void addPanelMo(QWidget* part) { Q_UNUSED(part); }

// Replaced by TFormLayout::reorderByPosition.
void reorderByPosition() {}

} // namespace pagedrop

// Replaced by the insertion of saved components of the component libraries.
void TFormMain::addComponentGroup(const QString& parentName, const QString& caption, int x, int y,
                                  const QString& mode)
{
    Q_UNUSED(parentName);
    Q_UNUSED(caption);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(mode);
}

// Least form until canvas editing brings the nesting rules (canDrop): a drag from
// the palette is accepted on any drop target; a cell editor stands for its cell.
void TFormMain::PageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    accept = false;
    if (!sender || !source || !ListViewComponent)
        return;
    if (source != ListViewComponent && source != ListViewComponent->viewport())
        return;
    const bool savedMode = (SpeedButtonGroup && SpeedButtonGroup->isChecked())
                           || (SpeedButtonCustom && SpeedButtonCustom->isChecked());
    accept = savedMode || !ListViewComponent->selectedItems().isEmpty();
}
