#include "components/UnitPanelBase.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/canvasextent.h"
#include "platform/controls_docking.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QChildEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

using platform::TAlign;
using platform::TColor;

const std::array<const char*, 23> TBackcolorTypeNames = {
    "default", "light-blue", "green", "aqua", "yellow", "red", "maroon", "purple", "navy", "orange", "teal", "black",
    "light-blue-active", "green-active", "aqua-active", "yellow-active", "red-active", "maroon-active",
    "purple-active", "navy-active", "orange-active", "teal-active", "black-active"};

std::optional<int> fontSizePoints(const QString& px)
{
    if (TFormFunction::isInteger(px))
        return TFormFunction::pxToFontSize(px);
    if (px.isEmpty())
        return TFormFunction::pxToFontSize(OpenProject ? OpenProject->defaultFontSize : QString());
    return std::nullopt;
}

QString backcolorTypeColorText(const QString& name)
{
    static const QHash<QString, QString> colours = {
        {QStringLiteral("light-blue"), QStringLiteral("#3c8dbc")},
        {QStringLiteral("green"), QStringLiteral("#00a65a")},
        {QStringLiteral("aqua"), QStringLiteral("#00c0ef")},
        {QStringLiteral("yellow"), QStringLiteral("#f39c12")},
        {QStringLiteral("red"), QStringLiteral("#dd4b39")},
        {QStringLiteral("maroon"), QStringLiteral("#d81b60")},
        {QStringLiteral("purple"), QStringLiteral("#605ca8")},
        {QStringLiteral("navy"), QStringLiteral("#001f3f")},
        {QStringLiteral("orange"), QStringLiteral("#ff851b")},
        {QStringLiteral("teal"), QStringLiteral("#39cccc")},
        {QStringLiteral("black"), QStringLiteral("#111")},
        {QStringLiteral("light-blue-active"), QStringLiteral("#357ca5")},
        {QStringLiteral("green-active"), QStringLiteral("#008d4c")},
        {QStringLiteral("aqua-active"), QStringLiteral("#00a7d0")},
        {QStringLiteral("yellow-active"), QStringLiteral("#db8b0b")},
        {QStringLiteral("red-active"), QStringLiteral("#d33724")},
        {QStringLiteral("maroon-active"), QStringLiteral("#ca195a")},
        {QStringLiteral("purple-active"), QStringLiteral("#555299")},
        {QStringLiteral("navy-active"), QStringLiteral("#001a35")},
        {QStringLiteral("orange-active"), QStringLiteral("#ff7701")},
        {QStringLiteral("teal-active"), QStringLiteral("#30bbbb")},
        {QStringLiteral("black-active"), QStringLiteral("#000")},
    };
    return colours.value(name);
}

