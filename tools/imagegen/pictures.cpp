// The pictures the designer loads from images\ of its program folder.
#include "draw.h"
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace imagegen {

namespace {

using Painter = std::function<void(QPainter&, const QRectF&)>;

// Target folder of make(). It has to end with a slash, because the file name is appended as it is,
// and it has to be set before the first picture is made.
QString g_dir;

// Common path of the pictures below: a blank image in the background colour, antialiasing on, the
// painter called with the whole picture as its rectangle, then saving. The painter runs before
// make() returns, so a lambda may capture the caller's locals by reference. The calls that pass an
// invalid QColor() as background all write .png files.
void make(const QString& name, int w, int h, const QColor& bg, const Painter& paint)
{
    QImage img = blank(w, h, bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(0, 0, w, h));
    p.end();
    save(img, g_dir + name);
}

// Fills from top to bottom through fillRect, so the painter's pen and brush are neither used nor
// changed. A clip path set by the caller still applies, which the menu and tab pictures depend on.
void gradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// half is the distance from the centre to an arm's end along each axis, so the cross spans twice
// that. The pen stays changed afterwards.
void cross(QPainter& p, const QPointF& c, qreal half, const QColor& colour, qreal width = 1.5)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

// Draws a right-pointing arrow around the origin and lets the transform place and turn it. As y
// grows downwards, positive angles turn clockwise: 90 points down, 180 left, -90 up. With half 4
// the arrow is 8 tall and 4 deep. save() and restore() keep the caller's pen and transform.
void chevron(QPainter& p, const QPointF& c, qreal half, qreal angleDeg, const QColor& colour, qreal width = 1.6)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg); // 0 points right
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(-half / 2, -half), QPointF(half / 2, 0), QPointF(-half / 2, half)}));
    p.restore();
}

// ---- canvas marks and main-window glyphs ----

void marks()
{
    make("select.png", 7, 7, Qt::white, [](QPainter& p, const QRectF& r) {
        // A one-pixel outline drawn without antialiasing reaches one pixel past the rectangle's
        // size, hence the -1 on the next rectangle: a 6 by 6 rectangle covers the full 7 by 7
        // picture.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0x1E, 0x5A, 0xA8));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    });
    // The background colour is the whole picture, so the painter has nothing to add.
    make("multiSelect.bmp", 5, 5, QColor(0x1E, 0x5A, 0xA8), [](QPainter&, const QRectF&) {});
    // One design serves both sizes, with its measures taken from the width. At 13 pixels the cross
    // has arms of 4.4 and a pen of about 1; at 36 the arms are 12.2 and the pen is 3.
    auto moveLogo = [](QPainter& p, const QRectF& r) {
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.width() / 5, r.width() / 5);
        const QPointF c = r.center();
        const qreal a = r.width() * 0.34;
        p.setPen(QPen(Qt::white, qMax<qreal>(1, r.width() / 12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
        p.drawLine(c - QPointF(0, a), c + QPointF(0, a));
        // Arrowheads are left out of the small picture, where they would be about one pixel in
        // size. The angle d serves for both position and direction: at 90 the sine puts the head
        // below the centre and the same 90 turns it downwards.
        if (r.width() > 20)
            for (int d = 0; d < 360; d += 90)
                chevron(p, c + QPointF(a * qCos(qDegreesToRadians(qreal(d))), a * qSin(qDegreesToRadians(qreal(d)))),
                        r.width() / 10, d, Qt::white, r.width() / 14);
    };
    make("movelogo.png", 13, 13, QColor(), moveLogo);
    make("movelogo2.png", 36, 36, QColor(), moveLogo);
}

// Tab strip of the main window: the picture after a tab is its close button and
// the separator to the next tab. G: other tabs, W: the current tab.
void tabStrip()
{
    const QColor other(0xF0, 0xF0, 0xF0), current(0xD9, 0xDF, 0xF0), edge(0xA0, 0xA8, 0xB8);
    // Builds one 18 by 24 piece from two 9 pixel halves. The left half carries the close mark and
    // so belongs to the tab before it, the right half to the tab after it. begin is tested before
    // end, and with neither set the separator stands at x 13.
    auto piece = [&](const QString& name, QColor left, QColor right, bool closeMark, bool begin, bool end) {
        make(name, 18, 24, other, [=](QPainter& p, const QRectF& r) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRectF(0, 0, 9, 24), left);
            p.fillRect(QRectF(9, 0, 9, 24), right);
            p.setPen(edge);
            if (begin)
                p.drawLine(QPointF(0, 2), QPointF(0, 23));
            else if (end)
                p.drawLine(QPointF(17, 2), QPointF(17, 23));
            else
                p.drawLine(QPointF(13, 2), QPointF(13, 23));
            // Every piece gets the bottom line, so pieces set side by side form one continuous
            // edge under the strip.
            p.drawLine(QPointF(0, 23), QPointF(17, 23));
            if (closeMark) {
                // The lines above need hard pixels, while the slanted cross needs smoothing, so
                // antialiasing returns just for the mark.
                p.setRenderHint(QPainter::Antialiasing);
                cross(p, QPointF(6, 12), 2.5, QColor(0x70, 0x70, 0x70), 1.3);
            }
            Q_UNUSED(r);
        });
    };
    piece("tabsheetbegin.bmp", other, other, false, true, false);
    piece("tabsheetbeginW.bmp", current, current, false, true, false);
    piece("tabsheetmiddle.bmp", other, other, true, false, false);
    piece("tabsheetmiddleGW.bmp", other, current, true, false, false);
    piece("tabsheetmiddleWG.bmp", current, other, true, false, false);
    piece("tabsheetend.bmp", other, other, true, false, true);
    piece("tabsheetendW.bmp", current, current, true, false, true);
}

void pageMarks()
{
    // The page-mark pictures of the tool bar are drawn with the tool bar's (toolbar.cpp).
    make("up.bmp", 16, 16, kLight, [](QPainter& p, const QRectF&) { chevron(p, QPointF(8, 8), 4, -90, kInk, 2); });
    make("down.bmp", 16, 16, kLight, [](QPainter& p, const QRectF&) { chevron(p, QPointF(8, 8), 4, 90, kInk, 2); });
    // A magnifier. The lens has radius 4.5 around (6.5, 6.5), so its rim crosses the diagonal at
    // about 9.7 and the handle starting at 10 touches it without entering the glass.
    make("previewIcon.png", 16, 16, QColor(), [](QPainter& p, const QRectF&) {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    });
}

void welcome()
{
    // Drawn at the sizes of their places in the borderless welcome window, on its colour.
    const QColor window(0x00, 0xCC, 0xED);
    const QColor deep(0x00, 0x8F, 0xB8);
    const QColor pale(0xE3, 0xFA, 0xFD);
    // Capturing by reference is fine here because make() has finished painting before these
    // colours go out of scope.
    make("welcom.gif", 534, 203, window, [&](QPainter& p, const QRectF&) {
        text(p, QRectF(18, 36, 220, 56), QStringLiteral("Tarvik"), Qt::white, 44, true, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(20, 96, 230, 28), QStringLiteral("拖拽设计，一键生成网站"), pale, 17, false, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(20, 126, 230, 24), QStringLiteral("PC · 移动 · 多人协作"), pale, 13, false, Qt::AlignLeft | Qt::AlignVCenter);
        // The designer itself: a page being laid out between the page tree and the palette.
        const QRectF frame(262, 16, 252, 172);
        // The shadow is the frame moved by 4 pixels and has to be drawn before the frame that
        // covers most of it. It ends at (518, 192), still inside the 534 by 203 picture.
        p.setPen(Qt::NoPen);
        p.setBrush(deep);
        p.drawRoundedRect(frame.translated(4, 4), 6, 6);
        p.setBrush(Qt::white);
        p.drawRoundedRect(frame, 6, 6);
        p.setBrush(QColor(0x2B, 0x6C, 0xB0));
        // The title bar is made of two overlapping shapes. The rounded one gives the top corners,
        // and the square one, starting 6 lower, covers its rounded bottom corners so the bar ends
        // straight.
        p.drawRect(QRectF(frame.left(), frame.top() + 6, frame.width(), 16));
        p.drawRoundedRect(QRectF(frame.left(), frame.top(), frame.width(), 14), 6, 6);
        p.setBrush(QColor(0xD9, 0xDF, 0xF0));
        p.drawRect(QRectF(frame.left() + 6, frame.top() + 28, 40, 136));
        p.drawRect(QRectF(frame.right() - 50, frame.top() + 28, 44, 136));
        p.setBrush(kLine);
        // Three page blocks 38 high at steps of 46. The last ends 158 below the frame's top,
        // inside its 172, and the blocks stop 6 pixels before the right-hand column.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(frame.left() + 54, frame.top() + 28 + i * 46, 142, 38));
        p.setBrush(kOrange);
        p.drawRect(QRectF(frame.left() + 60, frame.top() + 34, 56, 10));
        p.setBrush(Qt::white);
        // Six slots at steps of 21 inside the right-hand column. The last ends at 151 of the
        // column's lower edge at 164, so a seventh would stick out.
        for (int i = 0; i < 6; ++i)
            p.drawRect(QRectF(frame.right() - 46, frame.top() + 34 + i * 21, 36, 12));
    });
    make("welcomName.gif", 81, 41, window, [](QPainter& p, const QRectF& r) {
        text(p, r, QStringLiteral("Tarvik"), Qt::white, 22, true, Qt::AlignLeft | Qt::AlignVCenter);
    });
    make("welcomClose.gif", 17, 17, window, [](QPainter& p, const QRectF&) { cross(p, QPointF(8.5, 8.5), 4.5, Qt::white, 2.0); });
    make("welcomListicon.gif", 17, 17, window, [&](QPainter& p, const QRectF&) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8.5, 8.5), 7, 7);
        p.setPen(QPen(deep, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 8.5), QPointF(7.5, 11), QPointF(12, 6)}));
    });
}

