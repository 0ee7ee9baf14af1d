/*
 * Fills the shape with its colour and draws the caption at the top left. Indent and font size are
 * worked out at every paint from the shape's width and the caption.
 */
#include "components/UnitTextShape.h"
#include "platform/text.h"
#include <QPainter>

TTextShape::TTextShape(platform::Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    setBounds(0, 0, 65, 65);
}

TTextShape::Placement TTextShape::placeCaption(int width, const QString& caption)
{
    // One byte in the system code page: a single digit or letter, centred by hand.
    const bool single = platform::gbkByteLength(caption) == 1;
    // At width 20, "7" starts at x = 5 and "12" at x = 1.
    if (width >= 16)
        return {single ? 5 : 1, 8};
    return {single ? 2 : 1, 6};
}

void TTextShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), platform::toQColor(Color()));
    const Placement at = placeCaption(width(), Caption());
    QFont f = font();
    f.setPointSize(at.pointSize);
    p.setFont(f);
    p.setPen(platform::toQColor(FontColor()));
    p.drawText(QRect(at.x, 0, std::max(0, width() - at.x), height()), Qt::AlignLeft | Qt::AlignTop, Caption());
}