// The place of the edge lines among a panel's children, and the watch on its children
// that are no controls (a control child tells the panel itself): a child sent below the
// lines' place needs them shown above it where it meets them.
class PanelPartPlace : public QObject {
public:
    explicit PanelPartPlace(TPanelBase* panel) : QObject(panel), m_panel(panel) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ZOrderChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (watched->isWidgetType())
                m_panel->childChanged(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    TPanelBase* m_panel;
};

// Paints a panel's edge lines above the children sent below them, as the line controls
// would stand there. Shaped to the lines, it takes the mouse only where they would and
// leaves it to the panel, as they do.
class EdgeLineOverlay : public QWidget {
public:
    explicit EdgeLineOverlay(TPanelBase* panel) : m_panel(panel) {}

protected:
    void paintEvent(QPaintEvent*) override { m_panel->paintEdgeLines(this); }

private:
    TPanelBase* m_panel;
};

namespace {

// Where a panel given a parent is made before it joins that parent: a hidden widget
// that is never shown. A panel made without any parent would be a window for a moment,
// and Qt gives every window data of its own that it keeps when the panel joins a parent.
QWidget* nursery()
{
    static QPointer<QWidget> widget;
    if (!widget)
        widget = new QWidget;
    return widget;
}

} // namespace

// Made away from its parent and given it once it stands: a part shown on a visible panel
// posts the panel a layout request, and Qt merges each with an earlier one by searching
// its whole queue of posted events, which on a page of thousands of controls costs the
// square of their number.
TPanelBase::TPanelBase(platform::Owner* owner, QWidget* parent) : TPanel(owner, parent ? nursery() : nullptr)
{
    // First among the children: the edge lines and the scroll bars stand right above it,
    // whenever they are made.
    m_scrollBarPlace = new PanelPartPlace(this);
    // Not marked opaque though it paints every pixel: Qt would cut each panel out of its
    // parent's paint, and a page of a thousand panels would be painted through a region of
    // a thousand holes, whose clip alone takes megabytes.
    if (Program)
        defaultLineColor = Program->defaultLineColor;
    m_LineColor = defaultLineColor;
    setColor(platform::clWhite);
    setBounds(Left(), Top(), 185, 41);

    // One pixel wide, docked to their edges; painted by the panel until needed as controls.
    for (Side side : {sideLeft, sideRight, sideTop, sideBottom}) {
        EdgeLine& line = m_lines[side];
        line.colour = defaultLineColor;
        line.bounds = side == sideLeft || side == sideRight ? QRect(0, 0, 1, height()) : QRect(0, 0, width(), 1);
    }
    dockPaintedLines();

    OnResize = [this] { onResizeSelf(); };
    if (parent)
        setParent(parent);
}

TPanelBase::~TPanelBase() = default;

// ---- scroll bars ----

platform::TScrollBar* TPanelBase::makeScrollBar(Qt::Orientation orientation)
{
    // Hidden before it joins the panel: made under a shown page it would be shown and
    // hidden again, which costs events and a repaint.
    auto* bar = new platform::TScrollBar(ComponentOwner(), nullptr, orientation);
    bar->setVisible(false);
    bar->setParent(this);
    // Stacked right above the place, above edge lines made there since, and a horizontal
    // bar above its vertical one: the order they had when made with the panel. Stacking
    // order also orders docked equals.
    const QObjectList& kids = children();
    qsizetype k = kids.indexOf(m_scrollBarPlace) + 1;
    if (orientation == Qt::Horizontal && m_verticalScrollBar) {
        k = kids.indexOf(m_verticalScrollBar) + 1;
    } else {
        while (k < kids.size() && kids[k] != bar && !kids[k]->isWidgetType())
            ++k;
        if (k < kids.size() && m_lineOverlay && kids[k] == m_lineOverlay)
            ++k;
        for (Side side : {sideLeft, sideRight, sideTop, sideBottom}) {
            while (k < kids.size() && kids[k] != bar && !kids[k]->isWidgetType())
                ++k;
            if (k < kids.size() && kids[k] == m_lines[side].control)
                ++k;
        }
    }
    QWidget* above = nullptr;
    for (; k < kids.size() && !above; ++k)
        if (kids[k] != bar && kids[k]->isWidgetType())
            above = static_cast<QWidget*>(kids[k]);
    if (above)
        bar->stackUnder(above);
    bar->setAlign(orientation == Qt::Vertical ? TAlign::alRight : TAlign::alBottom);
    return bar;
}

platform::TScrollBar* TPanelBase::verticalScrollBar()
{
    if (!m_verticalScrollBar)
        m_verticalScrollBar = makeScrollBar(Qt::Vertical);
    return m_verticalScrollBar;
}

platform::TScrollBar* TPanelBase::horizontalScrollBar()
{
    if (!m_horizontalScrollBar)
        m_horizontalScrollBar = makeScrollBar(Qt::Horizontal);
    return m_horizontalScrollBar;
}

void TPanelBase::setVerticalScrollBarVisible(bool visible)
{
    if (visible || m_verticalScrollBar)
        verticalScrollBar()->setVisible(visible);
}

void TPanelBase::setHorizontalScrollBarVisible(bool visible)
{
    if (visible || m_horizontalScrollBar)
        horizontalScrollBar()->setVisible(visible);
}

// ---- edge lines ----

void TPanelBase::setLineVisible(bool v)
{
    m_LineVisible = v;
    setLineVisibleLeft(v);
    setLineVisibleRight(v);
    setLineVisibleTop(v);
    setLineVisibleBottom(v);
}

void TPanelBase::setLineVisibleLeft(bool v)
{
    m_LineVisibleLeft = v;
    showLine(sideLeft, v);
}

void TPanelBase::setLineVisibleRight(bool v)
{
    m_LineVisibleRight = v;
    showLine(sideRight, v);
}

void TPanelBase::setLineVisibleTop(bool v)
{
    m_LineVisibleTop = v;
    showLine(sideTop, v);
}

void TPanelBase::setLineVisibleBottom(bool v)
{
    m_LineVisibleBottom = v;
    showLine(sideBottom, v);
}

void TPanelBase::raiseEdgeLines()
{
    makeEdgeLines();
    const std::array<platform::TPanel*, 4> lines{lineLeft(), lineTop(), lineRight(), lineBottom()};
    const QObjectList& kids = children();
    bool onTop = kids.size() >= 4;
    for (qsizetype k = 0; onTop && k < 4; ++k)
        onTop = kids[kids.size() - 4 + k] == lines[k];
    if (onTop)
        return;
    for (platform::TPanel* line : lines)
        if (line)
            line->BringToFront();
}

void TPanelBase::setLineWidth(int w)
{
    m_LineWidth = w;
    setLineWidthLeft(w);
    setLineWidthRight(w);
    setLineWidthTop(w);
    setLineWidthBottom(w);
}

void TPanelBase::setLineWidthLeft(int w)
{
    m_LineWidthLeft = w;
    sizeLine(sideLeft, w);
}

void TPanelBase::setLineWidthRight(int w)
{
    m_LineWidthRight = w;
    sizeLine(sideRight, w);
}

void TPanelBase::setLineWidthTop(int w)
{
    m_LineWidthTop = w;
    sizeLine(sideTop, w);
}

void TPanelBase::setLineWidthBottom(int w)
{
    m_LineWidthBottom = w;
    sizeLine(sideBottom, w);
}

void TPanelBase::liftEdgeLines()
{
    if (edgeLinesMade()) {
        raiseEdgeLines();
        return;
    }
    const QObjectList& kids = children();
    const qsizetype last = kids.size() - 1;
    if (m_linePlace && (kids[last] == m_linePlace || (last > 0 && kids[last - 1] == m_linePlace && kids[last] == m_lineOverlay)))
        return; // on top already
    // The place goes last among the children, so every child there is now is below the lines.
    if (m_linePlace)
        m_linePlace->setParent(nullptr);
    else
        m_linePlace = new QObject;
    m_linePlace->setParent(this);
    if (m_lineOverlay) {
        m_lineOverlay->raise();
        shapeLineOverlay();
    } else if (loweredChildMeetsLines()) {
        placeLineOverlay();
    }
}

void TPanelBase::colourLines(TColor c)
{
    for (EdgeLine& line : m_lines) {
        line.colour = c;
        if (line.control)
            line.control->setColor(c);
    }
    if (!edgeLinesMade())
        update();
    if (m_lineOverlay)
        m_lineOverlay->update();
}

platform::TPanel* TPanelBase::edgeLine(Side side)
{
    makeEdgeLines();
    return m_lines[side].control;
}

void TPanelBase::showLine(Side side, bool visible)
{
    EdgeLine& line = m_lines[side];
    line.visible = visible;
    if (line.control) {
        line.control->setVisible(visible);
        return;
    }
    dockPaintedLines();
    platform::realign(this); // children filling the rest follow
    update();
}

void TPanelBase::sizeLine(Side side, int size)
{
    EdgeLine& line = m_lines[side];
    if (line.control) {
        if (side == sideLeft || side == sideRight)
            line.control->setWidth(size);
        else
            line.control->setHeight(size);
        return;
    }
    if (side == sideLeft || side == sideRight)
        line.bounds.setWidth(platform::canvasSize(size));
    else
        line.bounds.setHeight(platform::canvasSize(size));
    if (line.visible) {
        dockPaintedLines();
        platform::realign(this); // children filling the rest follow
    }
    update();
}

// Docks the painted lines as the class library docks controls: top, bottom, left, right,
// each taking its strip from what the ones before left; a line keeps its own size
// across a strip left with no room. Returns the area the lines leave.
QRect TPanelBase::paintedLinesArea(std::array<QRect, 4>* bounds) const
{
    const QRect r = rect();
    int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    for (Side side : {sideTop, sideBottom, sideLeft, sideRight}) {
        const EdgeLine& line = m_lines[side];
        if (!line.visible)
            continue;
        const bool across = side == sideTop || side == sideBottom;
        int w = right - left;
        if (w < 0 || !across)
            w = line.bounds.width();
        int h = bottom - top;
        if (h < 0 || across)
            h = line.bounds.height();
        int x = left, y = top;
        switch (side) {
        case sideTop:
            top += h;
            break;
        case sideBottom:
            bottom -= h;
            y = bottom;
            break;
        case sideLeft:
            left += w;
            break;
        case sideRight:
            right -= w;
            x = right;
            break;
        }
        if (bounds)
            (*bounds)[side] = QRect(x, y, w, h);
    }
    return QRect(left, top, right - left, bottom - top);
}

void TPanelBase::dockPaintedLines()
{
    if (edgeLinesMade())
        return;
    std::array<QRect, 4> bounds;
    for (Side side : {sideLeft, sideRight, sideTop, sideBottom})
        bounds[side] = m_lines[side].bounds;
    paintedLinesArea(&bounds);
    for (Side side : {sideLeft, sideRight, sideTop, sideBottom})
        m_lines[side].bounds = bounds[side];
    if (m_lineOverlay)
        shapeLineOverlay();
    else if (!m_makingLines && loweredChildMeetsLines())
        placeLineOverlay();
}

void TPanelBase::childControlChanged(platform::TControl* child, QEvent::Type)
{
    childChanged(child);
}

void TPanelBase::childChanged(QWidget* child)
{
    if (m_lineOverlay || edgeLinesMade() || m_makingLines || child->parent() != this)
        return;
    const QObjectList& kids = children();
    for (QObject* kid : kids) {
        if (kid == linePlace())
            return; // above the lines: the panel's own painting of them is under it anyway
        if (kid == child)
            break;
    }
    if (meetsLines(child))
        placeLineOverlay();
}

// Whether the child, shown, covers a part of a painted line: only there do the lines have
// to be shown above it.
bool TPanelBase::meetsLines(const QWidget* child) const
{
    if (child->isHidden())
        return false;
    const QRect area = child->geometry();
    for (const EdgeLine& line : m_lines)
        if (line.visible && !line.bounds.isEmpty() && area.intersects(line.bounds))
            return true;
    return false;
}

bool TPanelBase::loweredChildMeetsLines() const
{
    for (QObject* kid : children()) {
        if (kid == linePlace())
            return false;
        if (kid->isWidgetType() && kid != m_lineOverlay && meetsLines(static_cast<QWidget*>(kid)))
            return true;
    }
    return false;
}

// Children docked while the lines are painted share what the lines leave, as they would
// beside line controls that dock first.
QRect TPanelBase::alignRect() const
{
    return edgeLinesMade() ? TPanel::alignRect() : paintedLinesArea(nullptr);
}

void TPanelBase::placeLineOverlay()
{
    if (edgeLinesMade() || m_lineOverlay || m_makingLines)
        return;
    m_makingLines = true;
    auto* overlay = new EdgeLineOverlay(this);
    overlay->setParent(this);
    const QObjectList& kids = children();
    for (qsizetype k = kids.indexOf(linePlace()) + 1; k < kids.size(); ++k)
        if (kids[k] != overlay && kids[k]->isWidgetType()) {
            overlay->stackUnder(static_cast<QWidget*>(kids[k]));
            break;
        }
    m_lineOverlay = overlay;
    shapeLineOverlay();
    m_makingLines = false;
}

void TPanelBase::shapeLineOverlay()
{
    if (!m_lineOverlay)
        return;
    QRegion shape;
    for (const EdgeLine& line : m_lines)
        if (line.visible && !line.bounds.isEmpty())
            shape += line.bounds;
    if (m_lineOverlay->geometry() != rect())
        m_lineOverlay->setGeometry(rect());
    // No lines to show: hidden, as an empty shape would take the whole panel.
    if (shape.isEmpty()) {
        m_lineOverlay->hide();
        return;
    }
    if (m_lineOverlay->mask() != shape)
        m_lineOverlay->setMask(shape);
    m_lineOverlay->show();
    m_lineOverlay->update();
}

void TPanelBase::makeEdgeLines()
{
    if (edgeLinesMade() || m_makingLines)
        return;
    m_makingLines = true;
    delete m_lineOverlay.data();
    // Placed where docking alone puts them, which is where they stand until something
    // else docks beside them, and docked without a pass of their own.
    dockPaintedLines();
    const QObjectList& kids = children();
    QWidget* above = nullptr;
    for (qsizetype k = kids.indexOf(linePlace()) + 1; k < kids.size() && !above; ++k)
        if (kids[k]->isWidgetType())
            above = static_cast<QWidget*>(kids[k]);
    static const TAlign aligns[] = {TAlign::alLeft, TAlign::alRight, TAlign::alTop, TAlign::alBottom};
    // Lifted lines stand in the order a raise leaves them in.
    static const std::array<Side, 4> made{sideLeft, sideRight, sideTop, sideBottom};
    static const std::array<Side, 4> lifted{sideLeft, sideTop, sideRight, sideBottom};
    for (Side side : m_linePlace ? lifted : made) {
        EdgeLine& line = m_lines[side];
        auto* control = new platform::TPanel(ComponentOwner(), nullptr);
        control->setColor(line.colour);
        control->setBounds(line.bounds.x(), line.bounds.y(), line.bounds.width(), line.bounds.height());
        control->setAlign(aligns[side]); // no parent yet: nothing docks
        if (!line.visible)
            control->setVisible(false);
        control->QWidget::setParent(this);
        // Right above the place, left, right, top, bottom, as when made with the panel.
        if (above)
            control->stackUnder(above);
        if (line.visible)
            control->setVisible(true);
        line.control = control;
    }
    m_makingLines = false;
}

void TPanelBase::paintEdgeLines(QPaintDevice* on)
{
    QPainter painter(on);
    for (const EdgeLine& line : m_lines)
        if (line.visible && !line.bounds.isEmpty())
            painter.fillRect(line.bounds, platform::toQColor(line.colour));
}

bool TPanelBase::event(QEvent* event)
{
    // The painted lines stand right above the place, under every child added since. A child
    // docked to a side needs them as controls to dock beside; one sent below them is
    // watched for (PanelPartPlace).
    if (!edgeLinesMade() && !m_makingLines) {
        if (event->type() == platform::aboutToDockEvent()) {
            // Lines dock first among the others of their side; children that fill what is
            // left dock the same beside painted ones (alignRect). Any other side needs them.
            for (QObject* o : children()) {
                auto* c = qobject_cast<platform::TControl*>(o);
                if (c && c->Visible() && c->Align() != TAlign::alNone && c->Align() != TAlign::alClient) {
                    makeEdgeLines();
                    break;
                }
            }
        } else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
            // A control child tells the panel of its changes itself (childControlChanged); any
            // other widget is watched once it is whole: one still being made (it cannot be told
            // from a control then) is polished before it is ever shown.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && child != m_lineOverlay && !qobject_cast<platform::TControl*>(child)
                && static_cast<QWidget*>(child)->testAttribute(Qt::WA_WState_Polished)) {
                child->installEventFilter(m_scrollBarPlace);
                childChanged(static_cast<QWidget*>(child));
            }
        }
    }
    const bool handled = TPanel::event(event);
    // Drawn over whatever the panel or its subclass painted, as the line controls would be.
    if (event->type() == QEvent::Paint && !edgeLinesMade())
        paintEdgeLines(this);
    return handled;
}