// ---- pictures of the sheet's picture lists: pure red is transparent ----

void pictureLists()
{
    // List pictures share one size and start out filled with the key colour, so whatever a painter
    // leaves untouched turns transparent. A painter must therefore not use pure red for something
    // that should be seen.
    auto item = [](const QString& name, const Painter& paint) { make(name, 24, 13, kKey, paint); };
    const QColor box(0x55, 0x55, 0x55);
    // Nothing is painted, so the whole picture stays in the key colour.
    item("blankIcon.bmp", [](QPainter&, const QRectF&) {});
    item("lineTypeSolid.bmp", [=](QPainter& p, const QRectF&) {
        // Without antialiasing the stroke has hard edges, so none of its pixels is a mix of ink
        // and key colour.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(box, 2));
        p.drawLine(2, 6, 21, 6);
    });
    item("lineTypeDashed.bmp", [=](QPainter& p, const QRectF&) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(box, 2, Qt::DashLine));
        p.drawLine(2, 6, 21, 6);
    });
    // Runs parallel to the file names on the next line: index i picks both the radius and the
    // name, so an entry added to one list needs its partner in the other, and the loop's count has
    // to follow.
    const qreal radii[] = {0, 2, 3.5, 5, 6};
    const char* fillets[] = {"filletNo.bmp", "filletSmall.bmp", "filletMedium.bmp", "filletLarge.bmp", "filletCircle.bmp"};
    for (int i = 0; i < 5; ++i)
        item(fillets[i], [=](QPainter& p, const QRectF&) {
            p.setPen(QPen(box, 1.2));
            p.setBrush(Qt::white);
            // The last entry is a full circle 12 across instead of a rounded box, centred in the
            // 24 pixel width.
            if (i == 4)
                p.drawEllipse(QRectF(6, 0.5, 12, 12));
            else
                p.drawRoundedRect(QRectF(2.5, 1.5, 19, 10), radii[i], radii[i]);
        });
    // Returns a painter that keeps its own copy of the colour, since it outlives this call. The
    // grey plate lets both the dark and the white sample stand out; it leaves two columns of key
    // colour on either side.
    auto letterA = [](const QColor& c) {
        return [=](QPainter& p, const QRectF&) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xCC, 0xCC, 0xCC));
            p.drawRect(QRectF(2, 0, 20, 13));
            text(p, QRectF(2, -1, 20, 14), QStringLiteral("Aa"), c, 11, true);
        };
    };
    item("textColorDark.bmp", letterA(QColor(0x22, 0x22, 0x22)));
    item("textColorLight.bmp", letterA(Qt::white));
    // With Qt::NoPen the edge colour has no effect, so the black passed for the borderless entry
    // is never seen. For the other styles the outline covers 20 by 11 pixels, one more each way
    // than the rectangle's size.
    auto button = [=](const QColor& edge, Qt::PenStyle style) {
        return [=](QPainter& p, const QRectF&) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(QColor(0xE6, 0xEE, 0xF8));
            p.setPen(style == Qt::NoPen ? QPen(Qt::NoPen) : QPen(edge, 1, style));
            p.drawRect(QRectF(2, 1, 19, 10));
        };
    };
    item("buttonBoderNo.bmp", button(Qt::black, Qt::NoPen));
    item("buttonBoderMousemove.bmp", button(kBlue, Qt::DotLine));
    item("buttonBoderLight.bmp", button(QColor(0xBB, 0xBB, 0xBB), Qt::SolidLine));
    item("buttonBoderDark.bmp", button(QColor(0x33, 0x33, 0x33), Qt::SolidLine));
    item("sliderH.bmp", [=](QPainter& p, const QRectF&) {
        p.fillRect(QRectF(2, 5, 20, 3), QColor(0xAA, 0xAA, 0xAA));
        p.setPen(QPen(box, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 6.5), 4, 4);
    });
    item("sliderV.bmp", [=](QPainter& p, const QRectF&) {
        p.fillRect(QRectF(10.5, 0, 3, 13), QColor(0xAA, 0xAA, 0xAA));
        p.setPen(QPen(box, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 6.5), 4, 4);
    });
    item("toolbarH.bmp", [=](QPainter& p, const QRectF&) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(box);
        p.setBrush(QColor(0xDF, 0xE8, 0xF6));
        p.drawRect(1, 3, 21, 7);
        // Three 4 pixel buttons at steps of 6. The last ends at 20, inside the bar that runs from
        // 1 to 22.
        for (int x : {4, 10, 16})
            p.fillRect(x, 5, 4, 4, box);
    });
    item("toolbarV.bmp", [=](QPainter& p, const QRectF&) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(box);
        p.setBrush(QColor(0xDF, 0xE8, 0xF6));
        p.drawRect(8, 0, 7, 12);
        for (int y : {2, 7})
            p.fillRect(10, y, 4, 3, box);
    });
    // Border-layout regions: the named region filled in a five-part box.
    const QRectF north(2, 0, 20, 3), south(2, 10, 20, 3), west(2, 3, 5, 7), east(17, 3, 5, 7), centre(7, 3, 10, 7);
    // Fills the five boxes and picks out the chosen one by comparing rectangles, so the argument
    // has to be one of these five or nothing is highlighted. Together they tile a 20 by 13 area:
    // heights 3, 7 and 3, and widths 5, 10 and 5 in the middle row.
    auto region = [=](const QRectF& on) {
        return [=](QPainter& p, const QRectF&) {
            p.setRenderHint(QPainter::Antialiasing, false);
            for (const QRectF& r : {north, south, west, east, centre})
                p.fillRect(r, r == on ? kBlue : QColor(0xE0, 0xE0, 0xE0));
            // The outline follows the fills, which would otherwise paint over it.
            p.setPen(box);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(2, 0, 19, 12));
        };
    };
    item("regionNorth.bmp", region(north));
    item("regionSouth.bmp", region(south));
    item("regionWest.bmp", region(west));
    item("regionEast.bmp", region(east));
    item("regionCenter.bmp", region(centre));
}

