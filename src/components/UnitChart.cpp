#include "components/componentsupport.h"
#include "components/UnitChart.h"
#include "components/UnitDialogBase.h"
#include "components/UnitTextShape.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

using platform::TAlign;
using platform::TColor;

namespace {

using componentsupport::programPicture;
using componentsupport::inFrames;
using componentsupport::half;

} // namespace

// ---- TJChart ----

TJChart::TJChart(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setColor(platform::clWhite);
    image = new platform::TImage(owner, this);
    image->setStretch(true);
    labels = new platform::TLabel(owner, this);
    labels->setLeft(5);
    labels->BringToFront();
    // The picture must be loaded before the first fitPicture(), which works from the stored
    // picture size.
    loadPicture(pictureFile(QStringLiteral("column")));
    OnResize = [this] {
        onResizeSelf();
        fitPicture();
    };
    fitPicture();
}

// Type names must match exactly; an unlisted one gives an empty text, which setTypes() takes as
// "keep the present picture".
QString TJChart::pictureFile(const QString& type)
{
    static const QHash<QString, QString> files = {
        {QStringLiteral("column"), QStringLiteral("chartImageColumn.JPG")},
        {QStringLiteral("bar"), QStringLiteral("chartImageBar.JPG")},
        {QStringLiteral("line"), QStringLiteral("chartImageLine.JPG")},
        {QStringLiteral("pie"), QStringLiteral("chartImagePie.jpg")},
        {QStringLiteral("area"), QStringLiteral("chartImageArea.JPG")},
        {QStringLiteral("point"), QStringLiteral("chartImagePoint.JPG")},
        {QStringLiteral("doughnut"), QStringLiteral("chartImageDoughnut.JPG")},
        {QStringLiteral("gauge"), QStringLiteral("chartImageGauge.JPG")},
        {QStringLiteral("radar"), QStringLiteral("chartImageRadar.JPG")},
        {QStringLiteral("column_line"), QStringLiteral("chartImageColumnLine.JPG")},
    };
    return files.value(type);
}

// The picture's own size is kept because fitPicture() needs the original proportions each time the
// chart is resized.
void TJChart::loadPicture(const QString& file)
{
    image->loadFromFile(programPicture(file));
    pictureWidth = image->Picture().width();
    pictureHeight = image->Picture().height();
}

void TJChart::setTypes(const QString& type)
{
    m_Types = type;
    const QString file = pictureFile(type);
    if (!file.isEmpty())
        loadPicture(file);
    fitPicture();
}

// Scales the picture to the largest size that fits with its proportions kept, and centres it along
// the side that has room left. The label is moved first, so it follows the bottom edge even when
// there is no picture.
void TJChart::fitPicture()
{
    guarded(336, [&] {
        const int w = Width(), h = Height();
        labels->setTop(h - 20);
        const int pw = pictureWidth, ph = pictureHeight;
        if (pw == 0 || ph == 0)
            return;
        // ph / h >= pw / w, multiplied out so an empty side divides by nothing.
        if (qint64(ph) * w >= qint64(pw) * h) {
            // The height is the limit here. A 400 x 300 picture in a 200 x 100 chart gives 300 *
            // 200 >= 400 * 100, so the width is 400 * 100 / 300, rounded to 133, and the remaining
            // 67 is split between both sides.
            const int width = int(platform::roundHalfEven(double(pw) * h / ph));
            image->setBounds(half(w - width), 0, width, h);
        } else {
            // The width is the limit here. The same 400 x 300 picture in a 100 x 200 chart becomes
            // 100 x 75, with the remaining 125 split above and below.
            const int height = int(platform::roundHalfEven(double(w) * ph / pw));
            image->setBounds(0, half(h - height), w, height);
        }
    });
}

// ---- TJDatemenu ----

TJDatemenu::TJDatemenu(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setColor(platform::clWhite);
    image = new platform::TImage(owner, this);
    image->setStretch(true);
    image->loadFromFile(
        programPicture(inFrames("Bootstrap") ? QStringLiteral("datemenu2.jpg") : QStringLiteral("datemenu.jpg")));
    OnResize = [this] {
        onResizeSelf();
        fitPicture();
    };
    fitPicture();
}

// Unlike the chart, the date menu stretches its picture over the whole area without keeping its
// proportions.
void TJDatemenu::fitPicture()
{
    guarded(336, [&] { image->setBounds(0, 0, Width(), Height()); });
}

// ---- badge colours ----