void TPanelBase::setLineColor(TColor c)
{
    m_LineColor = c;
    colourLines(c);
}

void TPanelBase::setLineType(const QString& type)
{
    m_LineType = type;
    if (type == QLatin1String("no")) {
        setLineVisible(true);
        colourLines(noLineColor);
    } else if (type == QLatin1String("dashed") || type == QLatin1String("solid")) {
        setLineVisible(true);
    }
}

// ---- background ----

void TPanelBase::setImage(const QString& fileName)
{
    m_image = fileName;
    needsRepaint = true;
    loadBackgroundPicture();
    paintBackground();
}

void TPanelBase::setBackgroundRepeat(const QString& mode)
{
    m_backgroundRepeat = mode;
    needsRepaint = true;
    paintBackground();
}

void TPanelBase::setBackgroundColor(const QString& text)
{
    m_backgroundColor = text;
    setColor(text.trimmed().isEmpty() ? platform::clWhite : TFormFunction::htmlColorToColor(text));
    needsRepaint = true;
    paintBackground();
}

void TPanelBase::setBackcolorType(const QString& name)
{
    m_BackcolorType = name;
    if (name.isEmpty()) {
        setColor(platform::clWhite);
        return;
    }
    if (!OpenProject || !OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        return;
    if (name == QLatin1String("default")) {
        setColor(m_backgroundColor.trimmed().isEmpty() ? platform::clWhite
                                                       : TFormFunction::htmlColorToColor(m_backgroundColor));
    } else {
        const QString text = backcolorTypeColorText(name);
        if (!text.isEmpty())
            setColor(TFormFunction::htmlColorToColor(text));
    }
    paintBackground();
}

bool TPanelBase::hasImageFile() const
{
    return !m_image.trimmed().isEmpty() && platform::fs::fileExists(m_image);
}

void TPanelBase::loadBackgroundPicture()
{
    guarded(352, [&] {
        if (hasImageFile())
            loadPictureHolder(m_image, m_image);
    });
}

TPanelBase::PictureHolder& TPanelBase::pictureHolder(size_t index)
{
    if (!m_pictureHolders)
        m_pictureHolders.reset(new std::array<PictureHolder, 7>{
            {{"jpeg", {}}, {"bmp", {}}, {"gif", {}}, {"png", {}}, {nullptr, {}}, {"ico", {}}, {nullptr, {}}}});
    return m_pictureHolders->at(index);
}

bool TPanelBase::loadPictureHolder(const QString& name, const QString& file)
{
    // One holder per format; the extension of the stored name picks it.
    static const std::pair<const char*, int> kHolders[] = {{"bmp", 1}, {"jpg", 0}, {"jpeg", 0}, {"png", 3},
                                                           {"gif", 2}, {"wmf", 4}, {"ico", 5}, {"emf", 6}};
    const QString ext = TFormFunction::getFileExtNoDot(name).toLower();
    int holder = -1;
    for (const auto& [e, index] : kHolders)
        if (ext == QLatin1String(e))
            holder = index;
    if (holder < 0)
        return false;
    PictureHolder& h = pictureHolder(size_t(holder));
    if (!h.format)
        throw platform::EInvalidGraphic(QStringLiteral("Metafiles cannot be shown: \"%1\"").arg(name));
    h.picture = platform::readPicture(file, h.format);
    backgroundGraphic = &h.picture;
    return true;
}

void TPanelBase::paintBackground()
{
    update();
}

void TPanelBase::resizeEvent(QResizeEvent* event)
{
    dockPaintedLines();
    TPanel::resizeEvent(event);
    if (OnResize)
        OnResize();
}

void TPanelBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBackground(painter);
}

