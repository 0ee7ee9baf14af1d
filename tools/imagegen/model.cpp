// Pictures of the template library (model/preview, model/images) and the framework
// cards of the new-project dialog (images/). The previews draw each template's
// layout from the table datagen writes the template pages from.
#include "../datagen/model_templates.h"
#include "components/colorstyletable.h"
#include "draw.h"
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <string_view>

namespace imagegen {

namespace {

// The template tables hold plain char pointers to UTF-8 text. A null pointer gives an empty
// QString here, but the code below also reads some of those pointers directly, so the guards there
// still matter.
QString s(const char* text) { return QString::fromUtf8(text); }

// Places everything as a fraction of r, so the same scene fits a thumbnail item or a full picture.
// The painter is left with no pen and a green brush, so callers set their own before drawing on.
void paintLandscape(QPainter& p, const QRectF& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0x8E, 0xC5, 0xFC));
    sky.setColorAt(1, QColor(0xE0, 0xF0, 0xFF));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD2, 0x4C));
    // The sun's radius is 12 percent of the shorter side, which keeps it round and inside wide and
    // tall rectangles alike. For the 300 by 200 photo it is 24, centred at (247.2, 48).
    const qreal sun = qMin(r.width(), r.height()) * 0.12;
    p.drawEllipse(QPointF(r.right() - sun * 2.2, r.top() + sun * 2), sun, sun);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.top() + r.height() * 0.65);
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.6);
    hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.45);
    hills.lineTo(r.right(), r.top() + r.height() * 0.7);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(0x4C, 0xA3, 0x5A));
    p.drawPath(hills);
}

void paintLogo(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF3, 0x9C, 0x12));
    p.drawRoundedRect(r, r.height() * 0.2, r.height() * 0.2);
    text(p, r, QStringLiteral("LOGO"), Qt::white, r.height() * 0.55, true);
}

void paintBanner(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x2B, 0x6C, 0xB0));
    g.setColorAt(1, QColor(0x6B, 0x46, 0xC1));
    p.fillRect(r, g);
    text(p, r, QStringLiteral("BANNER"), QColor(255, 255, 255, 220), r.height() * 0.3, true);
}

// The bare file name picks the design. A name other than the two listed, including an empty one,
// gets the landscape, so an item with an unknown picture still fills its place.
void paintPicture(QPainter& p, const QRectF& r, const QString& file)
{
    if (file == QLatin1String("logo.png"))
        paintLogo(p, r);
    else if (file == QLatin1String("banner.png"))
        paintBanner(p, r);
    else
        paintLandscape(p, r);
}

// A text line: readable letters where there is room, a bar where there is not.
void line(QPainter& p, const QRectF& r, const QString& caption, const QColor& colour, qreal scale, int flags)
{
    // Captions count as 14 pixels high at full page size, so the switch to bars falls at scale
    // 0.5. The 600 wide desktop preview (scale 0.586, 8.2 px) gets letters; the 200 wide tile
    // (0.195, 2.7 px) gets bars.
    const qreal px = 14 * scale;
    if (px >= 7) {
        text(p, r, caption, colour, px, false, flags | Qt::AlignVCenter);
        return;
    }
    // Estimates the caption's width from its character count and cuts it at the rectangle. Four
    // characters at scale 0.195 give a bar about 14 pixels wide; the added 2 keeps a bar visible
    // even for an empty caption.
    const qreal w = qMin(r.width(), caption.size() * px * 1.1 + 2);
    const qreal h = qMax<qreal>(1.5, r.height() * 0.45);
    QRectF bar(r.left(), r.center().y() - h / 2, w, h);
    if (flags & Qt::AlignHCenter)
        bar.moveLeft(r.center().x() - w / 2);
    p.fillRect(bar, colour);
}