// ---- charts: the placeholders of the chart component and the chart-type list ----

void paintChart(QPainter& p, const QRectF& r, const QString& type)
{
    // The same drawing serves a 20 by 13 list icon and a 400 by 260 placeholder, so positions
    // derive from r. A type that matches no branch leaves the ground as it was. Pen and brush
    // changes are undone at the end by restore().
    const QColor c1(0x3C, 0x8D, 0xBC), c2(0xF3, 0x9C, 0x12), c3(0x00, 0xA6, 0x5A);
    const qreal w = r.width(), h = r.height();
    // Leaves margins for the axes. For the 400 by 260 placeholder the plot starts at (40, 20.8)
    // and measures 336 by 208.
    const QRectF plot = r.adjusted(w * 0.1, h * 0.08, -w * 0.06, -h * 0.12);
    // Sample data as fractions of the plot's height, or of its width for the bar chart. Columns,
    // bars and points share it, and the loops count on four entries.
    const qreal values[] = {0.45, 0.7, 0.95, 0.6};
    // Grows with the picture but stays at least one pixel: about 3.3 for a 400 wide placeholder,
    // and 1 for a list icon, where w / 120 would give 0.17.
    const qreal pen = qMax<qreal>(1, w / 120);
    auto axes = [&] {
        p.setPen(QPen(kGrey, pen));
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
    };
    // Splits the plot into four equal slots and puts a point in the middle of each. In the
    // placeholder the first lies at x 40 + 336 * 0.5 / 4 = 82 and y 228.8 - 208 * 0.45 = 135.2.
    // The columns use the same centres, so the line of "columnline" meets their tops.
    auto points = [&] {
        QPolygonF poly;
        for (int i = 0; i < 4; ++i)
            poly << QPointF(plot.left() + plot.width() * (i + 0.5) / 4, plot.bottom() - plot.height() * values[i]);
        return poly;
    };
    p.save();
    if (type == "column" || type == "columnline") {
        axes();
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            // Half a slot wide, which leaves a gap as wide as the column itself: 42 pixels each in
            // the placeholder.
            const qreal bw = plot.width() / 8;
            p.setBrush(c1);
            p.drawRect(QRectF(plot.left() + plot.width() * (i + 0.5) / 4 - bw / 2, plot.bottom() - plot.height() * values[i],
                              bw, plot.height() * values[i]));
        }
        if (type == "columnline") {
            p.setPen(QPen(c2, pen * 2));
            p.drawPolyline(points());
        }
    } else if (type == "bar") {
        axes();
        p.setPen(Qt::NoPen);
        p.setBrush(c1);
        for (int i = 0; i < 4; ++i) {
            const qreal bh = plot.height() / 8;
            p.drawRect(QRectF(plot.left(), plot.top() + plot.height() * (i + 0.5) / 4 - bh / 2, plot.width() * values[i], bh));
        }
    } else if (type == "line" || type == "area" || type == "point") {
        axes();
        const QPolygonF line = points();
        if (type == "area") {
            // Closes the curve into a surface by going down to the base line under the last point
            // and back under the first. The order matters, since swapping the two would make the
            // outline cross itself. It is painted before the line and dots so they stay on top.
            QPolygonF fill = line;
            fill << QPointF(line.last().x(), plot.bottom()) << QPointF(line.first().x(), plot.bottom());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(c1.red(), c1.green(), c1.blue(), 110));
            p.drawPolygon(fill);
        }
        if (type != "point") {
            p.setPen(QPen(c1, pen * 2));
            p.drawPolyline(line);
        }
        p.setPen(Qt::NoPen);
        // The point chart has no line and sets its dots in the second colour; line and area use
        // the line's own colour.
        p.setBrush(type == "point" ? c2 : c1);
        for (const QPointF& pt : line)
            p.drawEllipse(pt, pen * 2.5, pen * 2.5);
    } else if (type == "pie" || type == "doughnut") {
        const qreal d = qMin(w, h) * 0.8;
        const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        const QColor colours[] = {c1, c2, c3};
        // Degrees of the three slices. They add up to 360, so the pie closes without a gap; a
        // changed value has to be made up for in another.
        const int spans[] = {160, 110, 90};
        // Qt counts pie angles counter-clockwise from three o'clock, in sixteenths of a degree,
        // hence the factor 16 below. Starting at 90 puts the first cut at twelve o'clock, and the
        // slices begin at 90, 250 and 360.
        int start = 90;
        p.setPen(QPen(Qt::white, pen));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawPie(circle, start * 16, spans[i] * 16);
            start += spans[i];
        }
        // The hole is a white disc laid over the finished pie, so it blends in only on a white
        // ground, which both callers supply.
        if (type == "doughnut") {
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(circle.center(), d * 0.28, d * 0.28);
        }
    } else if (type == "gauge") {
        // A half circle needs only about half its diameter in height, so the height may count 1.6
        // times. In the placeholder min(400, 416) * 0.8 gives 320. The centre moves down by 15
        // percent of the height to use the space the missing lower half leaves.
        const qreal d = qMin(w, h * 1.6) * 0.8;
        const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2 + h * 0.15, d, d);
        p.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), d / 10, Qt::SolidLine, Qt::FlatCap));
        // The arc's rectangle shrinks by half the pen's width, d / 20, so the thick stroke keeps
        // its outer edge on the circle. The grey scale runs over the upper half turn.
        p.drawArc(circle.adjusted(d / 20, d / 20, -d / 20, -d / 20), 0, 180 * 16);
        p.setPen(QPen(c1, d / 10, Qt::SolidLine, Qt::FlatCap));
        // The coloured part runs from 70 degrees to 180, the left end of the scale, and covers 110
        // of its 180 degrees. It is painted over the grey arc, so the order counts.
        p.drawArc(circle.adjusted(d / 20, d / 20, -d / 20, -d / 20), 70 * 16, 110 * 16);
        p.setPen(QPen(kInk, pen * 1.5, Qt::SolidLine, Qt::RoundCap));
        // The needle points up and to the right at 60 degrees. Its y part is negated because
        // screen coordinates grow downwards while the angle is counted upwards.
        p.drawLine(circle.center(), circle.center() + QPointF(d * 0.3 * qCos(qDegreesToRadians(60.0)),
                                                              -d * 0.3 * qSin(qDegreesToRadians(60.0))));
    } else if (type == "radar") {
        const qreal rad = qMin(w, h) * 0.4;
        const QPointF c = r.center();
        // Builds a five-cornered outline, first corner straight up, the rest clockwise at steps of
        // 72 degrees. A null k gives the regular grid shape; otherwise k must hold five factors
        // that pull each corner towards the centre. With k 0.6 and the placeholder's radius of 104
        // the second corner lies 62.4 from the centre.
        auto poly = [&](qreal scale, const qreal* k) {
            QPolygonF pg;
            for (int i = 0; i < 5; ++i) {
                const qreal a = qDegreesToRadians(-90.0 + i * 72);
                pg << c + QPointF(qCos(a), qSin(a)) * rad * scale * (k ? k[i] : 1.0);
            }
            return pg;
        };
        p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), pen));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(poly(1, nullptr));
        p.drawPolygon(poly(0.5, nullptr));
        const qreal k[] = {0.9, 0.6, 0.8, 0.5, 0.7};
        p.setPen(QPen(c1, pen * 1.5));
        p.setBrush(QColor(c1.red(), c1.green(), c1.blue(), 90));
        p.drawPolygon(poly(1, k));
    }
    p.restore();
}