namespace {

// How a badge uses its colour: "standard" and "white" fill the shapes with it and differ in the
// caption, which is dark or white. "own" leaves the shapes white and puts the colour on the
// caption.
enum class CaptionKind { standard, white, own };

// Either text may be null, so each reader has to check the one it picks before using it.
struct BadgeColour {
    const char* bootstrap; // null where Bootstrap has none
    const char* other;
    CaptionKind caption;
};

const QHash<QString, BadgeColour>& badgeColours()
{
    static const QHash<QString, BadgeColour> table = {
        {QStringLiteral("default"), {"#e0e0e0", "#CCCCCC", CaptionKind::standard}},
        {QStringLiteral("blue"), {"#3c8dbc", "#007AFF", CaptionKind::white}},
        {QStringLiteral("green"), {"#00a65a", "#4CD964", CaptionKind::white}},
        {QStringLiteral("aqua"), {"#00c0ef", nullptr, CaptionKind::white}},
        {QStringLiteral("yellow"), {"#f39c12", "#F0AD4E", CaptionKind::white}},
        {QStringLiteral("red"), {"#dd4b39", "#DD524D", CaptionKind::white}},
        {QStringLiteral("maroon"), {"#d81b60", nullptr, CaptionKind::white}},
        {QStringLiteral("purple"), {"#605ca8", "#8A6DE9", CaptionKind::white}},
        {QStringLiteral("navy"), {"#001f3f", nullptr, CaptionKind::white}},
        {QStringLiteral("orange"), {"#ff851b", nullptr, CaptionKind::white}},
        {QStringLiteral("olive"), {"#3d9970", nullptr, CaptionKind::white}},
        {QStringLiteral("gray_NoBgColor"), {nullptr, "#CCCCCC", CaptionKind::own}},
        {QStringLiteral("blue_NoBgColor"), {nullptr, "#007AFF", CaptionKind::own}},
        {QStringLiteral("green_NoBgColor"), {nullptr, "#4CD964", CaptionKind::own}},
        {QStringLiteral("yellow_NoBgColor"), {nullptr, "#F0AD4E", CaptionKind::own}},
        {QStringLiteral("red_NoBgColor"), {nullptr, "#DD524D", CaptionKind::own}},
        {QStringLiteral("purple_NoBgColor"), {nullptr, "#8A6DE9", CaptionKind::own}},
    };
    return table;
}

// The row of a name when this project's framework has a colour for it.
const BadgeColour* badgeColourOf(const QString& name, QString& colour)
{
    const auto it = badgeColours().constFind(name);
    if (it == badgeColours().cend())
        return nullptr;
    // The same name can have a colour in one framework and none in the other: "aqua" is found only
    // under Bootstrap, "red_NoBgColor" only outside it. The out parameter is written only on
    // success.
    const char* text = inFrames("Bootstrap") ? it->bootstrap : it->other;
    if (!text)
        return nullptr;
    colour = QLatin1String(text);
    return &*it;
}

} // namespace

// Empty when the name is unknown or the current framework has no colour for it.
QString badgeColorText(const QString& name)
{
    QString colour;
    return badgeColourOf(name, colour) ? colour : QString();
}

// ---- TJBadge ----

TJBadge::TJBadge(platform::Owner* owner, QWidget* parent) : TPanel(owner, parent)
{
    setColor(platform::clWhite);
    // 19 is what layoutParts() computes for a caption of one byte: 7 * 1 + 12.
    setBounds(Left(), Top(), 19, badgeHeight);
    auto makeShape = [&](platform::TShape::Kind kind) {
        auto* s = new platform::TShape(owner, this);
        s->setShape(kind);
        s->setBounds(0, 0, 16, badgeHeight);
        return s;
    };
    // Two circles form the round ends. The rectangle starts at 9 and ends 9 before the right edge,
    // so it covers the inner halves of both and the three read as one pill.
    ShapeLeft = makeShape(platform::TShape::Kind::stCircle);
    ShapeRight = makeShape(platform::TShape::Kind::stCircle);
    ShapeRight->setLeft(Width() - 16);
    ShapeMiddle = makeShape(platform::TShape::Kind::stRectangle);
    ShapeMiddle->setBounds(9, 0, std::max(0, Width() - 18), badgeHeight);
    labels = new platform::TLabel(owner, this);
    labels->setBounds(7, 2, labels->Width(), labels->Height());
    labels->BringToFront();
}

void TJBadge::setText(const QString& text)
{
    m_Text = text;
    labels->setCaption(text);
    layoutParts();
}

