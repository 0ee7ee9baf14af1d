/*
 * Paints a filled, outlined rectangle or circle from a few stored values. The setters only store
 * their value and ask for a repaint with update(), whose requests Qt merges, so paintEvent reads
 * the values afresh each time.
 */
#include "platform/shape.h"
#include <QPainter>
#include <algorithm>

namespace platform {

TShape::TShape(Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setBounds(0, 0, 65, 65);
}

void TShape::setShape(Kind kind)
{
    m_kind = kind;
    update();
}

void TShape::setBrushColor(TColor c)
{
    m_brush = c;
    update();
}

void TShape::setPenColor(TColor c)
{
    m_pen = c;
    update();
}

void TShape::setPenClear(bool on)
{
    m_penClear = on;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_kind == Kind::stCircle)
        p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(toQColor(m_brush));
    if (m_penClear)
        p.setPen(Qt::NoPen);
    else
        p.setPen(toQColor(m_pen));
    // The outline lies inside the bounds, as the class library draws it.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The circle takes the shorter side and is centred: bounds of 100 by 60 give r 99 by 59, so
    // side 59 and a left edge of 0.5 + 20 = 20.5.
    if (m_kind == Kind::stCircle) {
        const qreal side = std::min(r.width(), r.height());
        p.drawEllipse(QRectF(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side));
    } else {
        p.drawRect(r);
    }
}

} // namespace platform
