/*
 * Supplies the settings reader, the drawn artwork and the basic widgets that the installer pages
 * are built from. Pictures are painted in code on transparent pixmaps and requested by name
 * through TFormFunction::picture, with colours parsed from HTML-style strings. The clickable
 * widgets turn Qt mouse events into clicked, hovered and left signals, leaving the reaction to the
 * page that connects them. TBorderlessPage gives those pages a white, framed window that is
 * centred on the screen and dragged by its background.
 */
#include "installer/installer.h"
#include "platform/ini.h"
#include "platform/ui.h"

#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

namespace installer {

// Returns a default Settings when install.ini does not exist. Missing keys read as empty strings,
// and trimming makes a value of only blanks empty too, so callers can test with isEmpty.
Settings Settings::load(const QString& installerFolder)
{
    Settings s;
    const QString file = QDir(installerFolder).filePath(QStringLiteral("install.ini"));
    if (!QFileInfo::exists(file))
        return s;
    platform::TIniFile ini(file);
    s.reportServer = ini.ReadString(QStringLiteral("Install"), QStringLiteral("reportServer"), QString()).trimmed();
    s.quickStartSite = ini.ReadString(QStringLiteral("Install"), QStringLiteral("quickStartSite"), QString()).trimmed();
    return s;
}

QColor TFormFunction::htmlColorToColor(const QString& text)
{
    QString t = text;
    // Doubles each digit of the short form, so "#abc" becomes "#aabbcc" and continues through the
    // same parsing as a long colour.
    if (t.size() == 4 && t.startsWith(QLatin1Char('#')))
        t = QStringLiteral("#") + t[1] + t[1] + t[2] + t[2] + t[3] + t[3];
    // Malformed text, whether by length, prefix or digits, gives black instead of an error.
    if (t.size() != 7 || !t.startsWith(QLatin1Char('#')))
        return QColor(0, 0, 0);
    bool ok = false;
    const uint rgb = t.mid(1).toUInt(&ok, 16);
    if (!ok)
        return QColor(0, 0, 0);
    // Red sits in the top byte: "#5576BD" gives 0x55, 0x76, 0xBD, that is 85, 118, 189.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString TFormFunction::selectFolderDialog(const QString& caption, const QString& dir)
{
    return platform::ui::selectFolder(caption, dir);
}

namespace {

QPixmap canvas(int w, int h)
{
    QPixmap p(w, h);
    // A new QPixmap has undefined contents, so it must be filled before painting; transparency
    // lets the page show around rounded shapes.
    p.fill(Qt::transparent);
    return p;
}

QPixmap roundButton(int w, int h, const QString& fill, const QString& border)
{
    QPixmap p = canvas(w, h);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(TFormFunction::htmlColorToColor(border), 1.5));
    g.setBrush(TFormFunction::htmlColorToColor(fill));
    // The one-pixel inset leaves room for the outer half of the 1.5-pixel pen. The radius is half
    // the inset height, giving fully round ends: for h = 51 the rectangle is 49 high and the
    // radius 24.5.
    g.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), h / 2.0 - 1, h / 2.0 - 1);
    return p;
}

QPixmap tick(bool checked)
{
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(TFormFunction::htmlColorToColor(QStringLiteral("#A5B6DA")), 1));
    g.setBrush(checked ? TFormFunction::htmlColorToColor(QStringLiteral("#5576BD")) : QColor(Qt::white));
    // Half-pixel offsets put the one-pixel pen on pixel centres, so the border covers whole pixels
    // and stays sharp under antialiasing.
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    if (checked) {
        g.setPen(QPen(Qt::white, 2));
        g.drawPolyline(QPolygonF({QPointF(3.5, 8), QPointF(6.5, 11), QPointF(12.5, 4.5)}));
    }
    return p;
}

QPixmap arrow(bool up, const QString& colour)
{
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(TFormFunction::htmlColorToColor(colour), 2));
    // y grows downwards, so the upward arrow has its middle point at the smaller y, 5 against 11.
    if (up)
        g.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(8, 5), QPointF(13, 11)}));
    else
        g.drawPolyline(QPolygonF({QPointF(3, 5), QPointF(8, 11), QPointF(13, 5)}));
    return p;
}