void charts()
{
    // One row per chart type. type must be spelled as paintChart() compares it, or both pictures
    // come out without a chart.
    struct Chart {
        const char* type;
        const char* listPicture;
        const char* placeholder;
    };
    const Chart charts[] = {
        {"column", "chartColumn.bmp", "chartImageColumn.JPG"},
        {"bar", "chartBar.bmp", "chartImageBar.JPG"},
        {"line", "chartLine.bmp", "chartImageLine.JPG"},
        {"pie", "chartPie.bmp", "chartImagePie.jpg"},
        {"area", "chartArea.bmp", "chartImageArea.JPG"},
        {"point", "chartPoint.bmp", "chartImagePoint.JPG"},
        {"doughnut", "chartDoughnut.bmp", "chartImageDoughnut.JPG"},
        {"gauge", "chartGauge.bmp", "chartImageGauge.JPG"},
        {"radar", "chartRadar.bmp", "chartImageRadar.JPG"},
        {"columnline", "chartColumnLine.bmp", "chartImageColumnLine.JPG"},
    };
    for (const Chart& c : charts) {
        const QString type = QString::fromLatin1(c.type);
        // The white plate covers the key colour behind the chart and leaves two transparent
        // columns on either side. The chart gets the same shrunken rectangle, so it stays on the
        // plate.
        make(c.listPicture, 24, 13, kKey, [=](QPainter& p, const QRectF& r) {
            p.fillRect(r.adjusted(2, 0, -2, 0), Qt::white);
            paintChart(p, r.adjusted(2, 0, -2, 0), type);
        });
        make(c.placeholder, 400, 260, Qt::white, [=](QPainter& p, const QRectF& r) { paintChart(p, r, type); });
    }
}

// ---- component pictures ----

void paintLandscape(QPainter& p, const QRectF& r)
{
    // A plainer scene than the one of the same name in model.cpp. Both sit in unnamed namespaces,
    // so the two definitions do not clash, and a change to one leaves the other alone.
    p.fillRect(r, QColor(0xE8, 0xEE, 0xF4));
    const qreal w = r.width(), h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF3, 0xC6, 0x3F));
    p.drawEllipse(QPointF(r.left() + w * 0.72, r.top() + h * 0.28), w * 0.1, w * 0.1);
    p.setBrush(QColor(0x7F, 0xA8, 0x6B));
    p.drawPolygon(QPolygonF({r.bottomLeft(), QPointF(r.left() + w * 0.35, r.top() + h * 0.4),
                             QPointF(r.left() + w * 0.6, r.top() + h * 0.7), QPointF(r.left() + w * 0.75, r.top() + h * 0.55),
                             r.bottomRight()}));
}

