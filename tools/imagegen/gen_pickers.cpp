// The pickers' data: the icon-font catalogue iconfont\iconfontConfig.xml with one
// 36 x 36 preview per icon (Bootstrap glyphicons, MUI icons), and the bullet library
// bullet\ (16 x 16 pictures). Catalogue and previews come from one table.
#include "draw.h"
#include <QPainterPath>
#include <cmath>
#include <QDir>
#include <pugixml.hpp>
#include <cstdio>

namespace imagegen {

namespace {

// Pictures that drawShape() can draw, kept apart from icon names because the families name the
// same picture differently: "remove" and "closeempty" are both Cross. A new value needs its own
// case there; without one the preview stays plain white.
enum class Shape {
    Home, Search, User, Star, Heart, Cog, Mail, Trash, Plus, Minus, Ok, Cross, Left, Right, Up, Down,
    Bars, Refresh, Phone, Camera, Calendar, Info, Help, Chat, Pin, Pencil, Grid, Cart, Download, Upload,
    Lock, Clock, Flag, Bell, Picture, Share,
};

// The name goes into both the preview's file name and the CSS class: "home" in the glyphicon
// family gives glyphicon-home.png and "glyphicon glyphicon-home".
struct Icon {
    const char* name;  // the icon's own name, after the family
    Shape shape;
};

// One group of icons in the catalogue. framework and set are used as XML element names, so they
// must be valid ones, without spaces. The icon list only refers to its array, which lives as long
// as the static table below; an IconSet must not outlive the array it was built from.
struct IconSet {
    const char* framework;
    const char* set;
    const char* family;      // first "-" field of the preview name
    const char* classPrefix; // the CSS class is classPrefix + name
    std::initializer_list<Icon> icons;
};

// Table order is the order in the catalogue. Both Bootstrap sets share the family "glyphicon" and
// therefore one range of file names, so an icon name must not appear in both: the later preview
// would overwrite the earlier one.
const IconSet kSets[] = {
    {"Bootstrap", "glyphicons", "glyphicon", "glyphicon glyphicon-",
     {{"home", Shape::Home}, {"search", Shape::Search}, {"user", Shape::User}, {"star", Shape::Star},
      {"heart", Shape::Heart}, {"cog", Shape::Cog}, {"envelope", Shape::Mail}, {"trash", Shape::Trash},
      {"plus", Shape::Plus}, {"minus", Shape::Minus}, {"ok", Shape::Ok}, {"remove", Shape::Cross},
      {"menu-hamburger", Shape::Bars}, {"refresh", Shape::Refresh}, {"earphone", Shape::Phone},
      {"camera", Shape::Camera}, {"calendar", Shape::Calendar}, {"info-sign", Shape::Info},
      {"question-sign", Shape::Help}, {"comment", Shape::Chat}, {"map-marker", Shape::Pin},
      {"pencil", Shape::Pencil}, {"th", Shape::Grid}, {"shopping-cart", Shape::Cart}, {"lock", Shape::Lock},
      {"time", Shape::Clock}, {"flag", Shape::Flag}, {"bell", Shape::Bell}, {"picture", Shape::Picture},
      {"share", Shape::Share}}},
    {"Bootstrap", "glyphicons-arrows", "glyphicon", "glyphicon glyphicon-",
     {{"chevron-left", Shape::Left}, {"chevron-right", Shape::Right}, {"chevron-up", Shape::Up},
      {"chevron-down", Shape::Down}, {"download-alt", Shape::Download}, {"upload", Shape::Upload}}},
    {"Mobile_Html5_MUI", "mui-icons", "mui", "mui-icon mui-icon-",
     {{"home", Shape::Home}, {"search", Shape::Search}, {"person", Shape::User}, {"star", Shape::Star},
      {"gear", Shape::Cog}, {"email", Shape::Mail}, {"trash", Shape::Trash}, {"plusempty", Shape::Plus},
      {"minus", Shape::Minus}, {"checkmarkempty", Shape::Ok}, {"closeempty", Shape::Cross}, {"back", Shape::Left},
      {"forward", Shape::Right}, {"arrowup", Shape::Up}, {"arrowdown", Shape::Down}, {"bars", Shape::Bars},
      {"refresh", Shape::Refresh}, {"phone", Shape::Phone}, {"camera", Shape::Camera}, {"info", Shape::Info},
      {"help", Shape::Help}, {"chat", Shape::Chat}, {"location", Shape::Pin}, {"compose", Shape::Pencil},
      {"list", Shape::Grid}, {"download", Shape::Download}, {"upload", Shape::Upload}, {"image", Shape::Picture},
      {"redo", Shape::Share}, {"locked", Shape::Lock}}},
};

// Draws a chevron around the centre of the 36 x 36 canvas with the caller's pen. Unrotated, its
// tip is at (13, 18) and points left. Positive angles turn clockwise because y grows downwards, so
// 90 moves the tip to (18, 13), pointing up.
void arrow(QPainter& p, double angle)
{
    p.save();
    p.translate(18, 18);
    p.rotate(angle);
    p.drawPolyline(QPolygonF({QPointF(4, -9), QPointF(-5, 0), QPointF(4, 9)}));
    p.restore();
}

// Coordinates are fixed to a 36 x 36 canvas. Pen and brush are set on entry, so each case starts
// from a dark outline without fill; Star and Heart change them and they are not put back on
// return.
void drawShape(QPainter& p, Shape s)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (s) {
    case Shape::Home:
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(18, 6), QPointF(31, 17)}));
        p.drawRect(QRectF(10, 17, 16, 13));
        break;
    case Shape::Search:
        p.drawEllipse(QRectF(7, 7, 15, 15));
        p.drawLine(QPointF(20, 20), QPointF(29, 29));
        break;
    case Shape::User:
        p.drawEllipse(QRectF(12, 5, 12, 12));
        // Arc angles are in sixteenths of a degree, counterclockwise from the right. This draws
        // the upper half only, from y 19 to 29; the full ellipse would reach 39, below the canvas.
        p.drawArc(QRectF(7, 19, 22, 20), 0, 180 * 16);
        break;
    case Shape::Star: {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between radius 13 and 6, starting straight up
        // at (18, 6). The sine is subtracted because y grows downwards. The centre is at 19, not
        // 18, since the lower tips reach only to about 29.5.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2) ? 6.0 : 13.0;
            const double a = M_PI / 2 + i * M_PI / 5;
            star << QPointF(18 + r * std::cos(a), 19 - r * std::sin(a));
        }
        p.setBrush(kInk);
        p.drawPolygon(star);
        break;
    }
    case Shape::Heart: {
        QPainterPath h;
        // The two curves mirror each other about x = 18, from the bottom tip to the notch at (18,
        // 12) and back. A control point moved on one side needs the same move on the other.
        h.moveTo(18, 30);
        h.cubicTo(2, 18, 8, 4, 18, 12);
        h.cubicTo(28, 4, 34, 18, 18, 30);
        p.setBrush(kRed);
        p.setPen(QPen(kRed, 2));
        p.drawPath(h);
        break;
    }
    case Shape::Cog:
        p.drawEllipse(QRectF(11, 11, 14, 14));
        // Each tooth is drawn upwards and turned by a further 45 degrees. Restoring inside the
        // loop keeps the shifts and rotations from adding up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(18, 18);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -9), QPointF(0, -13));
            p.restore();
        }
        break;
    case Shape::Mail:
        p.drawRect(QRectF(5, 9, 26, 18));
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(18, 20), QPointF(31, 9)}));
        break;
    case Shape::Trash:
        p.drawLine(QPointF(7, 9), QPointF(29, 9));
        p.drawRect(QRectF(10, 12, 16, 18));
        p.drawLine(QPointF(15, 5), QPointF(21, 5));
        break;
    case Shape::Plus:
        p.drawLine(QPointF(18, 6), QPointF(18, 30));
        p.drawLine(QPointF(6, 18), QPointF(30, 18));
        break;
    case Shape::Minus: p.drawLine(QPointF(6, 18), QPointF(30, 18)); break;
    case Shape::Ok: p.drawPolyline(QPolygonF({QPointF(6, 18), QPointF(14, 27), QPointF(30, 9)})); break;
    case Shape::Cross:
        p.drawLine(QPointF(8, 8), QPointF(28, 28));
        p.drawLine(QPointF(28, 8), QPointF(8, 28));
        break;
    case Shape::Left: arrow(p, 0); break;
    case Shape::Right: arrow(p, 180); break;
    case Shape::Up: arrow(p, 90); break;
    case Shape::Down: arrow(p, 270); break;
    case Shape::Bars:
        for (int y : {10, 18, 26})
            p.drawLine(QPointF(6, y), QPointF(30, y));
        break;
    case Shape::Refresh:
        // Starts at 30 degrees and sweeps 300, leaving a 60 degree gap on the right. The
        // arrowhead's corner at (28, 12) sits at the arc's starting point.
        p.drawArc(QRectF(7, 7, 22, 22), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(28, 5), QPointF(28, 12), QPointF(21, 12)}));
        break;
    case Shape::Phone:
        p.drawRoundedRect(QRectF(11, 4, 14, 28), 3, 3);
        // With the round 3 unit pen a point becomes a visible dot.
        p.drawPoint(QPointF(18, 28));
        break;
    case Shape::Camera:
        p.drawRect(QRectF(5, 11, 26, 18));
        p.drawEllipse(QRectF(13, 14, 10, 10));
        p.drawLine(QPointF(12, 8), QPointF(18, 8));
        break;
    case Shape::Calendar:
        p.drawRect(QRectF(6, 8, 24, 22));
        p.drawLine(QPointF(6, 14), QPointF(30, 14));
        p.drawLine(QPointF(12, 5), QPointF(12, 10));
        p.drawLine(QPointF(24, 5), QPointF(24, 10));
        break;
    case Shape::Info:
        p.drawEllipse(QRectF(5, 5, 26, 26));
        p.drawLine(QPointF(18, 16), QPointF(18, 25));
        p.drawPoint(QPointF(18, 11));
        break;
    case Shape::Help:
        p.drawEllipse(QRectF(5, 5, 26, 26));
        // text() restores the painter, so its font does not leak into later drawing.
        text(p, QRectF(5, 5, 26, 26), QStringLiteral("?"), kInk, 18, true);
        break;
    case Shape::Chat:
        p.drawRoundedRect(QRectF(5, 7, 26, 17), 4, 4);
        p.drawPolyline(QPolygonF({QPointF(11, 24), QPointF(9, 31), QPointF(17, 24)}));
        break;
    case Shape::Pin: {
        QPainterPath pin;
        pin.moveTo(18, 31);
        pin.cubicTo(6, 18, 8, 5, 18, 5);
        pin.cubicTo(28, 5, 30, 18, 18, 31);
        p.drawPath(pin);
        p.drawEllipse(QRectF(15, 11, 6, 6));
        break;
    }
    case Shape::Pencil:
        p.drawLine(QPointF(9, 27), QPointF(27, 9));
        p.drawLine(QPointF(7, 29), QPointF(9, 27));
        break;
    case Shape::Grid:
        // Squares of 5 at steps of 9 leave gaps of 4. fillRect ignores the pen, so they get no
        // outline that would narrow the gaps.
        for (int y : {7, 16, 25})
            for (int x : {7, 16, 25})
                p.fillRect(QRectF(x, y, 5, 5), kInk);
        break;
    case Shape::Cart:
        p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(9, 7), QPointF(13, 23), QPointF(28, 23), QPointF(31, 12), QPointF(11, 12)}));
        p.drawEllipse(QRectF(12, 26, 4, 4));
        p.drawEllipse(QRectF(24, 26, 4, 4));
        break;
    case Shape::Download:
        p.drawLine(QPointF(18, 5), QPointF(18, 24));
        p.drawPolyline(QPolygonF({QPointF(11, 17), QPointF(18, 24), QPointF(25, 17)}));
        p.drawLine(QPointF(6, 30), QPointF(30, 30));
        break;
    case Shape::Upload:
        p.drawLine(QPointF(18, 8), QPointF(18, 26));
        p.drawPolyline(QPolygonF({QPointF(11, 15), QPointF(18, 8), QPointF(25, 15)}));
        p.drawLine(QPointF(6, 30), QPointF(30, 30));
        break;
    case Shape::Lock:
        p.drawRect(QRectF(8, 16, 20, 15));
        // The shackle is the upper half of the ellipse and ends at y = 14; the pen's width closes
        // the distance to the body's top edge at 16.
        p.drawArc(QRectF(11, 5, 14, 18), 0, 180 * 16);
        break;
    case Shape::Clock:
        p.drawEllipse(QRectF(5, 5, 26, 26));
        p.drawPolyline(QPolygonF({QPointF(18, 10), QPointF(18, 18), QPointF(24, 22)}));
        break;
    case Shape::Flag:
        p.drawLine(QPointF(8, 5), QPointF(8, 31));
        p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(28, 10), QPointF(8, 18)}));
        break;
    case Shape::Bell:
        // The half ellipse ends at (9, 17) and (27, 17), exactly where the two side lines begin.
        p.drawArc(QRectF(9, 6, 18, 22), 0, 180 * 16);
        p.drawLine(QPointF(9, 17), QPointF(7, 26));
        p.drawLine(QPointF(27, 17), QPointF(29, 26));
        p.drawLine(QPointF(7, 26), QPointF(29, 26));
        p.drawPoint(QPointF(18, 30));
        break;
    case Shape::Picture:
        p.drawRect(QRectF(5, 7, 26, 22));
        p.drawPolyline(QPolygonF({QPointF(7, 27), QPointF(15, 17), QPointF(21, 23), QPointF(25, 19), QPointF(30, 25)}));
        break;
    case Shape::Share:
        p.drawEllipse(QRectF(5, 14, 7, 7));
        p.drawEllipse(QRectF(24, 5, 7, 7));
        p.drawEllipse(QRectF(24, 24, 7, 7));
        p.drawLine(QPointF(11, 16), QPointF(25, 10));
        p.drawLine(QPointF(11, 20), QPointF(25, 26));
        break;
    }
}