// Draws the items in table order, so a later item covers an earlier one and a background panel has
// to come before what stands on it. Positions and sizes are in page pixels and are scaled here. A
// kind without a branch below draws nothing.
void paintTemplate(QPainter& p, const std::vector<modeldata::Item>& items, qreal scale, bool phone, const QColor& button)
{
    // Measured in unscaled page pixels, because it is compared with the items' own coordinates
    // further down.
    const int headerHeight = phone ? 48 : 60;
    for (const modeldata::Item& item : items) {
        const QRectF r(item.x * scale, item.y * scale, item.w * scale, item.h * scale);
        const QString kind = s(item.kind);
        if (kind == QLatin1String("TJPanel")) {
            // The first character is read directly, so extra must not be null. An empty text means
            // a panel without a fill.
            if (*item.extra)
                p.fillRect(r, QColor(s(item.extra)));
            // A phone page's panels show their frame, as the canvas and the site draw it.
            if (phone) {
                p.setPen(QPen(QColor(0xD2, 0xD2, 0xD2), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        } else if (kind == QLatin1String("TJImages")) {
            paintPicture(p, r, s(item.extra));
        } else if (kind == QLatin1String("TJLabel")) {
            // A label takes the header's text colour when it ends within the header. One at y 10
            // with height 40 ends at 50, which passes for a desktop page (60) but not for a phone
            // page (48).
            const bool inHeader = item.y + item.h <= headerHeight;
            // The key is matched letter for letter, with the spelling used here, so the table's
            // property text has to use the same one. props must not be null, as string_view
            // measures it.
            const bool centred = std::string_view(item.props).find("lableAlign=center") != std::string_view::npos;
            line(p, r, s(item.text), inHeader ? QColor(s(modeldata::kHeaderText)) : kInk, scale, centred ? Qt::AlignHCenter : Qt::AlignLeft);
        } else if (kind == QLatin1String("TJEdit")) {
            p.setPen(QPen(kGrey, 1));
            p.setBrush(Qt::white);
            p.drawRect(r);
            line(p, r.adjusted(4 * scale + 1, 0, 0, 0), s(item.text), kGrey, scale, Qt::AlignLeft);
        } else if (kind == QLatin1String("TJButton")) {
            p.setPen(Qt::NoPen);
            p.setBrush(button);
            p.drawRoundedRect(r, 3 * scale + 1, 3 * scale + 1);
            line(p, r, s(item.text), Qt::white, scale, Qt::AlignHCenter);
        } else if (kind == QLatin1String("TJMutiText")) {
            // Grey bars every 22 page pixels stand for paragraph lines. The width test looks one
            // step ahead, so the last bar is cut to 60 percent like the end of a paragraph. At
            // scale 1 and height 60 the bars start at 10 (full) and 32 (short).
            for (qreal y = r.top() + 10 * scale; y + 8 * scale < r.bottom(); y += 22 * scale)
                p.fillRect(QRectF(r.left(), y, r.width() * (y + 30 * scale < r.bottom() ? 1.0 : 0.6),
                                  qMax<qreal>(1, 6 * scale)),
                           QColor(0xCC, 0xCC, 0xCC));
        }
    }
}

void preview(const QString& path, const std::vector<modeldata::Item>& items, bool phone, int width, const QColor& button)
{
    const int pageW = phone ? 375 : 1024;
    const int pageH = phone ? 667 : 768;
    // The width sets the scale and the height follows from the page's proportions. A desktop tile
    // of 200 becomes 200 by 150, and a phone tile of 160 becomes 160 by 285.
    const qreal scale = qreal(width) / pageW;
    const int height = qRound(pageH * scale);
    QImage img = blank(width, height, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintTemplate(p, items, scale, phone, button);
    if (items.empty())
        text(p, QRectF(0, 0, width, height), QStringLiteral("空白页面"), kGrey, width / 10.0);
    // The frame comes after the items so that a panel reaching the page's edge cannot cover it.
    // The half-pixel offset puts the one-pixel pen on pixel centres, which keeps it sharp under
    // antialiasing.
    p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    p.end();
    save(img, path);
}

void picture(const QString& path, int w, int h)
{
    QImage img = blank(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The path does double duty: its file name also selects the design, so renaming an output can
    // change what is drawn.
    paintPicture(p, QRectF(0, 0, w, h), QFileInfo(path).fileName());
    p.end();
    save(img, path);
}

// A framework card's picture: the framework's colour, its mark and a page sketched on it.
void card(const QString& path, const QColor& colour, const QString& mark, bool phone)
{
    QImage img = blank(203, 185, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 203, 185);
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, 203, 185), 10, 10);
    // The tall shape is a phone, the wide one a monitor, which gets its stand further down. Both
    // start at x 104 or beyond, where the mark's rectangle ends.
    const QRectF screen = phone ? QRectF(120, 28, 62, 118) : QRectF(104, 40, 86, 64);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(screen, 4, 4);
    p.setBrush(colour);
    p.drawRect(QRectF(screen.left(), screen.top() + 4, screen.width(), 10));
    // The row counts fit the two screens: five rows end 84 below the top of a 118 high phone,
    // three end 56 below the top of a 64 high monitor.
    for (int i = 0; i < (phone ? 5 : 3); ++i)
        p.fillRect(QRectF(screen.left() + 6, screen.top() + 22 + i * 14, screen.width() - 12, 6), QColor(0xDD, 0xDD, 0xDD));
    if (!phone) {
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawRect(QRectF(screen.center().x() - 6, screen.bottom(), 12, 12));
        p.drawRoundedRect(QRectF(screen.center().x() - 24, screen.bottom() + 12, 48, 5), 2, 2);
    }
    // Marks longer than three characters drop to 21 pixels to fit the 96 wide space, so "jQuery"
    // is small while "Ext" keeps the large size.
    text(p, QRectF(8, 40, 96, 100), mark, Qt::white, mark.size() > 3 ? 21 : 46, true);
    p.end();
    save(img, path);
}

} // namespace

// Writes two previews for each pairing of framework and template, then the sample pictures and the
// cards. A preview's name joins both keys with an underscore, so the pair of keys has to be unique
// or one preview overwrites another.
void writeModelPictures(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/model/");
    for (const modeldata::Framework& fw : modeldata::frameworks())
        for (const modeldata::Template& t : modeldata::templates()) {
            const QString stem = root + QStringLiteral("preview/") + s(fw.key) + QLatin1Char('_') + s(t.key);
            const auto& items = modeldata::itemsOf(fw, t);
            // Tiles show at most 200 wide; the enlarged preview shows the page at half size or more.
            QColor button = kBlue;
            // Blue stays in place when the framework names no button colour or the name is not in
            // the table. The null test must come before the comparison, because string_view cannot
            // be built from null.
            for (const colorstyles::StandardRow& r : colorstyles::kStandardRows)
                if (fw.buttonColor && std::string_view(r.name) == fw.buttonColor)
                    button = QColor(s(r.ground));
            // Runs after the standard lookup so that a name found in both tables ends with the
            // Bootstrap colour. A name missing here keeps what the first lookup found.
            if (std::string_view(fw.name) == "Bootstrap") // Bootstrap's own colours
                for (const colorstyles::BootstrapRow& r : colorstyles::kBootstrapRows)
                    if (fw.buttonColor && std::string_view(r.name) == fw.buttonColor)
                        button = QColor(s(r.ground));
            preview(stem + QStringLiteral(".png"), items, fw.phone, fw.phone ? 160 : 200, button);
            preview(stem + QStringLiteral("_big.png"), items, fw.phone, fw.phone ? 300 : 600, button);
        }
    picture(root + QStringLiteral("images/logo.png"), 120, 40);
    picture(root + QStringLiteral("images/banner.png"), 960, 240);
    picture(root + QStringLiteral("images/photo.png"), 300, 200);

    const QString images = dataDir + QStringLiteral("/images/");
    card(images + QStringLiteral("MUI.png"), kGreen, QStringLiteral("H5"), true);
    card(images + QStringLiteral("Bootstrap.png"), QColor(0x56, 0x3D, 0x7C), QStringLiteral("B"), false);
    card(images + QStringLiteral("jquery.png"), QColor(0x07, 0x69, 0xAD), QStringLiteral("jQuery"), false);
    card(images + QStringLiteral("EXT.png"), QColor(0x86, 0xBC, 0x40), QStringLiteral("Ext"), false);
}

} // namespace imagegen