void componentPictures()
{
    make("defaultImage.JPG", 105, 105, Qt::white, [](QPainter& p, const QRectF& r) {
        paintLandscape(p, r.adjusted(8, 8, -8, -8));
        // The frame repeats the scene's rectangle and comes second, so the hills do not cover its
        // lower edge.
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(8, 8, -8, -8));
    });
    make("imageNoFound.JPG", 105, 105, Qt::white, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(kGrey, 1, Qt::DashLine));
        p.drawRect(r.adjusted(8, 8, -8, -8));
        cross(p, QPointF(52, 44), 12, kRed, 4);
        text(p, QRectF(0, 64, 105, 30), QStringLiteral("图片不存在"), kGrey, 12);
    });
    // Returns a painter for a month sheet. head colours both the title and the chosen day, and
    // rounded selects the shape of that day's mark.
    auto calendar = [](const QColor& head, bool rounded) {
        return [=](QPainter& p, const QRectF& r) {
            p.fillRect(QRectF(0, 0, r.width(), 30), head);
            text(p, QRectF(0, 0, r.width(), 30), QStringLiteral("2016年 6月"), Qt::white, 13, true);
            chevron(p, QPointF(14, 15), 4, 180, Qt::white);
            chevron(p, QPointF(r.width() - 14, 15), 4, 0, Qt::white);
            const char* days[] = {"日", "一", "二", "三", "四", "五", "六"};
            // The 52 pixels are the title's 30 and the weekday row's 22. The rest is split into
            // six weeks, so a 200 by 196 sheet has cells of about 28.6 by 24.
            const qreal cw = r.width() / 7, ch = (r.height() - 52) / 6;
            for (int i = 0; i < 7; ++i)
                text(p, QRectF(i * cw, 30, cw, 22), QString::fromUtf8(days[i]), kInk, 11);
            for (int n = 0; n < 30; ++n) {
                // June 2016 began on a Wednesday, which is column 3 in a week starting on Sunday,
                // so the days shift by three cells. The 15th (n = 14) lands in cell 17: column 3,
                // third row, at y 100. Changing the title's month means changing this shift and
                // the loop's 30 days.
                const int cell = n + 3;
                const QRectF c(cell % 7 * cw, 52 + cell / 7 * ch, cw, ch);
                // The mark is painted before the number, which then stands on it in white.
                if (n == 14) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(head);
                    if (rounded)
                        p.drawRoundedRect(c.adjusted(3, 2, -3, -2), 4, 4);
                    else
                        p.drawRect(c.adjusted(1, 1, -1, -1));
                }
                text(p, c, QString::number(n + 1), n == 14 ? Qt::white : kInk, 11);
            }
        };
    };
    make("datemenu.jpg", 200, 196, Qt::white, calendar(QColor(0x5C, 0x8F, 0xC8), false));
    make("datemenu2.jpg", 200, 196, Qt::white, calendar(kBlue, true));
    // Draws an edit field with a button area at its right end and hands that area to the given
    // painter for the glyph. For a 150 by 20 field the area is 17 by 18 at (132, 1), just inside
    // the border.
    auto inputBox = [](const std::function<void(QPainter&, const QRectF&)>& button) {
        return [=](QPainter& p, const QRectF& r) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QColor(0xB5, 0xB8, 0xC8));
            p.setBrush(Qt::white);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const QRectF b(r.width() - 18, 1, 17, r.height() - 2);
            p.fillRect(b, QColor(0xE8, 0xEC, 0xF2));
            p.setPen(QColor(0xB5, 0xB8, 0xC8));
            p.drawLine(b.topLeft(), b.bottomLeft());
            // The frame needed hard pixels; the glyph may have slanted edges, so smoothing is
            // switched back on before it is drawn.
            p.setRenderHint(QPainter::Antialiasing);
            button(p, b);
        };
    };
    make("comboBoxButton.bmp", 150, 20, Qt::white, inputBox([](QPainter& p, const QRectF& b) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        const QPointF c = b.center();
        p.drawPolygon(QPolygonF({c + QPointF(-4, -2), c + QPointF(4, -2), c + QPointF(0, 3)}));
    }));
    make("dateTimeEdit.jpg", 150, 21, Qt::white, inputBox([](QPainter& p, const QRectF& b) {
        const QRectF c(b.center().x() - 5, b.center().y() - 5, 10, 10);
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(c);
        p.fillRect(QRectF(c.left(), c.top(), c.width(), 3), kRed);
    }));
    make("updownEdit.jpg", 150, 35, Qt::white, [](QPainter& p, const QRectF& r) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0xC8, 0xC7, 0xCC));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    });
    // Both steppers share the minus stroke, and plus adds the upright one. The dividing line goes
    // on the side facing the field between them: the left edge for plus, the right edge for minus.
    // Their height of 33 is the 35 of updownEdit.jpg less its two border rows.
    auto step = [](bool plus) {
        return [=](QPainter& p, const QRectF& r) {
            p.fillRect(r, QColor(0xF7, 0xF7, 0xF7));
            p.setPen(QPen(QColor(0xC8, 0xC7, 0xCC), 1));
            p.drawLine(plus ? r.topLeft() : r.topRight(), plus ? r.bottomLeft() : r.bottomRight());
            p.setPen(QPen(kInk, 2));
            const QPointF c = r.center();
            p.drawLine(c - QPointF(6, 0), c + QPointF(6, 0));
            if (plus)
                p.drawLine(c - QPointF(0, 6), c + QPointF(0, 6));
        };
    };
    make("upDownEditLeft.png", 41, 33, QColor(), step(false));
    make("upDownEditRight.png", 41, 33, QColor(), step(true));
    make("editSearch.png", 16, 16, QColor(), [](QPainter& p, const QRectF&) {
        p.setPen(QPen(kGrey, 1.5));
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    });
    make("htmlEditorTools.bmp", 542, 28, QColor(0xF4, 0xF4, 0xF4), [](QPainter& p, const QRectF& r) {
        p.setPen(QColor(0xD0, 0xD0, 0xD0));
        p.drawLine(r.bottomLeft() - QPointF(0, 0.5), r.bottomRight() - QPointF(0, 0.5));
        // A bar in this list stands for a group separator and is drawn as a line, not as a button
        // with that letter.
        const char* tools[] = {"B", "I", "U", "S", "|", "≡", "☰", "|", "A", "▦", "↶", "↷"};
        qreal x = 6;
        for (const char* t : tools) {
            const QString s = QString::fromUtf8(t);
            if (s == QLatin1String("|")) {
                p.setPen(QColor(0xC8, 0xC8, 0xC8));
                p.drawLine(QPointF(x + 2, 6), QPointF(x + 2, 22));
                // A separator advances by 6, a button by 24 (20 wide and 4 apart). Ten buttons and
                // two separators bring x from 6 to 258, well within the 542 pixels.
                x += 6;
                continue;
            }
            p.setPen(QColor(0xC8, 0xC8, 0xC8));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(x, 4, 20, 20), 2, 2);
            QFont f;
            text(p, QRectF(x, 4, 20, 20), s, kInk, 12, s == QLatin1String("B"));
            x += 24;
        }
    });
    make("separatorH.jpg", 8, 18, QColor(0xDF, 0xE8, 0xF6), [](QPainter& p, const QRectF&) {
        p.setRenderHint(QPainter::Antialiasing, false);
        // A blue line with a white one beside it gives an engraved look. separatorV.jpg below is
        // the same drawing turned on its side.
        p.setPen(QColor(0x99, 0xBB, 0xE8));
        p.drawLine(3, 2, 3, 15);
        p.setPen(Qt::white);
        p.drawLine(4, 2, 4, 15);
    });
    make("separatorV.jpg", 18, 8, QColor(0xDF, 0xE8, 0xF6), [](QPainter& p, const QRectF&) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0x99, 0xBB, 0xE8));
        p.drawLine(2, 3, 15, 3);
        p.setPen(Qt::white);
        p.drawLine(2, 4, 15, 4);
    });
    make("navigateAarrow.png", 16, 16, QColor(), [](QPainter& p, const QRectF&) { chevron(p, QPointF(8, 8), 4.5, 0, kGrey, 2); });
    make("navigateDown.png", 16, 16, QColor(), [](QPainter& p, const QRectF&) { chevron(p, QPointF(8, 8), 4.5, 90, kGrey, 2); });
    make("collapse.png", 16, 16, QColor(), [](QPainter& p, const QRectF&) {
        // The strokes are white, so they show only where the picture is laid over a darker colour.
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        for (qreal y : {4.0, 8.0, 12.0})
            p.drawLine(QPointF(3, y), QPointF(13, y));
    });
    make("anchorpoint.png", 20, 20, QColor(), [](QPainter& p, const QRectF&) {
        p.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 4), 2.2, 2.2);
        p.drawLine(QPointF(10, 6.5), QPointF(10, 17));
        p.drawLine(QPointF(6, 9), QPointF(14, 9));
        // The hooks are the lower part of an ellipse: 140 degrees counter-clockwise from 200,
        // which passes the bottom at 270 and ends at 340.
        p.drawArc(QRectF(3.5, 7, 13, 10.5), 200 * 16, 140 * 16);
    });
    make("scriptComponent.bmp", 24, 24, Qt::white, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(0xC0, 0x9A, 0x00), 1));
        p.setBrush(QColor(0xF7, 0xDF, 0x1E));
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        text(p, r.adjusted(0, 2, 0, 0), QStringLiteral("JS"), kInk, 11, true);
    });
}

