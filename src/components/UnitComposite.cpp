/*
 * Builds container components from several panels and routes the mouse events of those panels
 * through one shared base. Each constructor creates its parts, lays them out and registers them
 * with watchParts or watchSelection, after which the base's eventFilter decides what a press, move
 * or release does. The layout routines compute the parts' bounds from the component's size and
 * stored measurements, keeping one pixel free at the outer edge. They run again on every resize.
 */
#include "components/UnitComposite.h"
#include "components/UnitColorStyles.h"
#include "components/UnitDialogBase.h"
#include "components/componentsupport.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/guarded.h"
#include <QMouseEvent>

// A blank path, a missing file and a failed load all end at clear(), so the box never goes on
// showing the picture of an earlier path. Only platform::ETarvik is caught; other exceptions reach
// the caller.
void componentsupport::loadOrClear(platform::TImage* image, const QString& path)
{
    if (!path.trimmed().isEmpty() && platform::fs::fileExists(path)) {
        try {
            image->loadFromFile(path);
            return;
        } catch (const platform::ETarvik&) {
        }
    }
    image->clear();
}

namespace {

using componentsupport::half;
using componentsupport::loadOrClear;

QString programImage(const char* name)
{
    // The folder name is appended directly, so appPath has to end with a separator. Without a
    // Program object the path is relative.
    return (Program ? Program->appPath : QString()) + QStringLiteral("images\\") + QLatin1String(name);
}

// The role is what partOnMouseDown later copies to lastPartRole. Lines start switched off; callers
// turn on single edges with showLines.
TPanelBase* part(platform::Owner* owner, QWidget* parent, const char* role)
{
    auto* p = new TPanelBase(owner, parent);
    p->setLineVisible(false);
    p->partRole = QLatin1String(role);
    return p;
}

// Shows only the edge lines named.
void showLines(TPanelBase* p, bool left, bool top, bool right, bool bottom)
{
    p->setLineVisibleLeft(left);
    p->setLineVisibleTop(top);
    p->setLineVisibleRight(right);
    p->setLineVisibleBottom(bottom);
}

} // namespace

// ---- the mouse family ----

TCompositeBase::TCompositeBase(platform::Owner* owner, QWidget* parent, QString popupKind, int releaseError,
                               bool remembersRole)
    : TPanelBase(owner, parent), m_popupKind(std::move(popupKind)), m_releaseError(releaseError),
      m_remembersRole(remembersRole)
{
    // The layouts inset their parts by one pixel, which leaves this line uncovered.
    setLineWidth(1);
}

// Presses on these controls act on the component as a whole; their moves and releases are not
// intercepted.
void TCompositeBase::watchSelection(std::initializer_list<QWidget*> controls)
{
    for (QWidget* c : controls) {
        m_selectionControls.append(c);
        c->installEventFilter(this);
    }
}

// These panels get press, move and release handling of their own, for selecting inside them with a
// band.
void TCompositeBase::watchParts(std::initializer_list<QWidget*> parts)
{
    for (QWidget* p : parts) {
        m_parts.append(p);
        p->installEventFilter(this);
    }
}

bool TCompositeBase::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // This test must come before the cast below, which is valid only for mouse events. Double
    // clicks are not among the three types and go to the base.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Parts are tested first, so a widget in both lists would behave as a part. Returning true
    // ends the handling here, and the part's own mouse handlers do not run.
    if (widget && m_parts.contains(widget)) {
        if (type == QEvent::MouseButtonPress)
            partOnMouseDown(widget, mouse);
        else if (type == QEvent::MouseMove)
            partOnMouseMove(widget, mouse);
        else
            partOnMouseUp(widget, mouse);
        return true;
    }
    if (widget && m_selectionControls.contains(widget) && type == QEvent::MouseButtonPress) {
        selectOnMouseDown(mouse);
        return true;
    }
    return TPanelBase::eventFilter(watched, event);
}

void TCompositeBase::selectOnMouseDown(QMouseEvent* event)
{
    containermouse::titleMouseDown(this, m_popupKind, event);
}

void TCompositeBase::partOnMouseDown(QWidget* pressed, QMouseEvent* event)
{
    // The role is stored before partMouseDown runs, so code reached from there already finds the
    // pressed part. A widget that is no TPanelBase leaves the earlier role in place.
    if (m_remembersRole)
        if (auto* p = qobject_cast<TPanelBase*>(pressed))
            lastPartRole = p->partRole;
    containermouse::partMouseDown(this, m_popupKind, pressed, event);
}

void TCompositeBase::partOnMouseMove(QWidget* pressed, QMouseEvent* event)
{
    // The position is relative to the pressed part, not to the component, and so is the one passed
    // to endBand on release.
    containermouse::moveBand(pressed, event->position().toPoint(), event->modifiers());
}

