// Palette icons: one 16 x 16 glyph per component class, in images\comico\.
#include "draw.h"
#include "mainwindow/kinds.h"
#include <QHash>
#include <QPainterPath>
#include <functional>

namespace imagegen {

namespace {

// Default stroke colour: pen, box, lines and arrow use it when the caller names none.
const QColor kFrame(0x5A, 0x6B, 0x80);
// Pale fill for secondary areas. The default fill of box is white, so glyphs pass this one
// explicitly.
const QColor kFill(0xE4, 0xEE, 0xF9);

// Round caps reach half the pen width past each end, so a stroke from 2 to 14 at width 1 covers
// 1.5 to 14.5.
QPen pen(const QColor& c = kFrame, qreal w = 1) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The edge is one unit wide and centred on r, so coordinates ending in .5 put it on whole pixels:
// a side at 1.5 covers 1 to 2, and the inside starts at 2. That is why fills inside such a box
// start at 2. The pen and brush stay set on return, and some glyphs go on drawing with them.
void box(QPainter& p, const QRectF& r, const QColor& fill = Qt::white, const QColor& edge = kFrame, qreal radius = 1)
{
    p.setPen(pen(edge));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Draws one horizontal stroke from x0 to x1 at each y. It leaves its pen set and does not touch
// the brush, so a following drawLine comes out in the same colour.
void lines(QPainter& p, qreal x0, qreal x1, std::initializer_list<qreal> ys, const QColor& c = kFrame)
{
    p.setPen(pen(c));
    for (qreal y : ys)
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// Draws an open chevron around c, with its tip s / 2 ahead and its arms reaching s to either side.
// The angle is in degrees clockwise: 0 points right, 180 left. With c = (6, 8), s = 2 and angle 0
// the points are (5, 6), (7, 8) and (5, 10).
void arrow(QPainter& p, const QPointF& c, qreal s, qreal angle, const QColor& col = kFrame)
{
    // The transform must not reach the strokes that a glyph draws afterwards; the restore also
    // brings back the caller's pen and brush, unlike box and lines.
    p.save();
    // Moving the origin to c before rotating makes the chevron turn about its own centre, not
    // about the corner of the icon.
    p.translate(c);
    p.rotate(angle);
    p.setPen(pen(col, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(-s / 2, -s), QPointF(s / 2, 0), QPointF(-s / 2, s)}));
    p.restore();
}

void label(QPainter& p, const QRectF& r, const QString& s, const QColor& c, qreal px, bool bold = true)
{
    text(p, r, s, c, px, bold);
}

// Frames of a frameset as rectangles in a 14 x 12 box at (1, 2).
QList<QRectF> framesetParts(const QString& cls)
{
    // Half a unit in from the box on each side, so that one-unit edges stay within it: the right
    // side at 1.5 + 13 = 14.5 is painted up to 15, the bottom at 13.5 up to 14.
    const qreal l = 1.5, t = 2.5, w = 13, h = 11;
    // Scales fractions of the page to icon units. The right frame of TJFramesetLeftRight, {.35, 0,
    // .65, 1}, becomes x = 1.5 + 4.55 = 6.05, y = 2.5, width 8.45 and height 11.
    auto R = [&](qreal x, qreal y, qreal cw, qreal ch) { return QRectF(l + x * w, t + y * h, cw * w, ch * h); };
    // Each inner list is one frame as x, y, width and height in fractions of the page, and needs
    // all four numbers because the loop below indexes 0 to 3. The frames are later painted in the
    // order given here.
    static const QHash<QString, QList<QList<qreal>>> parts = {
        {"TJFramesetLeftRight", {{0, 0, .35, 1}, {.35, 0, .65, 1}}},
        {"TJFramesetTopBottom", {{0, 0, 1, .35}, {0, .35, 1, .65}}},
        {"TJFramesetTopCenterBottom", {{0, 0, 1, .25}, {0, .25, 1, .5}, {0, .75, 1, .25}}},
        {"TJFramesetLeftCenterRight", {{0, 0, .25, 1}, {.25, 0, .5, 1}, {.75, 0, .25, 1}}},
        {"TJFramesetOther1", {{0, 0, 1, .25}, {0, .25, .35, .5}, {.35, .25, .65, .5}, {0, .75, 1, .25}}},
        {"TJFramesetOther2", {{0, 0, 1, .25}, {0, .25, .25, .5}, {.25, .25, .5, .5}, {.75, .25, .25, .5}, {0, .75, 1, .25}}},
        {"TJFramesetOther3", {{0, 0, .35, 1}, {.35, 0, .65, .3}, {.35, .3, .65, .4}, {.35, .7, .65, .3}}},
        {"TJFramesetOther4", {{0, 0, 1, .2}, {0, .2, 1, .2}, {0, .4, .35, .4}, {.35, .4, .65, .4}, {0, .8, 1, .2}}},
        {"TJFramesetOther5", {{0, 0, .3, 1}, {.3, 0, .3, 1}, {.6, 0, .4, .7}, {.6, .7, .4, .3}}},
        {"TJFramesetOther6", {{0, 0, .35, 1}, {.35, 0, .65, .3}, {.35, .3, .65, .7}, {.35, .7, .65, .3}}},
        {"TJFramesetOther7", {{0, 0, .35, 1}, {.35, 0, .65, .35}, {.35, .35, .65, .65}}},
        {"TJFramesetOther8", {{0, 0, .3, 1}, {.3, 0, .45, .3}, {.3, .3, .45, .45}, {.3, .75, .45, .25}, {.75, 0, .25, 1}}},
        {"TJFramesetOther9", {{0, 0, 1, .2}, {0, .2, .3, .6}, {.3, .2, .4, .3}, {.3, .5, .4, .3}, {.7, .2, .3, .6}, {0, .8, 1, .2}}},
    };
    // For a class that is not in the table, value() gives an empty list, so the result is empty
    // and the caller paints nothing.
    QList<QRectF> out;
    for (const QList<qreal>& q : parts.value(cls))
        out << R(q[0], q[1], q[2], q[3]);
    return out;
}

using Glyph = std::function<void(QPainter&)>;

// Maps a class name to the function that paints its glyph. The table is built on the first call
// and then kept, and the reference returned is to that one table, so iterators from separate calls
// can be compared. Keys must equal the class names letter for letter, or the lookup in
// paintKindIcon moves on to the framesets.
const QHash<QString, Glyph>& glyphs()
{
    // The painters capture nothing and draw in a 16 x 16 unit area. Within one glyph the order
    // counts: later shapes cover earlier ones, and the pen and brush carry over from call to call.
    static const QHash<QString, Glyph> table = {
        {"TJHtml", [](QPainter& p) { box(p, {1.5, 2.5, 13, 11}); label(p, {0, 2, 16, 12}, "</>", kBlue, 7); }},
        {"TJHtmlEditor", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13});
             // Starts at (2, 2), just inside the frame, whose edge takes up 1 to 2; starting at
             // 1.5 would paint over half of that edge.
             p.fillRect(QRectF(2, 2, 12, 3), kFill);
             label(p, {1, 1, 8, 5}, "B", kInk, 4);
             lines(p, 4, 12, {8.5, 11});
         }},
        {"TJLabel", [](QPainter& p) { label(p, {0, 0, 16, 16}, "A", kInk, 13); }},
        {"TJIconfont", [](QPainter& p) {
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 // Ten corners 36 degrees apart, alternating between radius 6.5 and 2.8, make a
                 // five-pointed star. Starting at -90 degrees puts the first tip straight up, at
                 // (8, 8.5 - 6.5) = (8, 2).
                 const qreal a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 2.8 : 6.5;
                 star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
             }
             p.setPen(pen(kOrange));
             p.setBrush(kOrange);
             p.drawPolygon(star);
         }},
        {"TJMutiText", [](QPainter& p) { lines(p, 2, 14, {3.5, 6.5, 9.5}); lines(p, 2, 9, {12.5}); }},
        {"TJButton", [](QPainter& p) {
             box(p, {1.5, 4.5, 13, 7}, kBlue, kBlue, 2);
             lines(p, 5, 11, {8}, Qt::white);
         }},
        {"TJTag", [](QPainter& p) {
             p.setPen(pen(kGreen));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({{1.5, 5}, {11, 5}, {14.5, 8}, {11, 11}, {1.5, 11}}));
             p.setBrush(Qt::white);
             // With the green pen still on, its stroke would cover the outer half unit of the
             // white hole and shrink the radius from 1.2 to 0.7.
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(11, 8), 1.2, 1.2);
         }},
        {"TJSelectFile", [](QPainter& p) {
             box(p, {1.5, 4.5, 9, 7});
             // Starts at 10.5, where the first box ends (1.5 + 9), so the two share one edge line.
             box(p, {10.5, 4.5, 4, 7}, kFill);
             label(p, {10, 4, 5, 7}, "...", kInk, 5, false);
         }},
        {"TJBadge", [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             p.drawRoundedRect(QRectF(2, 4, 12, 8), 4, 4);
             label(p, {2, 4, 12, 8}, "3", Qt::white, 7);
         }},
        {"TJSwitch", [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawRoundedRect(QRectF(1, 4.5, 14, 7), 3.5, 3.5);
             p.setBrush(Qt::white);
             // The knob is concentric with the round right end of the track: 15 - 3.5 = 11.5. A
             // radius of 2.6 within 3.5 leaves a green rim of 0.9.
             p.drawEllipse(QPointF(11.5, 8), 2.6, 2.6);
         }},
        {"TJImageButton", [](QPainter& p) {
             box(p, {1.5, 2.5, 13, 11}, kFill, kFrame, 2);
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({{3, 10}, {6, 6}, {9, 10}}));
             lines(p, 10, 13, {8});
         }},
        {"TJEdit", [](QPainter& p) {
             box(p, {1.5, 4.5, 13, 7});
             // The text cursor is drawn with the pen that box has just set.
             p.drawLine(QPointF(4, 6), QPointF(4, 10));
         }},
        {"TJMemo", [](QPainter& p) { box(p, {1.5, 1.5, 13, 13}); lines(p, 3.5, 12.5, {4.5, 7.5, 10.5}, kGrey); }},
        {"TJChart", [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kBlue);
             // The three bars stand on a common base at y = 14: 9 + 5, 5 + 9 and 2 + 12. Change a
             // top and its height together.
             p.drawRect(QRectF(2, 9, 3, 5));
             p.setBrush(kOrange);
             p.drawRect(QRectF(6.5, 5, 3, 9));
             p.setBrush(kGreen);
             p.drawRect(QRectF(11, 2, 3, 12));
         }},
        {"TJDatemenu", [](QPainter& p) {
             box(p, {1.5, 2.5, 13, 12});
             p.fillRect(QRectF(2, 3, 12, 3), kRed);
             // Nine day cells: columns start at 3.5, 7 and 10.5, rows at 7.5, 9.8 and 12.1. The
             // last cell ends at (12.5, 13.4), still inside the frame.
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j)
                     p.fillRect(QRectF(3.5 + i * 3.5, 7.5 + j * 2.3, 2, 1.3), kGrey);
         }},
        {"TJRadioButton", [](QPainter& p) {
             p.setPen(pen());
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
             p.setPen(Qt::NoPen);
             p.setBrush(kBlue);
             p.drawEllipse(QPointF(8, 8), 2.8, 2.8);
         }},
        {"TJCheckBox", [](QPainter& p) {
             box(p, {2.5, 2.5, 11, 11});
             p.setPen(pen(kBlue, 1.8));
             p.drawPolyline(QPolygonF({{5, 8}, {7.2, 10.5}, {11.5, 5}}));
         }},
        {"TJTextLi", [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kBlue);
             // The dots share their heights with the strokes drawn below, so both lists have to
             // change together.
             for (qreal y : {4.0, 8.0, 12.0})
                 p.drawEllipse(QPointF(3, y), 1.3, 1.3);
             lines(p, 6, 14, {4, 8, 12});
         }},
        {"TJComboBox", [](QPainter& p) {
             box(p, {1.5, 4.5, 13, 7});
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawPolygon(QPolygonF({{9.5, 7}, {13, 7}, {11.25, 9.5}}));
         }},
        {"TJListBox", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13});
             // The highlighted row goes down before the strokes, so the one at 6.5 stays visible
             // on top of it.
             p.fillRect(QRectF(2, 5, 9, 3), kFill);
             lines(p, 3, 10, {3.5, 6.5, 9.5, 12.5}, kGrey);
             p.fillRect(QRectF(11.5, 2, 2.5, 12), QColor(0xDD, 0xDD, 0xDD));
         }},
        {"TJPathNavigation", [](QPainter& p) {
             lines(p, 1, 4, {8});
             arrow(p, {6, 8}, 2, 0);
             lines(p, 8, 11, {8});
             arrow(p, {13, 8}, 2, 0);
         }},
        {"TJPaging", [](QPainter& p) {
             // Boxes 4.5 wide at steps of 5.25: the last ends at 11 + 4.5 = 15.5, and its edge
             // just reaches the border of the icon at 16.
             box(p, {0.5, 5.5, 4.5, 5}, kBlue, kBlue, 0.5);
             box(p, {5.75, 5.5, 4.5, 5}, Qt::white, kGrey, 0.5);
             box(p, {11, 5.5, 4.5, 5}, Qt::white, kGrey, 0.5);
         }},
        {"TJTreeView", [](QPainter& p) {
             p.setPen(pen(kGrey));
             // The connectors come first so that the orange node hides the top of the trunk, from
             // 4 to 5. The branches at 8.5 and 12.5 meet the middle of the blue nodes, 7 + 1.5 and
             // 11 + 1.5.
             p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
             p.drawLine(QPointF(3.5, 8.5), QPointF(7, 8.5));
             p.drawLine(QPointF(3.5, 12.5), QPointF(7, 12.5));
             p.setPen(Qt::NoPen);
             p.setBrush(kOrange);
             p.drawRect(QRectF(1.5, 1.5, 5, 3.5));
             p.setBrush(kBlue);
             p.drawRect(QRectF(7.5, 7, 6, 3));
             p.drawRect(QRectF(7.5, 11, 6, 3));
         }},
        {"TJExtMenuH", [](QPainter& p) {
             box(p, {0.5, 4.5, 15, 7}, QColor(0xDF, 0xE8, 0xF6), kExt);
             lines(p, 2.5, 6, {8}, kInk);
             lines(p, 9, 13, {8}, kInk);
         }},
        {"TJSeparator", [](QPainter& p) {
             p.fillRect(QRectF(1, 4, 14, 8), QColor(0xDF, 0xE8, 0xF6));
             p.setPen(pen(kExt, 1.2));
             // Runs from 3 to 13, one unit past the strip on both sides, which spans 4 to 12.
             p.drawLine(QPointF(8, 3), QPointF(8, 13));
         }},
        {"TJMenuH", [](QPainter& p) {
             box(p, {0.5, 4.5, 15, 7}, QColor(0xF3, 0xF3, 0xF3));
             p.fillRect(QRectF(1, 5, 5, 6), kBlue);
             p.setPen(pen(kGrey));
             p.drawLine(QPointF(10.5, 5), QPointF(10.5, 11));
         }},
        {"TJMenuV", [](QPainter& p) {
             box(p, {3.5, 0.5, 9, 15}, QColor(0xF3, 0xF3, 0xF3));
             p.fillRect(QRectF(4, 1, 8, 4), kBlue);
             lines(p, 4, 12, {8.5, 12}, kGrey);
         }},
        {"TJMenuPop", [](QPainter& p) {
             // The shadow has to be painted before the box. The box covers up to 14 in both
             // directions, which leaves a grey rim one unit wide on the right and at the bottom.
             p.fillRect(QRectF(4, 3, 11, 12), QColor(0xBB, 0xBB, 0xBB));
             box(p, {2.5, 1.5, 11, 12});
             lines(p, 4.5, 11.5, {4.5, 7.5, 10.5}, kGrey);
         }},
        {"TJImages", [](QPainter& p) {
             box(p, {1.5, 2.5, 13, 11}, QColor(0xE8, 0xEE, 0xF4));
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({{2, 13}, {6.5, 7}, {10, 11}, {11.5, 9.5}, {14, 13}}));
             p.setBrush(kOrange);
             p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
         }},
        {"TJTable", [](QPainter& p) {
             box(p, {1.5, 2.5, 13, 11}, Qt::white, kFrame, 0);
             lines(p, 1.5, 14.5, {6.2, 9.8});
             // The column lines reuse the pen left by lines, so they match the row lines.
             p.drawLine(QPointF(5.8, 2.5), QPointF(5.8, 13.5));
             p.drawLine(QPointF(10.2, 2.5), QPointF(10.2, 13.5));
         }},
        {"TJList", [](QPainter& p) {
             // Written 6.0 because a braced list in a range-for needs elements of one type; an int
             // among the doubles would not compile.
             for (qreal y : {1.5, 6.0, 10.5})
                 box(p, {1.5, y, 13, 4}, Qt::white, kFrame, 0.5);
         }},
        {"TJListTable", [](QPainter& p) {
             for (qreal x : {1.5, 8.5})
                 for (qreal y : {1.5, 8.5}) {
                     // Cells 6 wide at 1.5 and 8.5: the edge of the first ends at 8, exactly where
                     // that of the second begins.
                     box(p, {x, y, 6, 6}, Qt::white, kFrame, 0.5);
                     p.fillRect(QRectF(x + 1, y + 1, 4, 2.5), kGreen);
                 }
         }},
        {"TJDataGrid", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             // Painted before the grid so that the row line at y = 5 lies over the lower border of
             // the header.
             p.fillRect(QRectF(2, 2, 12, 3), kExt);
             lines(p, 1.5, 14.5, {5, 8.3, 11.6});
             p.drawLine(QPointF(6, 1.5), QPointF(6, 14.5));
             p.drawLine(QPointF(10.3, 1.5), QPointF(10.3, 14.5));
         }},
        {"TJLink", [](QPainter& p) {
             // The area starts one unit above the icon so that it ends at 13, the height of the
             // underline.
             label(p, {0, -1, 16, 14}, "a", kBlue, 12, false);
             lines(p, 4, 12, {13}, kBlue);
         }},
        {"TJFlash", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, kRed, kRed, 3);
             label(p, {0, 0, 16, 16}, "f", Qt::white, 11);
         }},
        {"TJPanel", [](QPainter& p) {
             // The pen is built directly here because the pen helper makes solid lines only.
             p.setPen(QPen(kFrame, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
         }},
        {"TJPopPanel", [](QPainter& p) {
             p.fillRect(QRectF(0, 0, 16, 16), QColor(0xCC, 0xCC, 0xCC));
             box(p, {3.5, 3.5, 9, 9}, Qt::white, kFrame, 1.5);
         }},
        {"TJSideSlip", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, QColor(0xDD, 0xDD, 0xDD), kFrame, 0);
             p.fillRect(QRectF(2, 2, 6, 12), QColor(0x80, 0x80, 0x80));
             // An angle of 180 turns the chevron to the left, with its tip at (10, 8).
             arrow(p, {11, 8}, 2, 180);
         }},
        {"TJAbsolutediv", [](QPainter& p) {
             p.setPen(QPen(kFrame, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             box(p, {6.5, 6.5, 6, 5}, kFill);
             p.setPen(pen(kRed));
             // The two red strokes run from the top and left sides of the dashed area to the box's
             // corner at (6.5, 6.5), marking its offsets. They follow the box, so its edge does
             // not cover them.
             p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 6.5));
             p.drawLine(QPointF(1.5, 6.5), QPointF(6.5, 6.5));
         }},
        {"TJContainer", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             p.fillRect(QRectF(2, 2, 12, 3), kFill);
             p.fillRect(QRectF(2, 6, 3, 8), kFill);
             p.fillRect(QRectF(11, 6, 3, 8), kFill);
         }},
        {"TJRowContainer", [](QPainter& p) {
             p.setPen(pen(QColor(0xD5, 0x6A, 0x00)));
             p.setBrush(QColor(0xFF, 0xE8, 0xD0));
             p.drawRect(QRectF(1.5, 4.5, 13, 7));
         }},
        {"TJColContainer", [](QPainter& p) {
             p.setPen(pen(QColor(0xE0, 0x90, 0x40)));
             p.setBrush(QColor(0xFF, 0xF1, 0xE0));
             p.drawRect(QRectF(1.5, 2.5, 6, 11));
             p.drawRect(QRectF(8.5, 2.5, 6, 11));
         }},
        {"TJCallout", [](QPainter& p) {
             p.fillRect(QRectF(1, 3, 14, 10), QColor(0x00, 0xC0, 0xEF));
             // Laid over the left end of the panel just painted, so it must come second.
             p.fillRect(QRectF(1, 3, 3, 10), QColor(0x00, 0x97, 0xBC));
             lines(p, 6, 13, {6.5, 9.5}, Qt::white);
         }},
        {"TJInputGroup", [](QPainter& p) {
             box(p, {1.5, 4.5, 5, 7}, kFill, kFrame, 0);
             // Starts where the first box ends, 1.5 + 5 = 6.5; both edges fall on one line and the
             // seam is no thicker than the border.
             box(p, {6.5, 4.5, 8, 7}, Qt::white, kFrame, 0);
             label(p, {1, 4, 6, 8}, "@", kInk, 5, false);
         }},
        {"TJButtonGroup", [](QPainter& p) {
             box(p, {0.5, 4.5, 5, 7}, kBlue, kFrame, 0);
             box(p, {5.5, 4.5, 5, 7}, kFill, kFrame, 0);
             box(p, {10.5, 4.5, 5, 7}, kFill, kFrame, 0);
         }},
        {"TJRegion", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             p.fillRect(QRectF(2, 2, 12, 4), kBlue);
             lines(p, 1.5, 14.5, {6});
         }},
        {"TJGroupBox", [](QPainter& p) {
             p.setPen(pen());
             p.setBrush(Qt::NoBrush);
             // An open outline with a gap in its top side for the caption. With the round caps the
             // sides stop at 4.5 and 10.5 and the caption stroke covers 5 to 10, so half a unit
             // stays free on either side.
             p.drawPolyline(QPolygonF({{4, 4.5}, {1.5, 4.5}, {1.5, 14.5}, {14.5, 14.5}, {14.5, 4.5}, {11, 4.5}}));
             lines(p, 5.5, 9.5, {4.5}, kInk);
         }},
        {"TJLinkAarrow", [](QPainter& p) {
             box(p, {1.5, 3.5, 13, 9});
             lines(p, 3.5, 9, {8}, kGrey);
             arrow(p, {12, 8}, 2, 0);
         }},
        {"TJDialog", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             p.fillRect(QRectF(2, 2, 12, 3.5), kExt);
             p.setPen(pen(kInk, 1));
             p.drawLine(QPointF(11, 2.8), QPointF(13, 4.8));
             p.drawLine(QPointF(11, 4.8), QPointF(13, 2.8));
         }},
        {"TJExtPanel", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kExt, 0);
             p.fillRect(QRectF(2, 2, 12, 4), kExtLight);
             lines(p, 3.5, 8, {4}, kInk);
         }},
        {"TJInfobox", [](QPainter& p) {
             box(p, {1.5, 3.5, 13, 9}, Qt::white, kFrame, 0);
             p.fillRect(QRectF(2, 4, 5, 8), kGreen);
             lines(p, 8.5, 13, {6.5, 9.5}, kGrey);
         }},
        {"TJMedia", [](QPainter& p) {
             p.fillRect(QRectF(1.5, 2.5, 5, 5), kBlue);
             lines(p, 8.5, 14, {3.5, 6.5}, kInk);
             lines(p, 1.5, 14, {10.5, 13}, kGrey);
         }},
        {"TJWrapper", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             p.fillRect(QRectF(2, 2, 12, 3), kBlue);
             p.fillRect(QRectF(2, 5, 3.5, 9), QColor(0x22, 0x2D, 0x32));
             // Begins where the dark side strip ends, 2 + 3.5 = 5.5, and runs to the inside of the
             // frame at 14.
             p.fillRect(QRectF(5.5, 12, 8.5, 2), QColor(0xDD, 0xDD, 0xDD));
         }},
        {"TJWebview", [](QPainter& p) {
             box(p, {4.5, 0.5, 7, 15}, Qt::white, kFrame, 1.5);
             p.fillRect(QRectF(5, 1, 6, 3), kBlue);
         }},
        {"TJExtForm", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kExt, 0);
             p.fillRect(QRectF(2, 2, 12, 3), kExtLight);
             box(p, {6.5, 6.5, 7, 2.5}, Qt::white, kGrey, 0);
             box(p, {6.5, 10.5, 7, 2.5}, Qt::white, kGrey, 0);
             // The strokes sit at the middle of the fields: 6.5 + 1.25 = 7.75 and 10.5 + 1.25 =
             // 11.75.
             lines(p, 3, 5, {7.75, 11.75}, kInk);
         }},
        {"TJViewport", [](QPainter& p) {
             box(p, {0.5, 0.5, 15, 15}, kExtLight, kExt, 0);
             label(p, {0, 0, 16, 16}, "body", kInk, 5);
         }},
        {"TJTabControl", [](QPainter& p) {
             box(p, {1.5, 5.5, 13, 9}, Qt::white, kFrame, 0);
             box(p, {1.5, 2.5, 5, 3.5}, Qt::white, kFrame, 0);
             box(p, {6.5, 2.5, 5, 3.5}, kFill, kFrame, 0);
             // Wipes out the border between the first tab and the page so that the two look
             // joined. It covers 2 to 6 across, between the side edges of the tab, and has to come
             // last.
             p.fillRect(QRectF(2, 5, 4, 1.5), Qt::white);
         }},
        {"TJTurns", [](QPainter& p) {
             box(p, {1.5, 2.5, 13, 9}, kFill, kFrame, 0);
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(i == 0 ? kBlue : kGrey);
                 // Dots at x = 5, 8 and 11, centred under the frame; the first one is blue to mark
                 // the current picture.
                 p.drawEllipse(QPointF(5 + i * 3, 14), 1.1, 1.1);
             }
             arrow(p, {4, 7}, 1.6, 180);
             arrow(p, {12, 7}, 1.6, 0);
         }},
        {"TJModelPage", [](QPainter& p) {
             box(p, {3.5, 0.5, 9, 15}, Qt::white, kFrame, 1.5);
             p.fillRect(QRectF(4, 12, 8, 3), QColor(0xF7, 0xF7, 0xF7));
             p.fillRect(QRectF(4, 12, 2.5, 3), kBlue);
         }},
        {"TJNavigation", [](QPainter& p) {
             box(p, {0.5, 9.5, 15, 6}, QColor(0xF7, 0xF7, 0xF7));
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 3; ++i) {
                 // The explicit QColor gives both branches of the conditional the same type.
                 p.setBrush(i == 0 ? QColor(0x00, 0xE9, 0xFF) : QColor(kInk));
                 p.drawEllipse(QPointF(3.5 + i * 4.5, 12.5), 1.4, 1.4);
             }
             lines(p, 2, 14, {3, 6}, kGrey);
         }},
        {"TJAccordion", [](QPainter& p) {
             // Three stacked sections: the first ends at 5, the second at 11 and the last at 14.5,
             // each starting on the lower edge of the one above.
             box(p, {1.5, 1.5, 13, 3.5}, kBlue, kFrame, 0);
             box(p, {1.5, 5, 13, 6}, Qt::white, kFrame, 0);
             box(p, {1.5, 11, 13, 3.5}, kFill, kFrame, 0);
         }},
        {"TJHtmlForm", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13});
             box(p, {5.5, 4, 7.5, 2.5}, Qt::white, kGrey, 0);
             box(p, {5.5, 8, 7.5, 2.5}, Qt::white, kGrey, 0);
             lines(p, 3, 4.5, {5.25, 9.25}, kInk);
             p.fillRect(QRectF(8, 11.5, 5, 2), kBlue);
         }},
        {"TJFormGroup", [](QPainter& p) {
             lines(p, 1.5, 6, {5}, kInk);
             box(p, {1.5, 7.5, 13, 5}, Qt::white, kFrame, 0.5);
         }},
        {"TJToolbar", [](QPainter& p) {
             box(p, {0.5, 4.5, 15, 7}, QColor(0xDF, 0xE8, 0xF6), kExt, 0);
             for (qreal x : {2.0, 6.5, 11.0})
                 p.fillRect(QRectF(x, 6, 3, 4), kFrame);
         }},
        {"TJStatusbar", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             p.fillRect(QRectF(2, 10.5, 12, 3.5), QColor(0xDF, 0xE8, 0xF6));
             lines(p, 3, 8, {12.25}, kInk);
         }},
        {"TJAnchor", [](QPainter& p) {
             p.setPen(pen(kBlue, 1.4));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(8, 3), 1.6, 1.6);
             // Runs from the bottom of the ring, 3 + 1.6 = 4.6, to the lowest point of the arc at
             // 14.
             p.drawLine(QPointF(8, 4.6), QPointF(8, 14));
             p.drawLine(QPointF(5, 7), QPointF(11, 7));
             // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
             // From 200 degrees over 140 to 340 the arc passes through 270, the bottom, and forms
             // the hooks.
             p.drawArc(QRectF(3, 5.5, 10, 8.5), 200 * 16, 140 * 16);
         }},
        {"TJScript", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, QColor(0xF7, 0xDF, 0x1E), QColor(0xC0, 0x9A, 0x00), 1.5);
             label(p, {0, 1, 16, 15}, "JS", kInk, 7);
         }},
        {"TJHotRectangle", [](QPainter& p) {
             p.setPen(QPen(kRed, 1, Qt::DashLine));
             // Alpha 50 of 255, about a fifth, lets whatever lies beneath show through.
             p.setBrush(QColor(0xDD, 0x4B, 0x39, 50));
             p.drawRect(QRectF(2.5, 3.5, 11, 9));
         }},
        {"TJHotOval", [](QPainter& p) {
             p.setPen(QPen(kRed, 1, Qt::DashLine));
             p.setBrush(QColor(0xDD, 0x4B, 0x39, 50));
             p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
         }},
        {"TJIframe", [](QPainter& p) {
             box(p, {1.5, 1.5, 13, 13}, Qt::white, kFrame, 0);
             box(p, {4.5, 4.5, 7, 7}, kFill, kBlue, 0);
         }},
        {"TJPageComponents", [](QPainter& p) {
             box(p, {4.5, 1.5, 10, 10}, kFill);
             // The front sheet is painted second and hides the part of the back one that it
             // overlaps.
             box(p, {1.5, 4.5, 10, 10});
             lines(p, 3.5, 9.5, {8, 11}, kGrey);
         }},
        {"TJDateTimePicker", [](QPainter& p) {
             box(p, {1.5, 4.5, 13, 7});
             p.fillRect(QRectF(10, 6, 3, 4), kRed);
         }},
        {"TJTimeSelect", [](QPainter& p) {
             p.setPen(pen());
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(8, 8), 6, 6);
             p.drawLine(QPointF(8, 8), QPointF(8, 4));
             p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
         }},
        {"TJListSelect", [](QPainter& p) {
             lines(p, 3, 13, {3, 13}, kGrey);
             box(p, {1.5, 5.5, 13, 5}, kFill, kBlue, 0.5);
         }},
        {"TJProgressBar", [](QPainter& p) {
             box(p, {0.5, 5.5, 15, 5}, QColor(0xEE, 0xEE, 0xEE), kFrame, 2.5);
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             // The inside of the track is 14 units wide, from 1 to 15, so a width of 7 shows it
             // half full.
             p.drawRoundedRect(QRectF(1, 6, 7, 4), 2, 2);
         }},
        {"TJSlider", [](QPainter& p) {
             p.fillRect(QRectF(1, 7, 14, 2), kGrey);
             p.setPen(pen());
             p.setBrush(Qt::white);
             // Painted after the track, so the white fill hides the part of the track behind the
             // knob.
             p.drawEllipse(QPointF(6, 8), 3, 3);
         }},
        {"TJUpDownEdit", [](QPainter& p) {
             box(p, {0.5, 4.5, 15, 7});
             lines(p, 2, 5, {8}, kInk);
             lines(p, 11, 14, {8}, kInk);
             // Crosses the right stroke at its middle, (11 + 14) / 2 = 12.5, and turns it into a
             // plus, while the left one stays a minus. The ink pen comes from lines.
             p.drawLine(QPointF(12.5, 6.5), QPointF(12.5, 9.5));
         }},
    };
    return table;
}

} // namespace