// ---- title strips and tool glyphs of dialogs and Ext panels ----

void dialogParts()
{
    // The title strips do not vary from left to right, so they can be widened without a visible
    // seam or distortion.
    make("extPanelTitile.bmp", 8, 26, Qt::white, [](QPainter& p, const QRectF& r) {
        gradient(p, r, QColor(0xE4, 0xEC, 0xF7), QColor(0xC5, 0xD6, 0xEC));
        p.setPen(QColor(0x99, 0xBB, 0xE8));
        // bottomLeft() of a QRectF is the true lower edge, 26 here, not the last pixel row as with
        // QRect. Going up by half a pixel puts the line on the centre of the last row.
        p.drawLine(r.bottomLeft() - QPointF(0, 0.5), r.bottomRight() - QPointF(0, 0.5));
    });
    make("extDialogTitile.bmp", 8, 26, Qt::white, [](QPainter& p, const QRectF& r) {
        gradient(p, r, QColor(0xD3, 0xE1, 0xF1), QColor(0xB0, 0xC8, 0xE6));
    });
    make("extFormTitile.bmp", 8, 26, Qt::white, [](QPainter& p, const QRectF& r) {
        gradient(p, r, QColor(0xEC, 0xF1, 0xF8), QColor(0xCF, 0xDD, 0xEF));
    });
    // Wraps a glyph in the common bordered box. The box is drawn first and the glyph over it; the
    // glyph gets no rectangle, so its coordinates are fixed for the 15 by 15 picture.
    auto tool = [](const QColor& bg, const std::function<void(QPainter&)>& glyph) {
        return [=](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(0x8C, 0xA9, 0xCF), 1));
            p.setBrush(bg);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            glyph(p);
        };
    };
    const QColor extTool(0xEB, 0xF1, 0xFA), dark(0x15, 0x42, 0x8B);
    make("extPanelClose.bmp", 15, 15, QColor(0xD3, 0xE1, 0xF1), tool(extTool, [=](QPainter& p) { cross(p, QPointF(7.5, 7.5), 3, dark, 1.6); }));
    make("extPanelClose2.bmp", 15, 15, Qt::white, [](QPainter& p, const QRectF&) { cross(p, QPointF(7.5, 7.5), 4, kGrey, 1.8); });
    make("extWindowMax.bmp", 15, 15, QColor(0xD3, 0xE1, 0xF1), tool(extTool, [=](QPainter& p) {
        p.setPen(QPen(dark, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, 7, 7));
        // A second line one pixel under the top edge thickens it into the title bar of a small
        // window.
        p.drawLine(QPointF(4, 5), QPointF(11, 5));
    }));
    // Pairs each file with the angle chevron() expects, where 0 points right and positive angles
    // turn clockwise.
    const struct {
        const char* name;
        qreal angle;
    } folds[] = {{"extPanelFoldExtUp.bmp", -90}, {"extPanelFoldExtDown.bmp", 90}, {"extPanelFoldExtLeft.bmp", 180},
                 {"extPanelFoldExtRight.bmp", 0}};
    for (const auto& f : folds)
        make(f.name, 15, 15, QColor(0xD3, 0xE1, 0xF1), tool(extTool, [=](QPainter& p) { chevron(p, QPointF(7.5, 7.5), 3, f.angle, dark); }));
    make("extPanelFoldExtUp2.bmp", 15, 15, Qt::white, [](QPainter& p, const QRectF&) { chevron(p, QPointF(7.5, 7.5), 3.5, -90, kGrey, 1.8); });
}

// ---- menus, tabs and accordions: button backgrounds stretched under a caption ----