void TCompositeBase::partOnMouseUp(QWidget* pressed, QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The release runs under guarded with the error number given to the constructor: 337 for three
    // of the components, 339 for TJLinkAarrow.
    guarded(m_releaseError, [&] { containermouse::endBand(pressed, at); });
}

// ---- TJWrapper ----

TJWrapper::TJWrapper(platform::Owner* owner, QWidget* parent)
    : TCompositeBase(owner, parent, QStringLiteral("DilogPanel"), 337, true)
{
    // The title bar itself has an empty role, since it is watched for selection and not as a part;
    // the logo and title panels on it are parts.
    panelTitle = part(owner, this, "");
    panelTitleLogo = part(owner, panelTitle, "logo");
    showLines(panelTitleLogo, false, false, true, true);
    panelTitleDrop = part(owner, panelTitle, "title");
    showLines(panelTitleDrop, false, false, false, true);
    panelTitleCollapse = part(owner, panelTitle, "collapse");
    showLines(panelTitleCollapse, false, false, true, true);
    ImageCollapse = new platform::TImage(owner, panelTitleCollapse);
    ImageCollapse->setStretch(true);
    ImageCollapse->setBounds(0, 0, 20, 20);
    ImageCollapse->setVisible(false);
    loadOrClear(ImageCollapse, programImage("collapse.png"));
    panelLeftNav = part(owner, this, "left");
    showLines(panelLeftNav, false, false, true, false);
    panel = part(owner, this, "panel");
    panelFooter = part(owner, this, "footer");
    showLines(panelFooter, false, true, false, false);
    panelTitleLogo->setVisible(m_LogoVisible);
    layoutParts();
    watchParts({panelTitleLogo, panelTitleDrop, panelLeftNav, panel, panelFooter});
    watchSelection({panelTitle, panelTitleCollapse, ImageCollapse});
    OnResize = [this] {
        onResizeSelf();
        layoutParts();
    };
}

void TJWrapper::setTitleCollapseImage(const QString& path)
{
    m_TitleCollapseImage = path;
    // An empty path also removes the built-in collapse.png loaded by the constructor.
    loadOrClear(ImageCollapse, path);
}

void TJWrapper::setTitleVisible(bool on)
{
    // The visibility setters change the flag and the panel only. The neighbours take up or give
    // back the space when layoutParts next runs.
    m_TitleVisible = on;
    panelTitle->setVisible(on);
}

void TJWrapper::setLogoVisible(bool on)
{
    m_LogoVisible = on;
    panelTitleLogo->setVisible(on);
}

void TJWrapper::setLeftNavVisible(bool on)
{
    m_LeftNavVisible = on;
    panelLeftNav->setVisible(on);
}

void TJWrapper::setFooterVisible(bool on)
{
    m_FooterVisible = on;
    panelFooter->setVisible(on);
}

void TJWrapper::setCollapseButton(bool on)
{
    m_CollapseButton = on;
    ImageCollapse->setVisible(on);
}

// A hidden part counts with size 0, so the others close the gap. With W 400, H 300, title 50,
// navigation 100 and footer 30, the body starts at 101, 51 and is 298 by 218; it ends at 269,
// where the footer begins.
void TJWrapper::layoutParts()
{
    const int W = Width(), H = Height();
    const int th = m_TitleVisible ? m_TitleHeight : 0;
    const int lw = m_LeftNavVisible ? m_LeftNavWidth : 0;
    // The logo takes the navigation's width, so that it stands exactly above that column, but it
    // depends on its own flag.
    const int gw = m_LogoVisible ? m_LeftNavWidth : 0;
    const int fh = m_FooterVisible ? m_FooterHeight : 0;
    const int cw = m_CollapseButton ? m_CollapseWidth : 0;
    panelTitle->setBounds(1, 1, W - 2, th);
    panelTitleLogo->setBounds(0, 0, gw, th);
    panelTitleCollapse->setBounds(gw, 0, cw, th);
    // The title takes the rest of the bar. The 2 is the inset of the bar on both sides, since
    // these bounds are relative to panelTitle.
    panelTitleDrop->setBounds(gw + cw, 0, W - gw - cw - 2, th);
    ImageCollapse->setBounds(half(panelTitleCollapse->Width() - ImageCollapse->Width()),
                             half(panelTitleCollapse->Height() - ImageCollapse->Height()), ImageCollapse->Width(),
                             ImageCollapse->Height());
    panelLeftNav->setBounds(1, th + 1, lw, H - th - 2);
    panel->setBounds(lw + 1, th + 1, W - lw - 2, H - th - fh - 2);
    panelFooter->setBounds(lw + 1, H - fh - 1, W - lw - 2, fh);
}

// ---- TJInfobox ----

TJInfobox::TJInfobox(platform::Owner* owner, QWidget* parent)
    : TCompositeBase(owner, parent, QStringLiteral("DilogPanel"), 337, true)
{
    panel = part(owner, this, "panel");
    panelFooter = part(owner, this, "footer");
    layoutParts();
    watchParts({panel, panelFooter});
    OnResize = [this] {
        onResizeSelf();
        layoutParts();
    };
}

