// The pictures of the main window's tool bar: one 24 x 24 picture per button under
// images\toolbar\, named after the button without "SpeedButton". They are drawn on a
// grid of 1.5 px so that they stay sharp when shown at 16 x 16. The page-mark buttons
// (code, comment, note) keep their two pictures each under images\.
#include "draw.h"
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace imagegen {

namespace {

using Painter = std::function<void(QPainter&)>;

const QColor kPaper{0xFF, 0xFF, 0xFF};
const QColor kPageEdge{0x4A, 0x55, 0x68};
// Besides the plus badge this colours play's disc, several arrows and a tile of Component.png, so
// a change shows in all of them.
const QColor kAdd{0x2E, 0x9E, 0x44};
const QColor kStop{0xD9, 0x3F, 0x30};
const QColor kAccent{0x2D, 0x7D, 0xD2};
const QColor kAccentLight{0xB9, 0xD6, 0xF5};
const QColor kShade{0xE4, 0xE9, 0xF0};
// The background of the page-mark pictures: BMP has no alpha, so the tool bar makes
// the colour of the bottom-left pixel transparent, as the old tool buttons did.
const QColor kMarkKey{0xF0, 0xF0, 0xF0};

// Path prefix shared by all calls of make. writeToolbar sets it before anything is drawn, and it
// must end in a slash because make simply appends folder and name.
QString g_dir;

// The default width is one step of the 1.5 px grid: shown at 16 x 16 a line is 1.5 * 16 / 24 = 1
// pixel wide. Round caps reach half the width beyond a line's ends.
QPen pen(const QColor& c, qreal w = 1.5)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Runs paint at once on a new 24 x 24 image and saves the result. The folder goes between g_dir
// and name unchanged, so it needs its own trailing slash unless it is empty.
void make(const QString& name, const Painter& paint, const QColor& bg = QColor(),
          const QString& folder = QStringLiteral("toolbar/"))
{
    QImage img = blank(24, 24, bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter has to let go of the image before it is saved, so that all drawing has reached
    // it.
    p.end();
    save(img, g_dir + folder + name);
}

// A sheet with a folded corner inside the rectangle.
void page(QPainter& p, const QRectF& r, const QColor& fill = kPaper)
{
    // The fold is 30% of the shorter side, so small sheets keep the same look: a 13.5 x 18 sheet
    // gets a fold of 4.05.
    const qreal fold = qMin(r.width(), r.height()) * 0.3;
    // Five points clockwise from the top left. The top right corner is left out and replaced by
    // the two ends of the fold.
    QPolygonF outline({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                       r.bottomRight(), r.bottomLeft()});
    p.setPen(pen(kPageEdge));
    p.setBrush(fill);
    p.drawPolygon(outline);
    p.setBrush(Qt::NoBrush);
    // Drawn after the filled outline, which would otherwise cover the flap's two inner lines.
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

// Draws one horizontal line for each y given. Like the other helpers without save and restore, it
// leaves its pen set on the painter.
void textLines(QPainter& p, qreal left, qreal right, std::initializer_list<qreal> ys, const QColor& c = kGrey)
{
    p.setPen(pen(c, 1.5));
    for (qreal y : ys)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

// A round badge with a white sign: '+' to add, 'x' to close.
void badge(QPainter& p, const QPointF& c, const QColor& fill, char sign)
{
    // Any sign other than '+' gives the cross. The fill and sign colours stay set on the painter
    // afterwards, so later drawing must choose its own pen and brush.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, 5.25, 5.25);
    p.setPen(pen(Qt::white, 1.75));
    const qreal a = 2.6;
    if (sign == '+') {
        p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
        p.drawLine(c - QPointF(0, a), c + QPointF(0, a));
    } else {
        // The factor 0.8 shortens the steps along each axis, since a diagonal is longer: 2.08 each
        // way gives an arm of about 2.9 against 2.6 for the plus.
        p.drawLine(c + QPointF(-a * 0.8, -a * 0.8), c + QPointF(a * 0.8, a * 0.8));
        p.drawLine(c + QPointF(-a * 0.8, a * 0.8), c + QPointF(a * 0.8, -a * 0.8));
    }
}

// A filled arrow head at `tip` pointing at `angle` degrees (0: right, 90: down).
void head(QPainter& p, const QPointF& tip, qreal angle, const QColor& c, qreal size = 4.5)
{
    // The head is built pointing right with its tip at the origin, then turned and moved into
    // place. With y running down, a positive angle turns clockwise: at 90 degrees the base lies
    // above the tip. Save and restore keep the turn away from the caller's later drawing.
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-size, -size * 0.8), QPointF(-size, size * 0.8)}));
    p.restore();
}

// The two points must be more than 3 apart: equal points would divide by zero, and a shorter
// distance would send the shaft backwards.
void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c)
{
    const QPointF d = to - from;
    const qreal angle = qRadiansToDegrees(qAtan2(d.y(), d.x()));
    const qreal length = qSqrt(d.x() * d.x() + d.y() * d.y());
    p.setPen(pen(c, 2));
    // The shaft stops 3 short of the tip so that its round cap stays hidden under the head, which
    // is 4.5 long. From (1.5, 12) to (9, 12) the length is 7.5 and the shaft ends at x = 6.
    p.drawLine(from, from + d * ((length - 3) / length));
    head(p, to, angle, c);
}