void menuButtons()
{
    const QColor top(0xF7, 0xF7, 0xF7), bottom(0xE3, 0xE3, 0xE3), brightTop(0x5A, 0x9F, 0xD8), brightBottom(0x2B, 0x6C, 0xB0);
    // Returns a painter for one button of a horizontal menu. The flags tell which ends are
    // rounded, so that first, middle and last buttons join into one bar.
    auto button = [=](bool bright, bool roundLeft, bool roundRight) {
        return [=](QPainter& p, const QRectF& r) {
            QPainterPath path;
            path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            // Starts from a box with four round corners and adds a square half on every side that
            // should be straight. The first button gets a square right half; a middle one gets
            // both halves, which together cover the whole picture.
            QPainterPath square;
            if (!roundLeft)
                square.addRect(QRectF(0, 0, r.width() / 2, r.height()));
            if (!roundRight)
                square.addRect(QRectF(r.width() / 2, 0, r.width() / 2, r.height()));
            p.setClipPath(path.united(square));
            gradient(p, r, bright ? brightTop : top, bright ? brightBottom : bottom);
            // Clipping ends before the separator is drawn, so the button's shape cannot cut it.
            // Corner pixels outside the shape keep the background colour.
            p.setClipping(false);
            p.setPen(QColor(0xC8, 0xC8, 0xC8));
            p.drawLine(QPointF(r.right() - 0.5, 6), QPointF(r.right() - 0.5, r.bottom() - 6));
        };
    };
    make("menuHButtonFirst.JPG", 88, 36, QColor(0xF3, 0xF3, 0xF3), button(false, true, false));
    make("menuHButtonFirstBright.JPG", 88, 36, QColor(0xF3, 0xF3, 0xF3), button(true, true, false));
    make("menuHButton.JPG", 88, 36, QColor(0xF3, 0xF3, 0xF3), button(false, false, false));
    make("menuHButtonBright.JPG", 88, 36, QColor(0xF3, 0xF3, 0xF3), button(true, false, false));
    make("menuHButtonLast.JPG", 88, 36, QColor(0xF3, 0xF3, 0xF3), button(false, false, true));
    make("menuHButtonLastBright.JPG", 88, 36, QColor(0xF3, 0xF3, 0xF3), button(true, false, true));
    // first changes the colours of the normal state alone. A bright first row has the same
    // gradient as the other bright rows and differs just in its height, 41 against 43.
    auto row = [=](bool bright, bool first) {
        return [=](QPainter& p, const QRectF& r) {
            gradient(p, r, bright ? brightTop : (first ? QColor(0xE9, 0xEE, 0xF5) : top),
                     bright ? brightBottom : (first ? QColor(0xD5, 0xDD, 0xE9) : bottom));
            p.setPen(QColor(0xC8, 0xC8, 0xC8));
            p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
        };
    };
    make("menuVButtonFirst.JPG", 95, 41, Qt::white, row(false, true));
    make("menuVButtonFirstBright.JPG", 95, 41, Qt::white, row(true, true));
    make("menuVButton.JPG", 95, 43, Qt::white, row(false, false));
    make("menuVButtonBright.JPG", 95, 43, Qt::white, row(true, false));
    make("menuPop.JPG", 280, 43, Qt::white, [](QPainter& p, const QRectF& r) {
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        // The line begins at 12, so entries stacked in the popup are divided by lines indented on
        // the left.
        p.drawLine(QPointF(12, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    });
    make("extMenu.JPG", 40, 28, Qt::white, [](QPainter& p, const QRectF& r) {
        gradient(p, r, QColor(0xF5, 0xF8, 0xFC), QColor(0xDA, 0xE6, 0xF4));
    });
    auto tab = [](const QColor& a, const QColor& b, const QColor& edge, bool selected) {
        return [=](QPainter& p, const QRectF& r) {
            QPainterPath path;
            // The shape reaches 4 pixels below the picture. In a 28 high tab the lower corners
            // start to bend at 28, just out of sight, so the sides run straight down and only the
            // top looks rounded.
            path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, 4), 4, 4);
            p.setClipPath(path);
            gradient(p, r, a, b);
            p.setClipping(false);
            p.setPen(edge);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            // An unselected tab is closed off by a bottom line. The selected one stays open at the
            // bottom, so it appears joined to the page beneath it.
            if (!selected)
                p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
        };
    };
    make("tabButton.JPG", 80, 28, Qt::white, tab(QColor(0xF2, 0xF2, 0xF2), QColor(0xDD, 0xDD, 0xDD), QColor(0xB8, 0xB8, 0xB8), false));
    make("tabButtonBright.JPG", 80, 28, Qt::white, tab(Qt::white, QColor(0xF4, 0xF8, 0xFD), QColor(0x99, 0xBB, 0xE8), true));
    make("tabButton2.JPG", 100, 44, Qt::white, [](QPainter& p, const QRectF& r) {
        p.setPen(QColor(0xDD, 0xDD, 0xDD));
        p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    });
    make("tabButtonBright2.JPG", 100, 44, Qt::white, [](QPainter& p, const QRectF& r) {
        p.setPen(QColor(0xDD, 0xDD, 0xDD));
        p.setBrush(Qt::white);
        // Extended below the picture for the same reason as the tabs above. The blue strip follows
        // so that it covers the rounded top edge.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, 6), 4, 4);
        p.fillRect(QRectF(0, 0, r.width(), 3), kBlue);
    });
    auto header = [](const QColor& a, const QColor& b, bool open) {
        return [=](QPainter& p, const QRectF& r) {
            gradient(p, r, a, b);
            p.setPen(QColor(0xC8, 0xC8, 0xC8));
            p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
            // An open section shows a white arrow pointing down, a closed one a grey arrow
            // pointing right. White suits the strong colours given to the open headers; grey suits
            // the light closed ones.
            chevron(p, QPointF(r.right() - 14, r.center().y()), 3.5, open ? 90 : 0, open ? QColor(Qt::white) : kGrey);
        };
    };
    make("Accordion.JPG", 236, 31, Qt::white, header(QColor(0xF7, 0xF7, 0xF7), QColor(0xE3, 0xE3, 0xE3), false));
    make("AccordionBright.JPG", 236, 31, Qt::white, header(QColor(0x5A, 0x9F, 0xD8), QColor(0x2B, 0x6C, 0xB0), true));
    make("Accordionh5.png", 236, 44, Qt::white, header(Qt::white, Qt::white, false));
    make("AccordionBrighth5.png", 236, 44, Qt::white, header(QColor(0x00, 0x7A, 0xFF), QColor(0x00, 0x7A, 0xFF), true));
    auto dot = [](const QColor& c) {
        return [=](QPainter& p, const QRectF& r) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // A dot 8 across in a 24 wide picture, so that pictures set side by side leave 16
            // pixels between dots.
            p.drawEllipse(r.center(), 4, 4);
        };
    };
    make("truns_noselect.png", 24, 10, QColor(), dot(QColor(0xCC, 0xCC, 0xCC)));
    make("truns_select.png", 24, 10, QColor(), dot(kBlue));
}

// ---- check marks and the tree's pictures ----

