/*
 * Builds the helper controls that the canvas lays over a page, and keeps two kinds of record about
 * them. Marks that call track() in their constructor enter a process-wide registry, leave it when
 * Qt destroys them, and can be fetched by class name through live(). The page-size lines stay out
 * of that registry. The handler set is a separate record, stored on the control itself as an
 * integer, written by setHandlerSet() and read back by handlerSet().
 */
#include "canvas/UnitMarks.h"
#include "platform/toplayers.h"
#include "components/componentsupport.h"
#include <QFontMetrics>
#include <QPainter>
#include <QVariant>
#include <cstring>
#include <map>

namespace canvasmarks {
namespace {
// className is kept as a bare pointer, so the text must outlive the mark; the constructors here
// pass string literals.
struct Mark {
    QObject* object;
    const char* className;
};
std::map<quint64, Mark>& marks()
{
    // Never freed: marks may outlive static destruction at exit.
    static auto* all = new std::map<quint64, Mark>;
    return *all;
}
// Numbers are not reused, unlike addresses, so a destroyed mark erases its own entry and not that
// of a newer object at the same address.
quint64 lastSeq = 0;
} // namespace

void track(QObject* mark, const char* className)
{
    const quint64 seq = ++lastSeq;
    marks().emplace(seq, Mark{mark, className});
    QObject::connect(mark, &QObject::destroyed, [seq] { marks().erase(seq); });
}

// Map order is ascending sequence number, which gives oldest first. The result is a snapshot:
// deleting a listed object changes the registry but not this list, whose pointer to it then
// dangles.
QList<QObject*> live(std::initializer_list<const char*> classNames)
{
    QList<QObject*> found;
    for (const auto& [seq, mark] : marks())
        for (const char* c : classNames)
            if (std::strcmp(mark.className, c) == 0) {
                found << mark.object;
                // Adds a mark once even if the caller names its class twice.
                break;
            }
    return found;
}
} // namespace canvasmarks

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
    if (!m_border && Caption().isEmpty())
        return; // the move overlays of a page: nothing to draw, no painter to open
    QPainter p(this);
    QRect r = rect();
    if (m_border) {
        // An outline one pixel wide falls one pixel past the rectangle at the right and bottom, so
        // the size is reduced to keep those edges visible: 185 x 41 is drawn as 184 x 40.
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
    // setTop() keeps the bottom edge, so the height must be set afterwards. With a height of 41
    // and a line of 15, top becomes (0 + 40 + 1 - 15) / 2 = 13 and the text takes rows 13 to 27.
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
    // Must follow the creation of image, which loadPicture() uses unchecked.
    loadPicture(picture);
}

void TPictureMark::loadPicture(const QString& picture)
{
    // A missing picture leaves the white mark: the grips still work without it.
    try {
        image->loadFromFile(componentsupport::programPicture(picture));
    } catch (const platform::ETarvik&) {
        // Only ETarvik is absorbed here; other exceptions reach the caller.
        image->clear();
    }
}

TMoMulti::TMoMulti(platform::Owner* owner, QWidget* parent) : TTransPanel(owner, parent)
{
    canvasmarks::track(this, "TMoMulti");
}

TSelectImage::TSelectImage(platform::Owner* owner) : TPictureMark(owner, QStringLiteral("select.png"), 7)
{
    canvasmarks::track(this, "TSelectImage");
    platform::toplayers::add(this, platform::toplayers::Selection);
    image->setAutoSize(true);
}

TMultiSelectImage::TMultiSelectImage(platform::Owner* owner)
    : TPictureMark(owner, QStringLiteral("multiSelect.bmp"), 5)
{
    canvasmarks::track(this, "TMultiSelectImage");
    image->setAutoSize(true);
}

TMoveLogo::TMoveLogo(platform::Owner* owner) : TPictureMark(owner, QStringLiteral("movelogo.png"), 13)
{
    canvasmarks::track(this, "TMoveLogo");
    image->setAlign(platform::TAlign::alClient);
    image->setStretch(true);
}

// The top left corner stays put, so the handle grows right and down: at Left 100 its right edge
// moves from 113 to 136. Any logoSize other than the two known words makes both enlarge() and
// shrink() do nothing.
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
    canvasmarks::track(this, "TDragMoveMo");
    setColor(0x808080);
    // Has no area until a caller gives it bounds.
    setBounds(0, 0, 0, 0);
}

TSelectShape::TSelectShape(platform::Owner* owner, QWidget* parent) : platform::TShape(owner, parent)
{
    canvasmarks::track(this, "TSelectShape");
}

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
    // Made long enough to cross a tall page; Qt clips a child widget to its parent.
    setBounds(0, 0, 1, 99999);
}

TPageHeightSigns::TPageHeightSigns(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(0x0000FF);
    setBounds(0, 0, 99999, 1);
}

namespace canvas {

namespace {
// Writer and reader must share this key, or plain widgets would read as none.
constexpr const char* kHandlerSet = "tarvikHandlerSet";
}

void setHandlerSet(QWidget* control, HandlerSet set)
{
    if (!control)
        return;
    if (auto* c = qobject_cast<platform::TControl*>(control))
        c->setCanvasRole(int(set));
    else
        control->setProperty(kHandlerSet, int(set));
    // Drops are only switched on here; changing to another set later leaves the flag as it was.
    if (set == HandlerSet::container || set == HandlerSet::picture || set == HandlerSet::pageForm ||
        set == HandlerSet::dropPart)
        control->setAcceptDrops(true);
}

HandlerSet handlerSet(const QWidget* control)
{
    if (!control)
        return HandlerSet::none;
    if (auto* c = qobject_cast<const platform::TControl*>(control))
        return c->canvasRole() < 0 ? HandlerSet::none : HandlerSet(c->canvasRole());
    const QVariant v = control->property(kHandlerSet);
    return v.isValid() ? HandlerSet(v.toInt()) : HandlerSet::none;
}

} // namespace canvas
