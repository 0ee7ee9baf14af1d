/*
 * Builds a captioned box out of child panels and a label, places them at fixed offsets from the
 * box's own size, and passes mouse events to the containermouse functions. Resizing and setText
 * both lead to layoutParts, so the parts follow the size and the caption. Presses on the frame,
 * the caption or the box itself count as title presses, while the inner panel has press, move and
 * release handled separately.
 */
#include "components/UnitGroupBox.h"
#include "components/UnitDialogBase.h"
#include "utilities/guarded.h"
#include <QMouseEvent>

namespace {
const QString kGroupBoxPopupKind = QStringLiteral("GroupBoxPanel");
}

TJGroupBox::TJGroupBox(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineVisible(false);
    // Created in this order so that the caption covers the frame's top line.
    panelBoder = new TPanelBase(owner, this);
    panelLabel = new TPanelBase(owner, this);
    panelLabel->setLineVisible(false);
    labels = new platform::TLabel(owner, panelLabel);
    panel = new TPanelBase(owner, this);
    panel->setLineVisible(false);

    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (QObject* part : std::initializer_list<QObject*>{panelBoder, labels, panel})
        part->installEventFilter(this);
    OnResize = [this] { layoutParts(); };
    layoutParts();
}

void TJGroupBox::setText(const QString& text)
{
    m_Text = text;
    labels->setCaption(text);
    layoutParts();
}

void TJGroupBox::layoutParts()
{
    const int w = Width();
    const int h = Height();
    // The frame starts 7 down, half the caption's height of 14, so its top line runs behind the
    // middle of the caption.
    panelBoder->setBounds(0, 7, w, h - 7);
    labels->setBounds(0, 0, labels->Width(), 14);
    panelLabel->setBounds(16, 0, labels->Width(), 14);
    // A 200 by 100 box gives the inner panel 180 by 61 at (10, 26), leaving 10 at each side and 13
    // below.
    panel->setBounds(10, 26, w - 20, h - 39);
}

void TJGroupBox::mousePressEvent(QMouseEvent* event)
{
    containermouse::titleMouseDown(this, kGroupBoxPopupKind, event);
}

bool TJGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched != panel) {
        // Moves and releases go on to the part itself; only the press is consumed here.
        if (type != QEvent::MouseButtonPress)
            return false;
        containermouse::titleMouseDown(this, kGroupBoxPopupKind, mouse);
        return true;
    }
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress)
        containermouse::partMouseDown(this, kGroupBoxPopupKind, panel, mouse);
    else if (type == QEvent::MouseMove)
        containermouse::moveBand(panel, at, mouse->modifiers());
    else
        guarded(339, [&] { containermouse::endBand(panel, at); });
    return true;
}