// A bent arrow for undo (mirror = false) and redo.
void turn(QPainter& p, bool mirror)
{
    p.save();
    if (mirror) {
        // Together these map x to 24 - x, so the tip at x = 3 lands at 21. The translation has to
        // come first; after the flip it would move the drawing the other way.
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(19.5, 19.5);
    path.cubicTo(19.5, 11, 15, 8.25, 9, 8.25);
    path.lineTo(7.5, 8.25);
    p.setPen(pen(kAccent, 2.25));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The head reaches back to x = 8.25 and so covers the end of the path at 7.5.
    head(p, QPointF(3, 8.25), 180, kAccent, 5.25);
    p.restore();
}

void cloud(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    path.addEllipse(QPointF(8.25, 12.75), 4.5, 4.5);
    path.addEllipse(QPointF(13.5, 9.75), 6, 6);
    path.addEllipse(QPointF(18, 13.5), 3.75, 3.75);
    path.addRect(QRectF(8.25, 12.75, 9.75, 4.5));
    p.setPen(pen(kAccent, 1.5));
    p.setBrush(fill);
    // simplified() joins the overlapping ellipses and the rectangle into one outline. Without it
    // the inner edges would be stroked too, and the default odd-even fill would leave holes where
    // two shapes overlap.
    p.drawPath(path.simplified());
}

// Every part is measured from r, so the same drawing serves Save.png and the two smaller disks of
// SaveAll.png. The cut corner takes a fifth of the width.
void floppy(QPainter& p, const QRectF& r)
{
    p.setPen(pen(QColor(0x1F, 0x4E, 0x8C)));
    p.setBrush(kAccent);
    QPainterPath body;
    const qreal cut = r.width() * 0.2;
    body.moveTo(r.topLeft());
    body.lineTo(r.right() - cut, r.top());
    body.lineTo(r.right(), r.top() + cut);
    body.lineTo(r.bottomRight());
    body.lineTo(r.bottomLeft());
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The label starts at 55% of the height and stops 1.5 above the bottom edge. With a height of
    // 16.5 it runs from 9.075 to 15.
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55, r.width() * 0.6,
                      r.height() * 0.45 - 1.5));
    p.setBrush(QColor(0xD0, 0xDC, 0xEA));
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + 1.5, r.width() * 0.45, r.height() * 0.3));
}

// A window frame with a title band.
void window(QPainter& p, const QRectF& r)
{
    p.setPen(pen(kPageEdge));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccentLight);
    // The inset of 0.75 is half the frame's pen width, so the band starts at the inner edge of the
    // frame line and does not paint over it.
    p.drawRect(QRectF(r.left() + 0.75, r.top() + 0.75, r.width() - 1.5, 3));
}