QPixmap titleButton(bool close, bool hover)
{
    QPixmap p = canvas(40, 40);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (hover)
        g.fillRect(0, 0, 40, 40, TFormFunction::htmlColorToColor(close ? QStringLiteral("#E81123") : QStringLiteral("#E5E5E5")));
    // Only the hovered close button gets a white glyph, to stand out on its red background; the
    // other three states keep grey.
    g.setPen(QPen(hover && close ? QColor(Qt::white) : TFormFunction::htmlColorToColor(QStringLiteral("#8C8A8A")), 1.5));
    if (close) {
        g.drawLine(QPointF(14, 14), QPointF(26, 26));
        g.drawLine(QPointF(26, 14), QPointF(14, 26));
    } else {
        g.drawLine(QPointF(14, 20), QPointF(26, 20));
    }
    return p;
}

QPixmap logo()
{
    QPixmap p = canvas(56, 56);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(TFormFunction::htmlColorToColor(QStringLiteral("#5576BD")));
    g.drawRoundedRect(QRectF(0, 0, 56, 56), 12, 12);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(12, 14, 32, 7));
    // The stem is centred on the 56-pixel tile: 24.5 plus half of 7 is 28.
    g.drawRect(QRectF(24.5, 14, 7, 30));
    return p;
}

QPixmap banner(int w, int h, const QString& caption)
{
    QPixmap p = canvas(w, h);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grad(0, 0, w, h);
    grad.setColorAt(0, TFormFunction::htmlColorToColor(QStringLiteral("#EEF3FC")));
    grad.setColorAt(1, TFormFunction::htmlColorToColor(QStringLiteral("#D6E2F7")));
    g.fillRect(0, 0, w, h, grad);
    // The logo sits slightly above the middle to leave room for the caption. With h = 319 it spans
    // y 119 to 175 and the caption starts at 187.
    g.drawPixmap((w - 56) / 2, h / 2 - 40, logo());
    if (!caption.isEmpty()) {
        QFont f(QStringLiteral("微软雅黑"));
        f.setPixelSize(16);
        g.setFont(f);
        g.setPen(TFormFunction::htmlColorToColor(QStringLiteral("#575757")));
        g.drawText(QRect(0, h / 2 + 28, w, 30), Qt::AlignHCenter | Qt::AlignTop, caption);
    }
    return p;
}

QPixmap field(int w, int h)
{
    QPixmap p = canvas(w, h);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(TFormFunction::htmlColorToColor(QStringLiteral("#D7DEEE")), 1));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    return p;
}

} // namespace

// Draws the requested picture anew on each call, so code that swaps pictures often should keep the
// result. Names are case sensitive, and the sizes here have to match the geometry the pages give
// their images, because TImage does not scale.
QPixmap TFormFunction::picture(const QString& name)
{
    if (name == QLatin1String("ok"))
        return roundButton(170, 51, QStringLiteral("#FFFFFF"), QStringLiteral("#5576BD"));
    if (name == QLatin1String("no"))
        return roundButton(170, 51, QStringLiteral("#FFFFFF"), QStringLiteral("#DBDBDB"));
    if (name == QLatin1String("hover"))
        return roundButton(170, 51, QStringLiteral("#EEF3FC"), QStringLiteral("#1C2894"));
    if (name == QLatin1String("button"))
        return roundButton(104, 42, QStringLiteral("#FFFFFF"), QStringLiteral("#5576BD"));
    if (name == QLatin1String("buttonHover"))
        return roundButton(104, 42, QStringLiteral("#EEF3FC"), QStringLiteral("#1C2894"));
    if (name == QLatin1String("min"))
        return titleButton(false, false);
    if (name == QLatin1String("minHover"))
        return titleButton(false, true);
    if (name == QLatin1String("close"))
        return titleButton(true, false);
    if (name == QLatin1String("closeHover"))
        return titleButton(true, true);
    if (name == QLatin1String("up"))
        return arrow(true, QStringLiteral("#A5B6DA"));
    if (name == QLatin1String("down"))
        return arrow(false, QStringLiteral("#A5B6DA"));
    if (name == QLatin1String("upHover"))
        return arrow(true, QStringLiteral("#1C2894"));
    if (name == QLatin1String("downHover"))
        return arrow(false, QStringLiteral("#1C2894"));
    if (name == QLatin1String("check"))
        return tick(true);
    if (name == QLatin1String("noCheck"))
        return tick(false);
    if (name == QLatin1String("logo"))
        return logo();
    if (name == QLatin1String("field"))
        return field(406, 46);
    if (name == QLatin1String("process"))
        return banner(644, 267, QString());
    if (name == QLatin1String("complete"))
        return banner(650, 319, QStringLiteral("安装完成"));
    if (name == QLatin1String("back"))
        return roundButton(107, 38, QStringLiteral("#5576BD"), QStringLiteral("#5576BD"));
    // An unknown name yields a null pixmap, which shows as an empty image rather than raising an
    // error.
    return QPixmap();
}