// Paints the icon of one class at the painter's current origin, in a 16 x 16 unit area, without
// filling the background. The glyph table is tried first, then the framesets; a class found in
// neither leaves the picture as it was.
void paintKindIcon(QPainter& p, const QString& cls)
{
    // Glyphs leave their pen and brush behind, and the hint below changes the painter too; the
    // restore at the end hands it back as the caller had it.
    p.save();
    // Needed for the many fractional coordinates, curves and slanted strokes, which would come out
    // jagged at this size.
    p.setRenderHint(QPainter::Antialiasing);
    const auto it = glyphs().constFind(cls);
    if (it != glyphs().constEnd()) {
        it.value()(p);
    } else {
        // Framesets: the frames of the kind, numbered areas of one page.
        for (const QRectF& r : framesetParts(cls)) {
            p.setPen(QPen(kFrame, 1));
            p.setBrush(kFill);
            p.drawRect(r);
        }
    }
    p.restore();
}

// The list of kinds decides which files are written, not the glyph table: a glyph whose class is
// not in the list gets no file, and a kind with neither glyph nor frameset gets a plain white one.
void writeIcons(const QString& dataDir)
{
    for (const kinds::KindInfo& kind : kinds::all()) {
        // The class name serves both as the lookup key and as the file name.
        const QString cls = QString::fromUtf8(kind.className);
        QImage img = blank(16, 16, Qt::white);
        QPainter p(&img);
        paintKindIcon(p, cls);
        // Painting ends before the image goes to save, so that the painter no longer holds it.
        p.end();
        save(img, dataDir + QStringLiteral("/images/comico/") + cls + QStringLiteral(".bmp"));
    }
}

} // namespace imagegen