void block(QPainter& p, const QRectF& r, const QColor& fill = kAccentLight)
{
    p.setPen(pen(kAccent, 1.5));
    p.setBrush(fill);
    p.drawRect(r);
}

void edge(QPainter& p, const QPointF& a, const QPointF& b)
{
    p.setPen(pen(kInk, 2));
    p.drawLine(a, b);
}

void circleArrow(QPainter& p, const QPointF& c, qreal radius, const QColor& colour)
{
    p.setPen(pen(colour, 2.25));
    p.setBrush(Qt::NoBrush);
    const QRectF r(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // runs from 60 to 330 degrees and leaves a gap of 90 degrees on the right.
    p.drawArc(r, 60 * 16, 270 * 16);
    const qreal a = qDegreesToRadians(60.0);
    // The head sits at the arc's 60 degree end, moved a little into the gap. The sine is negated
    // because y runs down while arc angles run counterclockwise. With radius 4.5 the tip is about
    // (3.75, -2.4) from the centre.
    head(p, c + QPointF(radius * qCos(a), -radius * qSin(a)) + QPointF(1.5, 1.5), 100, colour, 5);
}

void play(QPainter& p, const QPointF& at)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAdd);
    p.drawEllipse(at, 5.25, 5.25);
    p.setBrush(Qt::white);
    // The corners are off centre on purpose: their x values -1.5, 3 and -1.5 add up to zero, which
    // puts the triangle's centre of gravity on the disc's centre.
    p.drawPolygon(QPolygonF({at + QPointF(-1.5, -3), at + QPointF(3, 0), at + QPointF(-1.5, 3)}));
}