QLabel* TFormFunction::label(QWidget* parent, const QString& text, int x, int y, int pixelSize, const QString& colour)
{
    auto* l = new QLabel(text, parent);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(pixelSize);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, htmlColorToColor(colour));
    l->setPalette(pal);
    // Sizing follows the font change so that width() is right for callers that centre the label
    // afterwards. The parent owns the label.
    l->adjustSize();
    l->move(x, y);
    return l;
}

// ---- controls ----

void TClickable::mouseReleaseEvent(QMouseEvent* e)
{
    // Counts as a click only if the left button is released inside the widget, so dragging off
    // before letting go cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void TClickable::enterEvent(QEnterEvent* e)
{
    emit hovered();
    QLabel::enterEvent(e);
}

void TClickable::leaveEvent(QEvent* e)
{
    emit left();
    QLabel::leaveEvent(e);
}

TImage::TImage(QWidget* parent, const QString& name) : TClickable(parent)
{
    setObjectName(name);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not report plain hovering.
    setMouseTracking(true);
    setScaledContents(false);
}

void TImage::setPicture(const QPixmap& p)
{
    m_picture = p;
    setPixmap(p);
}

void TImage::mouseMoveEvent(QMouseEvent* e)
{
    // Repeats hovered on every move, not just on entry, so connected handlers must be cheap and
    // harmless to run again.
    emit hovered();
    QLabel::mouseMoveEvent(e);
}

TClickLabel::TClickLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize, const QString& colour)
    : TClickable(text, parent)
{
    setObjectName(name);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(pixelSize);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setColour(colour);
    // Must come after setFont, since the page constructor reads width() and height() to centre the
    // label.
    adjustSize();
}

void TClickLabel::setColour(const QString& colour)
{
    m_colour = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, TFormFunction::htmlColorToColor(colour));
    setPalette(pal);
}

TBorderlessPage::TBorderlessPage(QWidget* parent, int width, int height)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The widget is still hidden, so Qt holds back resizeEvent until it is shown; by then the loop
    // below has filled m_frame, which that handler dereferences.
    resize(width, height);
    for (auto*& f : m_frame) {
        f = new QWidget(this);
        f->setAutoFillBackground(true);
        QPalette fp = f->palette();
        fp.setColor(QPalette::Window, TFormFunction::htmlColorToColor(QStringLiteral("#A5B6DA")));
        f->setPalette(fp);
    }
    centreOnDesktop();
}

void TBorderlessPage::centreOnDesktop()
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Adding a.x() and a.y() keeps the page clear of panels and correct on a screen whose
        // origin is not zero. On a 1920 by 1040 area at 0,0, a 654 by 454 page lands at 633,293.
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
}

void TBorderlessPage::mousePressEvent(QMouseEvent* e)
{
    // The page has no title bar: its background drags it.
    if (e->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(e);
}

void TBorderlessPage::resizeEvent(QResizeEvent* e)
{
    // The four strips are top, bottom, left and right, each 2 pixels thick, and follow the current
    // size.
    m_frame[0]->setGeometry(0, 0, width(), 2);
    m_frame[1]->setGeometry(0, height() - 2, width(), 2);
    m_frame[2]->setGeometry(0, 0, 2, height());
    m_frame[3]->setGeometry(width() - 2, 0, 2, height());
    for (auto* f : m_frame)
        f->raise();
    QWidget::resizeEvent(e);
}

} // namespace installer