void TJBadge::layoutParts()
{
    if (m_laying)
        return;
    m_laying = true; // sizing the badge resizes it, which lays it out again
    // The width follows the caption's length in GBK bytes, so a Chinese character counts as two.
    // Two bytes give 7 * 2 + 12 = 26, with the right circle at 10 and the rectangle 8 wide.
    const int w = 7 * platform::gbkByteLength(labels->Caption()) + 12;
    setBounds(Left(), Top(), w, badgeHeight);
    ShapeRight->setLeft(w - 16);
    ShapeMiddle->setWidth(std::max(0, w - 18));
    labels->setLeft((w - labels->Width()) / 2);
    m_laying = false;
    // Runs after the flag is cleared and applies the stored style to the parts again; with no
    // style set it returns at once.
    setColorStyle(m_ColorStyle);
}

// An empty name leaves the present colours alone. Otherwise both colours start as white, and the
// table row replaces the fill, the caption or both.
void TJBadge::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    if (name.isEmpty())
        return;
    setColor(platform::clWhite);
    TColor fill = platform::clWhite, caption = platform::clWhite;
    QString text;
    if (const BadgeColour* row = badgeColourOf(name, text)) {
        const TColor colour = TFormFunction::htmlColorToColor(text);
        switch (row->caption) {
        case CaptionKind::own:
            caption = colour;
            break;
        case CaptionKind::standard:
            fill = colour;
            // Under Bootstrap the caption takes the application's window text colour, elsewhere
            // plain black.
            caption = inFrames("Bootstrap") ? platform::fromQColor(QApplication::palette().color(QPalette::WindowText))
                                            : platform::clBlack;
            break;
        case CaptionKind::white:
            fill = colour;
            break;
        }
    }
    for (platform::TShape* s : {ShapeLeft, ShapeRight, ShapeMiddle}) {
        s->setBrushColor(fill);
        // The outline takes the fill colour too, or the borders of the overlapping shapes would
        // show inside the badge.
        s->setPenColor(fill);
    }
    labels->setTransparent(false);
    labels->setColor(fill);
    labels->setFontColor(caption);
}

// The size depends on the caption alone, so a size given from outside is replaced by the computed
// one.
void TJBadge::resizeEvent(QResizeEvent* event)
{
    TPanel::resizeEvent(event);
    if (labels) // not while the parts are being made
        layoutParts();
}

// ---- TJWebview ----

namespace {
// Passed for presses on the title bar and on the body alike, so both name the same kind.
const QString kChartPopupKind = QStringLiteral("DilogPanel");
}

TJWebview::TJWebview(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineVisible(false);
    panelTop = new TPanelBase(owner, this);
    panelTop->setLineVisible(false);
    panelTop->setBounds(0, 0, Width(), 44);
    panelTop->setAlign(TAlign::alTop);
    panelTop->setColor(TFormFunction::htmlColorToColor(QStringLiteral("#F7F7F7")));
    ImageLeft = new platform::TImage(owner, panelTop);
    ImageLeft->setStretch(true);
    ImageLeft->setBounds(10, 10, 24, 24);
    ImageRight = new platform::TImage(owner, panelTop);
    ImageRight->setStretch(true);
    ImageRight->setBounds(0, 0, 24, 24);
    // Hidden at first, and layoutParts() places it only while it is visible.
    ImageRight->setVisible(false);
    labels = new platform::TLabel(owner, panelTop);
    labels->setTransparent(true);
    QFont f = labels->Font();
    f.setPointSize(12);
    labels->setFont(f);
    panel = new TPanelBase(owner, this);
    panel->setLineVisible(false);
    panel->setAlign(TAlign::alClient);
    panel->setColor(TFormFunction::htmlColorToColor(QStringLiteral("#EFEFF4")));
    // All of these share one filter, which tells the body panel apart from the title bar's parts.
    for (QWidget* w : std::initializer_list<QWidget*>{panelTop, ImageRight, labels, panel})
        w->installEventFilter(this);
    OnResize = [this] {
        onResizeSelf();
        layoutParts();
    };
    layoutParts();
}

void TJWebview::setTitle(const QString& text)
{
    m_Title = text;
    labels->setCaption(text);
}

// The path is stored even if no such file exists; the icon is then cleared so that no earlier
// picture stays.
void TJWebview::setTitleIcon(const QString& path)
{
    m_TitleIcon = path;
    if (platform::fs::fileExists(path))
        ImageLeft->loadFromFile(path);
    else
        ImageLeft->clear();
}