// Each picture gets a fresh painter from make, so pen and brush never carry over from one to the
// next. Within a picture they do, and later shapes cover earlier ones, so the order of calls
// matters.
void toolButtons()
{
    make("NewPage.png", [](QPainter& p) {
        page(p, QRectF(3.75, 2.25, 13.5, 18));
        textLines(p, 6.75, 13.5, {9, 12, 15});
        badge(p, QPointF(17.25, 17.25), kAdd, '+');
    });
    make("InsertNewPage.png", [](QPainter& p) {
        page(p, QRectF(9, 2.25, 12, 18));
        textLines(p, 12, 17.25, {9, 12, 15});
        arrow(p, QPointF(1.5, 12), QPointF(9, 12), kAdd);
    });
    make("NewChildPage.png", [](QPainter& p) {
        page(p, QRectF(2.25, 1.5, 9, 10.5));
        p.setPen(pen(kInk, 1.5));
        p.drawPolyline(QPolygonF({QPointF(6.75, 12), QPointF(6.75, 17.25), QPointF(10.5, 17.25)}));
        // The child page comes after the connecting line, so its edge covers the line's end at x =
        // 10.5.
        page(p, QRectF(10.5, 10.5, 9, 11.25));
        badge(p, QPointF(18, 6), kAdd, '+');
    });
    make("CloudSync.png", [](QPainter& p) {
        cloud(p, kShade);
        p.setPen(pen(kAdd, 1.75));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9.75, 9, 7.5, 7.5), 30 * 16, 150 * 16);
        p.drawArc(QRectF(9.75, 9, 7.5, 7.5), 210 * 16, 150 * 16);
        // The heads sit at the 30 and 210 degree ends of the two arcs. The arcs' centre is (13.5,
        // 12.75) and their radius 3.75, which puts the first end at about (16.75, 10.9).
        head(p, QPointF(16.9, 11), 80, kAdd, 3);
        head(p, QPointF(10.1, 14.5), 260, kAdd, 3);
    });
    make("Download.png", [](QPainter& p) {
        cloud(p, kShade);
        arrow(p, QPointF(13.5, 7.5), QPointF(13.5, 22.5), kAdd);
    });
    make("Save.png", [](QPainter& p) { floppy(p, QRectF(3.75, 3.75, 16.5, 16.5)); });
    make("SaveAll.png", [](QPainter& p) {
        floppy(p, QRectF(7.5, 1.5, 14.25, 14.25));
        floppy(p, QRectF(2.25, 8.25, 14.25, 14.25));
    });
    make("CloseAll.png", [](QPainter& p) {
        window(p, QRectF(6.75, 2.25, 14.25, 12));
        window(p, QRectF(2.25, 6.75, 14.25, 12));
        badge(p, QPointF(17.25, 17.25), kStop, 'x');
    });
    make("Undo.png", [](QPainter& p) { turn(p, false); });
    make("Redo.png", [](QPainter& p) { turn(p, true); });
    make("Cut.png", [](QPainter& p) {
        p.setPen(pen(kInk, 1.75));
        p.drawLine(QPointF(7.5, 3), QPointF(15.75, 15));
        p.drawLine(QPointF(16.5, 3), QPointF(8.25, 15));
        p.setPen(pen(kStop, 1.75));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7.5, 18), 3, 3);
        p.drawEllipse(QPointF(16.5, 18), 3, 3);
    });
    make("Copy.png", [](QPainter& p) {
        page(p, QRectF(8.25, 2.25, 12, 15), kShade);
        page(p, QRectF(3.75, 6.75, 12, 15));
        textLines(p, 6.75, 12.75, {12, 15, 18});
    });
    make("Paste.png", [](QPainter& p) {
        p.setPen(pen(QColor(0x8A, 0x5A, 0x2B)));
        p.setBrush(QColor(0xD9, 0xA4, 0x65));
        p.drawRoundedRect(QRectF(3, 3.75, 14.25, 17.25), 1.5, 1.5);
        p.setBrush(kGrey);
        p.drawRoundedRect(QRectF(6.75, 2.25, 6.75, 3.75), 1, 1);
        page(p, QRectF(10.5, 9, 10.5, 12.75));
    });
    make("Delete.png", [](QPainter& p) {
        p.setPen(pen(kStop, 3));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(6, 18), QPointF(18, 6));
    });
    make("RefreshPage.png", [](QPainter& p) {
        page(p, QRectF(3.75, 2.25, 13.5, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Clears a disc out of the page first. Its radius of 6.75 leaves a white rim around the
        // arrow, whose line reaches 4.5 + 1.125 = 5.625.
        p.drawEllipse(QPointF(15.75, 15.75), 6.75, 6.75);
        circleArrow(p, QPointF(15.75, 15.75), 4.5, kAdd);
    });

    // Alignment: a guide line and two blocks against it.
    const auto aligned = [](const char* name, QRectF first, QRectF second, QPointF from, QPointF to) {
        // The guide is drawn last, over the blocks if they ever meet it. Each call must give both
        // blocks the same coordinate on the guide's side: for RightAlign.png 5.25 + 13.5 and 10.5
        // + 8.25 are both 18.75.
        make(QLatin1String(name), [=](QPainter& p) {
            block(p, first);
            block(p, second);
            edge(p, from, to);
        });
    };
    aligned("LeftAlign.png", {5.25, 4.5, 13.5, 5.25}, {5.25, 14.25, 8.25, 5.25}, {3, 2.25}, {3, 21.75});
    aligned("RightAlign.png", {5.25, 4.5, 13.5, 5.25}, {10.5, 14.25, 8.25, 5.25}, {21, 2.25}, {21, 21.75});
    aligned("UpAlign.png", {4.5, 5.25, 5.25, 13.5}, {14.25, 5.25, 5.25, 8.25}, {2.25, 3}, {21.75, 3});
    aligned("BottomAlign.png", {4.5, 5.25, 5.25, 13.5}, {14.25, 10.5, 5.25, 8.25}, {2.25, 21}, {21.75, 21});
    make("HeightAlign.png", [](QPainter& p) {
        block(p, QRectF(3.75, 4.5, 6, 15));
        block(p, QRectF(14.25, 4.5, 6, 15));
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        // The guides lie 0.75 outside the blocks' rectangles, 4.5 to 19.5, which is where the
        // outer edge of the blocks' 1.5 wide outline runs.
        p.drawLine(QPointF(1.5, 3.75), QPointF(22.5, 3.75));
        p.drawLine(QPointF(1.5, 20.25), QPointF(22.5, 20.25));
    });
    make("WidthAlign.png", [](QPainter& p) {
        block(p, QRectF(4.5, 3.75, 15, 6));
        block(p, QRectF(4.5, 14.25, 15, 6));
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.drawLine(QPointF(3.75, 1.5), QPointF(3.75, 22.5));
        p.drawLine(QPointF(20.25, 1.5), QPointF(20.25, 22.5));
    });
    make("AverageAlignH.png", [](QPainter& p) {
        // Blocks 4.5 wide at steps of 7.5 leave equal gaps of 3. The two marks below span just
        // these gaps, 6.75 to 9.75 and 14.25 to 17.25, so they must move with the blocks.
        for (qreal x : {2.25, 9.75, 17.25})
            block(p, QRectF(x, 6.75, 4.5, 10.5));
        p.setPen(pen(kInk, 1.5));
        p.drawLine(QPointF(6.75, 20.25), QPointF(9.75, 20.25));
        p.drawLine(QPointF(14.25, 20.25), QPointF(17.25, 20.25));
    });
    make("AverageAlignV.png", [](QPainter& p) {
        for (qreal y : {2.25, 9.75, 17.25})
            block(p, QRectF(6.75, y, 10.5, 4.5));
        p.setPen(pen(kInk, 1.5));
        p.drawLine(QPointF(20.25, 6.75), QPointF(20.25, 9.75));
        p.drawLine(QPointF(20.25, 14.25), QPointF(20.25, 17.25));
    });

    make("Move.png", [](QPainter& p) {
        const QPointF c(12, 12);
        // Four arrows from the centre, to the right, down, left and up. Their tips end 9.75 away,
        // at 2.25 and 21.75.
        for (int d = 0; d < 360; d += 90) {
            const qreal a = qDegreesToRadians(qreal(d));
            arrow(p, c, c + QPointF(9.75 * qCos(a), 9.75 * qSin(a)), kAccent);
        }
    });
    make("SelectParent.png", [](QPainter& p) {
        p.setPen(pen(kAccent, 1.5));
        p.setBrush(kShade);
        p.drawRect(QRectF(2.25, 5.25, 19.5, 16.5));
        p.setPen(QPen(kGrey, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7.5, 11.25, 9, 6.75));
        arrow(p, QPointF(12, 16.5), QPointF(12, 1.5), kAdd);
    });
    make("SelectChild.png", [](QPainter& p) {
        p.setPen(QPen(kGrey, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.25, 2.25, 19.5, 19.5));
        for (const QPointF& at : {QPointF(5.25, 5.25), QPointF(13.5, 5.25), QPointF(5.25, 13.5), QPointF(13.5, 13.5)})
            block(p, QRectF(at, QSizeF(5.25, 5.25)), kAccent);
    });
    make("TabOrder.png", [](QPainter& p) {
        p.setPen(pen(kPageEdge));
        p.setBrush(kShade);
        p.drawRoundedRect(QRectF(1.5, 5.25, 21, 13.5), 2.25, 2.25);
        arrow(p, QPointF(4.5, 12), QPointF(16.5, 12), kAccent);
        edge(p, QPointF(18.75, 8.25), QPointF(18.75, 15.75));
    });
    make("PagePropert.png", [](QPainter& p) {
        page(p, QRectF(3, 2.25, 13.5, 18));
        textLines(p, 6, 12.75, {9, 12});
        // A gear: a ring with teeth.
        const QPointF c(16.5, 16.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kPageEdge);
        // Eight teeth, one every 45 degrees. Save and restore around each keep the turns from
        // adding up. The disc of radius 5 drawn next hides the teeth's inner ends, so 1.75 of each
        // shows, and the white hole has to come last.
        for (int d = 0; d < 360; d += 45) {
            p.save();
            p.translate(c);
            p.rotate(d);
            p.drawRect(QRectF(-1.25, -6.75, 2.5, 3));
            p.restore();
        }
        p.drawEllipse(c, 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 2, 2);
    });
    make("CreateHtml.png", [](QPainter& p) {
        page(p, QRectF(3, 2.25, 13.5, 18));
        textLines(p, 6, 12.75, {8.25, 11.25});
        play(p, QPointF(16.5, 16.5));
    });
    make("CreateAllHtml.png", [](QPainter& p) {
        page(p, QRectF(7.5, 1.5, 12, 15), kShade);
        page(p, QRectF(3, 5.25, 12, 15));
        play(p, QPointF(16.5, 16.5));
    });
    make("CreateHtmlMore.png", [](QPainter& p) {
        page(p, QRectF(7.5, 1.5, 12, 15), kShade);
        page(p, QRectF(3, 5.25, 12, 15));
        p.setPen(pen(kAccent, 1.75));
        // The tick is what tells this picture from CreateAllHtml.png, whose pages and play sign
        // are the same.
        p.drawPolyline(QPolygonF({QPointF(5.25, 12), QPointF(7.5, 14.25), QPointF(11.25, 9.75)}));
        play(p, QPointF(16.5, 16.5));
    });
    make("OpenBrowse.png", [](QPainter& p) {
        const QPointF c(12, 12);
        p.setPen(pen(kAccent, 1.5));
        p.setBrush(kAccentLight);
        p.drawEllipse(c, 9.75, 9.75);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 4.5, 9.75);
        p.drawLine(QPointF(2.25, 12), QPointF(21.75, 12));
        p.drawLine(QPointF(12, 2.25), QPointF(12, 21.75));
        // This line and the next stay inside the circle: at 5.25 from the centre half the chord is
        // about 8.2, and they go only 7.5 to each side.
        p.drawLine(QPointF(4.5, 6.75), QPointF(19.5, 6.75));
        p.drawLine(QPointF(4.5, 17.25), QPointF(19.5, 17.25));
    });
    make("ComponentList.png", [](QPainter& p) {
        for (qreal y : {3.75, 10.5, 17.25}) {
            block(p, QRectF(3, y, 4.5, 4.5), kAccent);
            p.setPen(pen(kInk, 1.5));
            p.drawLine(QPointF(10.5, y + 2.25), QPointF(21, y + 2.25));
        }
    });
    make("TreeviewPage.png", [](QPainter& p) {
        p.setPen(pen(kGrey, 1.5));
        p.drawPolyline(QPolygonF({QPointF(6, 7.5), QPointF(6, 18), QPointF(11.25, 18)}));
        p.drawLine(QPointF(6, 12), QPointF(11.25, 12));
        page(p, QRectF(2.25, 1.5, 7.5, 6), kAccentLight);
        page(p, QRectF(11.25, 9, 9, 6));
        page(p, QRectF(11.25, 15, 9, 6));
    });
    make("Component.png", [](QPainter& p) {
        const QColor colours[] = {kAccent, kAdd, kOrange, kStop};
        int i = 0;
        for (qreal y : {3.0, 12.75})
            for (qreal x : {3.0, 12.75}) {
                p.setPen(Qt::NoPen);
                // Takes the colours row by row, so kAdd is top right and kOrange bottom left. The
                // array needs one colour for each of the 2 x 2 tiles; more tiles would read past
                // its end.
                p.setBrush(colours[i++]);
                p.drawRoundedRect(QRectF(x, y, 8.25, 8.25), 1.5, 1.5);
            }
    });
    make("PageExpandAll.png", [](QPainter& p) {
        p.setPen(pen(kPageEdge));
        p.setBrush(kShade);
        p.drawRect(QRectF(7.5, 7.5, 9, 9));
        const QPointF c(12, 12);
        for (int d = 45; d < 360; d += 90) {
            const qreal a = qDegreesToRadians(qreal(d));
            // The arrows start at 6 from the centre, just inside the square's corners at about
            // 6.4, and end at 10.5. That length of 4.5 leaves a shaft of 1.5 under arrow's rule.
            arrow(p, c + QPointF(6 * qCos(a), 6 * qSin(a)), c + QPointF(10.5 * qCos(a), 10.5 * qSin(a)), kAccent);
        }
    });
    make("Example.png", [](QPainter& p) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting at the top because of the -90, with outer and
            // inner radius in turn. The centre is at y = 12.75 because the lower points reach down
            // less far than the top one reaches up: the star spans about 2.25 to 21.2.
            const qreal a = qDegreesToRadians(-90.0 + 36 * i);
            const qreal r = i % 2 ? 4.5 : 10.5;
            star << QPointF(12 + r * qCos(a), 12.75 + r * qSin(a));
        }
        p.setPen(pen(QColor(0xC0, 0x78, 0x00)));
        p.setBrush(kOrange);
        p.drawPolygon(star);
    });
}

