#include "canvas/UnitMarks.h"
#include "components/componentsupport.h"
#include <QFontMetrics>
#include <QPainter>
#include <QVariant>

TTransPanel::TTransPanel(platform::Owner* owner, QWidget* parent) : platform::TControl(owner, parent)
{
    setBounds(Left(), Top(), 185, 41);
}

void TTransPanel::setBorder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    update();
}

void TTransPanel::setAlignment(platform::TAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void TTransPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (m_border) {
        p.setPen(palette().color(QPalette::Dark));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (Caption().isEmpty())
        return;
    p.setFont(font());
    p.setPen(platform::toQColor(FontColor()));
    // Centred on the height of one line, as the caption panels of the old library drew it.
    const int h = QFontMetrics(font()).height();
    r.setTop((r.top() + r.bottom() + 1 - h) / 2);
    r.setHeight(h);
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (m_alignment == platform::TAlignment::taLeftJustify)
        horizontal = Qt::AlignLeft;
    else if (m_alignment == platform::TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    p.drawText(r, int(horizontal | Qt::AlignVCenter | Qt::TextExpandTabs), Caption());
}

TPictureMark::TPictureMark(platform::Owner* owner, const QString& picture, int size) : platform::TPanel(owner)
{
    setColor(platform::clWhite);
    setBounds(0, 0, size, size);
    image = new platform::TImage(owner, this);
    image->setBounds(0, 0, size, size);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    loadPicture(picture);
}

void TPictureMark::loadPicture(const QString& picture)
{
    // A missing picture leaves the white mark: the grips still work without it.
    try {
        image->loadFromFile(componentsupport::programPicture(picture));
    } catch (const platform::ETarvik&) {
        image->clear();
    }
}

TSelectImage::TSelectImage(platform::Owner* owner) : TPictureMark(owner, QStringLiteral("select.png"), 7)
{
    image->setAutoSize(true);
}

TMultiSelectImage::TMultiSelectImage(platform::Owner* owner)
    : TPictureMark(owner, QStringLiteral("multiSelect.bmp"), 5)
{
    image->setAutoSize(true);
}

TMoveLogo::TMoveLogo(platform::Owner* owner) : TPictureMark(owner, QStringLiteral("movelogo.png"), 13)
{
    image->setAlign(platform::TAlign::alClient);
    image->setStretch(true);
}

void TMoveLogo::enlarge()
{
    if (logoSize != QLatin1String("little"))
        return;
    loadPicture(QStringLiteral("movelogo2.png"));
    setBounds(Left(), Top(), 36, 36);
    logoSize = QStringLiteral("big");
}

void TMoveLogo::shrink()
{
    if (logoSize != QLatin1String("big"))
        return;
    loadPicture(QStringLiteral("movelogo.png"));
    setBounds(Left(), Top(), 13, 13);
    logoSize = QStringLiteral("little");
}

TDragMoveMo::TDragMoveMo(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(0x808080);
    setBounds(0, 0, 0, 0);
}

TSelectShape::TSelectShape(platform::Owner* owner, QWidget* parent) : platform::TShape(owner, parent) {}

void TSelectShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setBrush(platform::toQColor(BrushColor()));
    QPen pen(platform::toQColor(PenColor()));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TPageWidthSigns::TPageWidthSigns(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(0x0000FF);
    setBounds(0, 0, 1, 99999);
}

TPageHeightSigns::TPageHeightSigns(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(0x0000FF);
    setBounds(0, 0, 99999, 1);
}

namespace canvas {

namespace {
constexpr const char* kHandlerSet = "tarvikHandlerSet";
}

void setHandlerSet(QWidget* control, HandlerSet set)
{
    if (!control)
        return;
    control->setProperty(kHandlerSet, int(set));
    if (set == HandlerSet::container || set == HandlerSet::picture || set == HandlerSet::pageForm)
        control->setAcceptDrops(true);
}

HandlerSet handlerSet(const QWidget* control)
{
    if (!control)
        return HandlerSet::none;
    const QVariant v = control->property(kHandlerSet);
    return v.isValid() ? HandlerSet(v.toInt()) : HandlerSet::none;
}

} // namespace canvas