// The title is centred on the whole bar, without regard to the icons. In a bar 320 wide, a visible
// right icon of 24 stands at 320 - 24 - 10 = 286.
void TJWebview::layoutParts()
{
    const int w = panelTop->Width(), h = panelTop->Height();
    if (ImageRight->Visible())
        ImageRight->setBounds(w - ImageRight->Width() - 10, half(h - ImageRight->Height()), ImageRight->Width(),
                              ImageRight->Height());
    labels->setBounds(half(w - labels->Width()), half(h - labels->Height()), labels->Width(), labels->Height());
}

void TJWebview::titleMouseDown(QMouseEvent* event)
{
    containermouse::titleMouseDown(this, kChartPopupKind, event);
}

void TJWebview::bodyMouseDown(QMouseEvent* event)
{
    containermouse::partMouseDown(this, kChartPopupKind, panel, event);
}

// The position is relative to the body panel, because eventFilter() sends only that panel's events
// here.
void TJWebview::bodyMouseMove(QMouseEvent* event)
{
    containermouse::moveBand(panel, event->position().toPoint(), event->modifiers());
}

void TJWebview::bodyMouseUp(QMouseEvent* event)
{
    guarded(337, [&] { containermouse::endBand(panel, event->position().toPoint()); });
}

// The body gets presses, moves and releases, the title bar's parts only presses. All three kinds
// are consumed for every watched widget, handled or not; other events go to the base class.
bool TJWebview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == panel) {
        if (type == QEvent::MouseButtonPress)
            bodyMouseDown(mouse);
        else if (type == QEvent::MouseMove)
            bodyMouseMove(mouse);
        else
            bodyMouseUp(mouse);
        return true;
    }
    if (type == QEvent::MouseButtonPress)
        titleMouseDown(mouse);
    return true;
}

// ---- TJIconfont ----

TJIconfont::TJIconfont(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineVisible(false);
    image = new platform::TImage(nullptr, this); // the component's own, not the page's
    image->setStretch(true);
    textShape = new TTextShape(owner, this);
    textShape->setBounds(0, 0, 10, 10);
    textShape->setVisible(false);
    OnResize = [this] {
        onResizeSelf();
        layoutParts();
    };
}

// A missing file shows the default picture, while the given path is still kept.
void TJIconfont::setFileName(const QString& path)
{
    m_FileName = path;
    if (platform::fs::fileExists(path))
        image->loadFromFile(path);
    else
        image->loadFromFile(programPicture(QStringLiteral("defaultImage.JPG")));
}

void TJIconfont::setFontSize(const QString& size)
{
    // An empty size is replaced by the framework's default before it is stored, so layoutParts()
    // finds a number: 24 for Mobile_Html5_MUI, otherwise 16.
    m_FontSize = size.isEmpty() ? (inFrames("Mobile_Html5_MUI") ? QStringLiteral("24") : QStringLiteral("16")) : size;
    layoutParts();
}

void TJIconfont::setBadgeColor(const QString& name)
{
    m_BadgeColor = name;
    // A name without a colour in this framework leaves the last colour text in place. Nothing is
    // repainted here; the badge takes the colour at the next layoutParts().
    const QString colour = ::badgeColorText(name);
    if (!colour.isEmpty())
        m_badgeColorText = colour;
}

// The font size sets the width and the picture's square, the row height sets the height. Size "24"
// with row height "40" gives a 24 x 40 box with the picture 8 from the top. If the size is no
// integer, the bounds stay as they are and only the badge is laid out.
void TJIconfont::layoutParts()
{
    if (TFormFunction::isInteger(m_FontSize)) {
        const int w = m_FontSize.trimmed().toInt();
        // A row height that is no number counts as none.
        const int h = TFormFunction::isInteger(m_RowHieght) ? m_RowHieght.trimmed().toInt() : w;
        setBounds(Left(), Top(), w, h);
        image->setBounds(0, half(h - w), w, w);
    }
    if (m_Badge.isEmpty()) {
        textShape->setVisible(false);
        return;
    }
    // The badge sits in the top right corner and shrinks on narrow icons: at width 24 it is 10
    // square and starts at 14, at width 32 it is 16 square and starts at 16.
    const int side = Width() >= 32 ? 16 : 10;
    textShape->setBounds(Width() - side, 0, side, side);
    textShape->setCaption(m_Badge);
    // Without a badge colour name the badge is black on grey; with one, the text is white on the
    // stored colour.
    if (!m_BadgeColor.isEmpty()) {
        textShape->setFontColor(platform::clWhite);
        textShape->setColor(TFormFunction::htmlColorToColor(m_badgeColorText));
    } else {
        textShape->setFontColor(platform::clBlack);
        textShape->setColor(0x808080);
    }
    textShape->setVisible(true);
    textShape->BringToFront();
}