// The page-mark buttons: a grey outline while the page has nothing of the kind, in
// colour once it has.
void pageMarkButtons()
{
    // Handed to make as the folder in place of its toolbar/ default.
    const QString images;
    auto bubble = [](const QColor& fill, const QColor& edgeColour) {
        // Returns the drawing as a function for make to run. The colours are captured by value, so
        // it does not depend on the parameters of bubble, which are references.
        return [=](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(2.25, 3.75, 19.5, 13.5), 3, 3);
            // Starts the tail as a second shape. It begins at y = 16.5, inside the rectangle that
            // ends at 17.25, so simplified() can merge the two without a line across the joint.
            path.moveTo(6, 16.5);
            path.lineTo(6, 21.75);
            path.lineTo(11.25, 16.5);
            p.setPen(pen(edgeColour, 1.5));
            p.setBrush(fill);
            p.drawPath(path.simplified());
            textLines(p, 6, 18, {8.25, 12}, edgeColour);
        };
    };
    // The drawings must keep clear of the bottom-left pixel, whose colour is the transparent one.
    // The bubble's outline ends at 21.75 + 0.75 = 22.5, and the note's and code's strokes stay
    // away from that corner too.
    make("comment.bmp", bubble(Qt::white, kGrey), kMarkKey, images);
    make("comment2.bmp", bubble(kOrange, QColor(0xA0, 0x60, 0x00)), kMarkKey, images);
    auto note = [](const QColor& fill, const QColor& edgeColour) {
        return [=](QPainter& p) {
            p.setPen(pen(edgeColour, 1.5));
            p.setBrush(fill);
            p.drawPolygon(QPolygonF({{4.5, 2.25}, {15, 2.25}, {19.5, 6.75}, {19.5, 21.75}, {4.5, 21.75}}));
            textLines(p, 7.5, 16.5, {9.75, 13.5, 17.25}, edgeColour);
        };
    };
    make("note.bmp", note(Qt::white, kGrey), kMarkKey, images);
    make("note2.bmp", note(QColor(0xFF, 0xE0, 0x66), QColor(0x9A, 0x78, 0x00)), kMarkKey, images);
    auto code = [](const QColor& colour) {
        return [=](QPainter& p) {
            p.setPen(pen(colour, 2.25));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(7.5, 6.75), QPointF(2.25, 12), QPointF(7.5, 17.25)}));
            p.drawPolyline(QPolygonF({QPointF(16.5, 6.75), QPointF(21.75, 12), QPointF(16.5, 17.25)}));
            // The slash runs from 14.25 to 9.75, centred on x = 12 like the two brackets, which
            // mirror each other about that line.
            p.drawLine(QPointF(14.25, 4.5), QPointF(9.75, 19.5));
        };
    };
    make("code.bmp", code(kGrey), kMarkKey, images);
    make("code2.bmp", code(kAccent), kMarkKey, images);
}

} // namespace

void writeToolbar(const QString& dataDir)
{
    // Has to come before the two calls below, since make reads g_dir for every picture it saves.
    g_dir = dataDir + QStringLiteral("/images/");
    toolButtons();
    pageMarkButtons();
}

} // namespace imagegen
