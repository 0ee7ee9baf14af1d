/*
 * Sets up and paints small canvas controls: a stretched picture, outlined hot spots, fixed
 * markers, a movie placeholder and two coloured panels. The constructors fix size, colour and
 * starting picture; later changes come through a few setters and the paint handlers. The picture
 * and movie controls check that a file exists before they use it, and the movie control keeps just
 * the path, without opening the file. A hot spot's outline follows the kind its subclass hands to
 * the shared base.
 */
#include "components/UnitImages.h"
#include "components/componentsupport.h"
#include "platform/paths.h"
#include <QFileInfo>
#include <QPainter>

TJImages::TJImages(platform::Owner* owner, QWidget* parent) : platform::TImage(owner, parent)
{
    setStretch(true);
}

void TJImages::setFileName(const QString& path)
{
    m_FileName = path;
    if (path.isEmpty() || !platform::fs::fileExists(path))
        return;
    try {
        loadFromFile(path);
    } catch (const platform::ETarvik&) {
        // An unreadable file is treated like a missing one: the old picture stays.
    }
}

THotSpotBase::THotSpotBase(platform::Owner* owner, QWidget* parent, Kind kind) : platform::TShape(owner, parent)
{
    setShape(kind);
}

void THotSpotBase::paintEvent(QPaintEvent*)
{
    // Mask mode: the white fill leaves the picture below as it is, the outline darkens it.
    QPainter p(this);
    // The operation is a bitwise AND on each colour channel: white 0xFF over 0x3C leaves 0x3C,
    // while black 0x00 gives 0x00.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.setBrush(platform::toQColor(BrushColor()));
    p.setPen(platform::toQColor(PenColor()));
    // A one pixel pen draws a rectangle one pixel beyond its width and height, so a control 100
    // wide needs 99 here, or its right and bottom lines fall outside.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (Shape() == Kind::stCircle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

TJHotOval::TJHotOval(platform::Owner* owner, QWidget* parent) : THotSpotBase(owner, parent, Kind::stCircle) {}

TJHotRectangle::TJHotRectangle(platform::Owner* owner, QWidget* parent)
    : THotSpotBase(owner, parent, Kind::stRectangle)
{
}

TJAnchor::TJAnchor(platform::Owner* owner, QWidget* parent) : platform::TImage(owner, parent)
{
    setAutoSize(true);
    loadFromFile(componentsupport::programPicture(QStringLiteral("anchorpoint.png")));
}

TJScript::TJScript(platform::Owner* owner, QWidget* parent) : platform::TImage(owner, parent)
{
    setAutoSize(true);
    loadFromFile(componentsupport::programPicture(QStringLiteral("scriptComponent.bmp")));
}

TJFlash::TJFlash(platform::Owner* owner, QWidget* parent) : platform::TControl(owner, parent)
{
    setBounds(0, 0, 192, 192);
}

void TJFlash::loadFormFile(const QString& path)
{
    try {
        // A path that does not exist clears the movie, so the name of an earlier one does not stay
        // on screen.
        m_Movie = platform::fs::fileExists(path) ? path : QString();
    } catch (...) {
        m_Movie.clear();
    }
    update();
}

void TJFlash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), platform::toQColor(BackgroundColor));
    p.setPen(Qt::darkGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QString name = m_Movie.isEmpty() ? QStringLiteral("flash")
                                           : QFileInfo(platform::fs::native(m_Movie)).fileName();
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
}

TJIframe::TJIframe(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(0xF2E4D7); // the inactive caption's gradient colour
    verticalScrollBar = new platform::TScrollBar(owner, this, Qt::Vertical);
    verticalScrollBar->setVisible(false);
    verticalScrollBar->setAlign(platform::TAlign::alRight);
    horizontalScrollBar = new platform::TScrollBar(owner, this, Qt::Horizontal);
    horizontalScrollBar->setVisible(false);
    horizontalScrollBar->setAlign(platform::TAlign::alBottom);
}

void TJIframe::setScrollBars(int choice)
{
    // Both bars exist from construction on, so only their visibility changes here.
    verticalScrollBar->setVisible(choice == 0);
    horizontalScrollBar->setVisible(choice == 0);
}

TJPageComponents::TJPageComponents(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(0xECC0EF);
}