void TJInfobox::setToolbarType(const QString& type)
{
    m_ToolbarType = type;
    layoutParts();
}

void TJInfobox::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    // The name is looked up in the Bootstrap palette whatever the project uses; an unknown name is
    // stored but leaves the colour alone.
    if (const auto c = colorstyles::bootstrapColour(name))
        panelFooter->setColor(*c);
}

void TJInfobox::layoutParts()
{
    const int W = Width(), H = Height();
    if (m_ToolbarType == QLatin1String("vertical")) {
        panel->setBounds(1, 1, W - 2, H - m_FooterHeight - 1);
        panelFooter->setBounds(1, H - m_FooterHeight - 1, W - 2, m_FooterHeight);
    } else {
        // For types other than "vertical" the footer panel stands at the left. With W 300 and a
        // footer width of 90, the body starts at 91 and is 208 wide.
        panelFooter->setBounds(1, 1, m_FooterWidth, H - 2);
        panel->setBounds(m_FooterWidth + 1, 1, W - m_FooterWidth - 2, H - 2);
    }
}

// ---- TJMedia ----

TJMedia::TJMedia(platform::Owner* owner, QWidget* parent)
    : TCompositeBase(owner, parent, QStringLiteral("DilogPanel"), 337, true)
{
    panelTitle = part(owner, this, "title");
    panel = part(owner, this, "panel");
    panelFooter = part(owner, this, "footer");
    layoutParts();
    watchParts({panelTitle, panel, panelFooter});
    OnResize = [this] {
        onResizeSelf();
        layoutParts();
    };
}

void TJMedia::setMediaType(const QString& type)
{
    m_MediaType = type;
    layoutParts();
}

void TJMedia::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    if (const auto c = colorstyles::bootstrapColour(name)) {
        panelFooter->setColor(*c);
        panelTitle->setColor(*c);
    }
}

// "both" shows the side panels left and right, "only right" just the right one, and any other type
// just the left one. With W 400, a left width of 80 and a right width of 60, "both" gives a body
// from 81 that is 258 wide and ends at 339, where the right panel starts.
void TJMedia::layoutParts()
{
    const int W = Width(), H = Height();
    const bool both = m_MediaType == QLatin1String("both");
    const bool onlyRight = m_MediaType == QLatin1String("only right");
    const int tw = onlyRight ? 0 : m_TitleWidth;
    const int fw = both || onlyRight ? m_FooterWidth : 0;
    panelTitle->setVisible(!onlyRight);
    panelFooter->setVisible(both || onlyRight);
    panelTitle->setBounds(1, 1, tw, H - 2);
    panelFooter->setBounds(W - fw - 1, 1, fw, H - 2);
    panel->setBounds(1 + tw, 1, W - tw - fw - 2, H - 2);
}

// ---- TJLinkAarrow ----

TJLinkAarrow::TJLinkAarrow(platform::Owner* owner, QWidget* parent)
    : TCompositeBase(owner, parent, QStringLiteral("GroupBoxPanel"), 339, false)
{
    const int W = Width(), H = Height();
    panelRight = new platform::TPanel(owner, this);
    panelRight->setColor(Color());
    panelRight->setBounds(W - 28 - 1, 1, 28, H - 2);
    panel = new platform::TPanel(owner, this);
    panel->setColor(Color());
    panel->setBounds(1, 1, W - 28 - 2, H - 2);
    image = new platform::TImage(owner, panelRight);
    image->setStretch(true);
    loadOrClear(image, programImage("navigateAarrow.png"));
    image->setBounds(half(28 - 16), half(panelRight->Height() - 16), 16, 16);
    // The component watches itself too, so a press on its uncovered edge selects it just as one on
    // the arrow strip does.
    watchSelection({this, panelRight, image});
    OnResize = [this] {
        onResizeSelf();
        layoutParts();
    };
    watchParts({panel});
}

void TJLinkAarrow::layoutParts()
{
    const int W = Width(), H = Height();
    // Only the text "0" shows the arrow strip; with any other value the body takes the full width.
    if (m_NavigateAarrow != QLatin1String("0")) {
        panelRight->setVisible(false);
        panel->setBounds(1, 1, W - 2, H - 2);
        return;
    }
    panel->setBounds(1, 1, W - 28 - 2, H - 2);
    // With W 200 the body covers 1 to 171 and the strip the next 28 pixels, up to the free edge
    // pixel.
    panelRight->setBounds(W - 28 - 1, 1, 28, H - 2);
    panelRight->setVisible(true);
    image->setBounds(half(28 - 16), half(H - 2 - 16), 16, 16);
}

void TJLinkAarrow::applyColor()
{
    // The two panels cover the component and have colours of their own, so its colour must be
    // copied to them.
    panel->setColor(Color());
    panelRight->setColor(Color());
}