void TPanelBase::drawBackground(QPainter& painter)
{
    const int w = width(), h = height();
    if (m_backgroundFor != size()) {
        // A new size asks for the tiles again, whoever handles the resize.
        m_backgroundFor = size();
        needsRepaint = true;
    }
    const QColor colour = platform::toQColor(Color());
    if (!hasImageFile()) {
        painter.fillRect(rect(), colour);
        return;
    }
    const bool picture = backgroundGraphic && !backgroundGraphic->isNull();
    const int pw = picture ? backgroundGraphic->width() : 0;
    const int ph = picture ? backgroundGraphic->height() : 0;
    const QString& mode = m_backgroundRepeat;
    const bool tileX = mode == QLatin1String("repeat") || mode == QLatin1String("repeat-x");
    const bool tileY = mode == QLatin1String("repeat") || mode == QLatin1String("repeat-y");
    if (tileX || tileY) {
        // Only tiled pictures are drawn through the bitmap: a plain panel keeps none.
        if (offscreenBitmap.size() != QSize(std::max(w, 1), std::max(h, 1))) {
            offscreenBitmap = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
            needsRepaint = true;
        }
        if (needsRepaint) {
            offscreenBitmap.fill(colour);
            if (picture) {
                QPainter bp(&offscreenBitmap);
                for (int r = 0; tileY ? r * ph < h : r == 0; ++r)
                    for (int c = 0; tileX ? c * pw < w : c == 0; ++c)
                        bp.drawImage(c * pw, r * ph, *backgroundGraphic);
            }
            needsRepaint = false;
        }
        painter.drawImage(0, 0, offscreenBitmap);
    } else if (mode == QLatin1String("no-repeat")) {
        painter.fillRect(rect(), colour);
        if (picture)
            painter.drawImage(0, 0, *backgroundGraphic);
    } else {
        // An unknown repeat mode draws no picture: the panel just shows its colour.
        painter.fillRect(rect(), colour);
    }
}