// Bullet library pictures: small marks in a few colours.
void writeBullets(const QString& dataDir)
{
    const QColor colours[] = {kInk, kBlue, kGreen, kOrange, kRed, kGrey};
    // File numbers follow the loops: 101 + kind * 6 + colour index, so 101 to 124. The blue
    // square, kind 1 and colour 1, is jIcon108.png. Reordering the colours or kinds gives existing
    // file names other pictures; adding a colour shifts the numbers of the later kinds.
    int n = 101;
    for (int kind = 0; kind < 4; ++kind) {
        for (const QColor& c : colours) {
            QImage img = blank(16, 16);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            switch (kind) {
            case 0: p.drawEllipse(QRectF(4, 4, 8, 8)); break;
            case 1: p.drawRect(QRectF(4, 4, 8, 8)); break;
            case 2: p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(12, 8), QPointF(5, 13)})); break;
            default: p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 8), QPointF(8, 14), QPointF(2, 8)})); break;
            }
            // The painter has to finish with the image before it is saved.
            p.end();
            save(img, dataDir + QStringLiteral("/bullet/jIcon") + QString::number(n++) + QStringLiteral(".png"));
        }
    }
}

} // namespace

// Builds the catalogue in memory while writing one preview per entry, then saves the XML, then the
// bullets. A failed write ends the process, so the files written before it stay on disk: if the
// XML fails, the previews are there but no new bullets are.
void writePickerData(const QString& dataDir)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("iconfont");
    for (const IconSet& set : kSets) {
        // Sets of one framework share an element: the second Bootstrap set finds the one the first
        // created. A missing child comes back as a null node, which tests false.
        pugi::xml_node frame = root.child(set.framework);
        if (!frame)
            frame = root.append_child(set.framework);
        pugi::xml_node icons = frame.append_child(set.set).append_child("icons");
        for (const Icon& icon : set.icons) {
            // The same string is stored in the catalogue and used as the file name, which keeps
            // the two in step.
            const std::string preview = std::string(set.family) + "-" + icon.name + ".png";
            pugi::xml_node node = icons.append_child("icon");
            node.append_child("preview").text() = preview.c_str();
            node.append_child("class").text() = (std::string(set.classPrefix) + icon.name).c_str();
            QImage img = blank(36, 36, Qt::white);
            QPainter p(&img);
            drawShape(p, icon.shape);
            p.end();
            save(img, dataDir + QStringLiteral("/iconfont/") + QString::fromStdString(preview));
        }
    }
    // pugixml does not create folders. save() has already made this one if a preview was written;
    // this call keeps the catalogue independent of that.
    QDir().mkpath(dataDir + QStringLiteral("/iconfont"));
    const QString file = dataDir + QStringLiteral("/iconfont/iconfontConfig.xml");
    if (!doc.save_file(file.toLocal8Bit().constData(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
    writeBullets(dataDir);
}

} // namespace imagegen