void checksAndTree()
{
    auto checkBox = [](bool checked) {
        return [=](QPainter& p, const QRectF&) {
            // Border and fill share the blue when checked, so the box reads as one solid shape
            // under the white tick. The half-pixel position keeps its straight edges sharp.
            p.setPen(QPen(checked ? kBlue : QColor(0x8A, 0x8A, 0x8A), 1));
            p.setBrush(checked ? kBlue : QColor(Qt::white));
            p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
            if (checked) {
                p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF({{5, 8}, {7, 10.5}, {11, 5.5}}));
            }
        };
    };
    make("check.png", 16, 16, QColor(), checkBox(true));
    make("checkNo.png", 16, 16, QColor(), checkBox(false));
    auto radio = [](bool checked) {
        return [=](QPainter& p, const QRectF&) {
            p.setPen(QPen(checked ? kBlue : QColor(0x8A, 0x8A, 0x8A), 1));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
            if (checked) {
                p.setPen(Qt::NoPen);
                p.setBrush(kBlue);
                p.drawEllipse(QPointF(8, 8), 3, 3);
            }
        };
    };
    make("radioCheck.png", 16, 16, QColor(), radio(true));
    make("radioCheckNo.png", 16, 16, QColor(), radio(false));

    // Connectors: a dotted line from the row's centre up, down (when followed by a
    // sibling) and right to the icon, with a +/- box for parents.
    const QPen dots(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine);
    // Bit flags, so a connector is described by combining its strokes. Plus and Minus each bring
    // the box with a horizontal stroke, and Plus adds the vertical one; use at most one of them.
    enum Part { Up = 1, Down = 2, Right = 4, Plus = 8, Minus = 16 };
    auto connector = [=](int parts) {
        return [=](QPainter& p, const QRectF&) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(dots);
            // The strokes meet at (8, 8). Up reaches row 0 and Down reaches row 15, so the line
            // runs on without a break between rows stacked 16 pixels apart.
            if (parts & Up)
                p.drawLine(8, 0, 8, 8);
            if (parts & Down)
                p.drawLine(8, 8, 8, 15);
            if (parts & Right)
                p.drawLine(8, 8, 15, 8);
            if (parts & (Plus | Minus)) {
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.setBrush(Qt::white);
                // The white box comes after the dotted strokes and hides where they meet. It
                // covers pixels 4 to 12, which puts its middle on the same point (8, 8).
                p.drawRect(4, 4, 8, 8);
                p.setPen(kInk);
                p.drawLine(6, 8, 10, 8);
                if (parts & Plus)
                    p.drawLine(8, 6, 8, 10);
            }
        };
    };
    // The flags follow the row's place: a first row has no stroke up, a last row none down, a
    // middle row both. treeLine.png has no stroke to the right, so it carries a line past a row
    // without joining it.
    make("treeLine.png", 16, 16, QColor(), connector(Up | Down));
    make("treeLeafFirst.png", 16, 16, QColor(), connector(Down | Right));
    make("treeLeafMiddle.png", 16, 16, QColor(), connector(Up | Down | Right));
    make("treeLeafLast.png", 16, 16, QColor(), connector(Up | Right));
    make("treeExpandFirst.png", 16, 16, QColor(), connector(Down | Right | Minus));
    make("treeExpandMiddle.png", 16, 16, QColor(), connector(Up | Down | Right | Minus));
    make("treeExpandLast.png", 16, 16, QColor(), connector(Up | Right | Minus));
    make("treeCollapseFirst.png", 16, 16, QColor(), connector(Down | Right | Plus));
    make("treeCollapseMiddle.png", 16, 16, QColor(), connector(Up | Down | Right | Plus));
    make("treeCollapseLast.png", 16, 16, QColor(), connector(Up | Right | Plus));
    make("treepage.png", 16, 16, QColor(), [](QPainter& p, const QRectF&) {
        p.setPen(QPen(QColor(0x70, 0x80, 0x90), 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}));
        p.drawLine(QPointF(5.5, 7.5), QPointF(10.5, 7.5));
        p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
    });
    auto folder = [](bool open) {
        return [=](QPainter& p, const QRectF&) {
            p.setPen(QPen(QColor(0xB0, 0x84, 0x20), 1));
            p.setBrush(QColor(0xF5, 0xC8, 0x4C));
            p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
            // The open folder keeps the closed shape and lays a slanted, lighter front over it.
            if (open) {
                p.setBrush(QColor(0xFB, 0xE0, 0x8A));
                p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
            }
        };
    };
    make("treeOpen.png", 16, 16, QColor(), folder(true));
    make("treeClose.png", 16, 16, QColor(), folder(false));
}

// ---- sliders: tracks stretched along the body, thumbs at their own size ----

void sliders()
{
    // Describes one slider style. suffix becomes part of the file names, thickness is the track's
    // height when it lies flat, and thumbH is the thumb's size on a horizontal slider.
    struct Look {
        const char* suffix;
        QColor track;
        int thickness;
        QSize thumbH;
    };
    const Look looks[] = {
        {"", QColor(0xC5, 0xD6, 0xEC), 6, QSize(12, 20)},
        {"h5", QColor(0x00, 0x7A, 0xFF), 2, QSize(20, 20)},
        {"bs", QColor(0xE0, 0xE0, 0xE0), 10, QSize(18, 18)},
    };
    for (const Look& l : looks) {
        const QString s = QString::fromLatin1(l.suffix);
        // The track is a plain colour, so the background does the work and the picture can be
        // stretched to any length. The vertical track swaps width and height.
        make(QStringLiteral("slider_H%1.jpg").arg(s), 100, l.thickness, l.track, [](QPainter&, const QRectF&) {});
        make(QStringLiteral("slider_V%1.jpg").arg(s), l.thickness, 100, l.track, [](QPainter&, const QRectF&) {});
        // A square thumb is drawn as a circle and an oblong one as a rounded box. The 12 by 20
        // thumb is therefore a box, while the 20 by 20 and 18 by 18 ones are round; changing a
        // size can change the shape as well.
        const bool round = l.thumbH.width() == l.thumbH.height();
        auto thumb = [=](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
            p.setBrush(s == QLatin1String("bs") ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white));
            if (round)
                p.drawEllipse(r.adjusted(1, 1, -1, -1));
            else
                p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        };
        make(QStringLiteral("slider_H_p%1.png").arg(s), l.thumbH.width(), l.thumbH.height(), QColor(), thumb);
        // The vertical thumb swaps the sides, so 12 by 20 becomes 20 by 12. The painter works from
        // the rectangle it gets and needs no second version.
        make(QStringLiteral("slider_V_p%1.png").arg(s), l.thumbH.height(), l.thumbH.width(), QColor(), thumb);
    }
}

} // namespace

void writeImages(const QString& dataDir)
{
    // Must come first, because make() puts this folder before every name. The groups below share
    // no other changing state and write different files, so their own order is free.
    g_dir = dataDir + QStringLiteral("/images/");
    marks();
    tabStrip();
    pageMarks();
    welcome();
    pictureLists();
    charts();
    componentPictures();
    dialogParts();
    menuButtons();
    checksAndTree();
    sliders();

    // The palette preview of the "HTML" entry.
    QImage html = blank(200, 120, Qt::white);
    // Repeats the steps of make() by hand, since this picture goes to components/preview and
    // make() writes under g_dir.
    QPainter p(&html);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 1));
    p.drawRect(QRectF(0.5, 0.5, 199, 119));
    text(p, QRectF(0, 20, 200, 50), QStringLiteral("</HTML>"), kBlue, 30, true);
    text(p, QRectF(0, 70, 200, 30), QStringLiteral("自由编写的HTML代码"), kGrey, 13);
    // The painter has to let go of the image before it is saved, as in make().
    p.end();
    save(html, dataDir + QStringLiteral("/components/preview/html.jpg"));
}

} // namespace imagegen
