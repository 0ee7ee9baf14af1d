/*
 * Moves the page form inside PanelPage and keeps two home-made scroll bars in step with it. The
 * bars work in percent: a bar action goes to a scroll handler, which turns it into a new form
 * offset, and at the end of the scroll the offset is turned back into a percentage for the thumb.
 * The other half reads and writes the page document: the screen size choice stores terminal, width
 * and height and saves the page, while the toolbar marks and the background are refreshed from
 * what the document holds.
 */
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "settings/PageProperty.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QBitmap>
#include <QComboBox>
#include <algorithm>
#include <QIcon>
#include <QLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

// The page canvas: the page form is far larger than PanelPage and scrolls by moving
// inside it. Also the screen-size box of Bootstrap projects, the toolbar's page marks
// and the page-properties repaint.

using platform::XmlNode;

namespace {

// The controls are found again by these names, which is how ensurePageScrollBars knows what exists
// already. A name must therefore match between creating, looking up and removing.
const QString kVScrollBar = QStringLiteral("PanelPage_VScrollBar");
const QString kHPanel = QStringLiteral("PanelPage_HPanel");
const QString kHPanelRight = QStringLiteral("PanelPage_HPanelRight");
const QString kHScrollBar = QStringLiteral("PanelPage_HScrollBar");
// Thickness of both bars and of the corner between them. It is also added to the scroll range,
// because a bar covers that much of the visible area.
constexpr int kBarSize = 17;

// A scroll bar that docks like the other controls and reports in the old scroll codes.
class CanvasScrollBar : public platform::TControl {
public:
    using Handler = void (TFormMain::*)(TFormMain::TScrollCode, int&);

    CanvasScrollBar(TFormMain* owner, QWidget* parent, Qt::Orientation orientation, Handler handler)
        : TControl(owner, parent), bar(new QScrollBar(orientation, this))
    {
        // Made after this control was shown: Qt leaves such a child hidden until asked.
        bar->show();
        // The bar always runs from 0 to 100 percent, whatever the size of the canvas.
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        // Qt emits this signal after it has moved sliderPosition but before the value follows, so
        // a position set in this slot still decides where the thumb ends up.
        QObject::connect(bar, &QScrollBar::actionTriggered, this, [this, owner, handler](int action) {
            TFormMain::TScrollCode code;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub: code = TFormMain::scLineUp; break;
            case QAbstractSlider::SliderSingleStepAdd: code = TFormMain::scLineDown; break;
            case QAbstractSlider::SliderPageStepSub: code = TFormMain::scPageUp; break;
            case QAbstractSlider::SliderPageStepAdd: code = TFormMain::scPageDown; break;
            case QAbstractSlider::SliderMove: code = TFormMain::scTrack; break;
            // Jumps to the minimum or maximum have no scroll code here and do not move the page.
            default: return;
            }
            // Passed by reference: the handler reads it while dragging and overwrites it with the
            // real percentage at the end of a scroll.
            int position = bar->sliderPosition();
            (owner->*handler)(code, position);
            // A click ends its scrolling at once; a drag ends on release.
            if (code != TFormMain::scTrack)
                (owner->*handler)(TFormMain::scEndScroll, position);
            bar->setSliderPosition(position);
        });
        // During a drag the thumb follows the mouse. On release the handler reports where the page
        // really stopped, which can differ because the offset is clamped and rounded.
        QObject::connect(bar, &QScrollBar::sliderReleased, this, [this, owner, handler] {
            int position = bar->sliderPosition();
            (owner->*handler)(TFormMain::scEndScroll, position);
            bar->setSliderPosition(position);
        });
    }
    QString className() const override { return QStringLiteral("TScrollBar"); }

    // A child of this control, so Qt deletes it together with the control.
    QScrollBar* bar;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        TControl::resizeEvent(event);
        bar->setGeometry(rect());
    }
};

CanvasScrollBar* scrollBarNamed(const TFormMain& m, const QString& name)
{
    // Null when there is no such component or when it is of another type.
    return dynamic_cast<CanvasScrollBar*>(m.findComponent(name));
}

int childCountOf(const XmlNode& node, const QString& name)
{
    // A null node and a missing child both count as 0.
    const XmlNode child = node.isNull() ? XmlNode() : node.findChild(name);
    return child.isNull() ? 0 : child.childCount();
}

bool isBlank(const QString& text)
{
    return TFormFunction::trimmed(text).isEmpty();
}

// Glyphs change on every save: read each file once.
QIcon glyph(const QString& path)
{
    // Lives as long as the program and is keyed by path, so a picture file replaced while the
    // program runs keeps its old look. A missing file raises before anything is stored and is
    // looked for again next time.
    static QHash<QString, QIcon> cache;
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    if (!platform::fs::fileExists(path))
        throw platform::EFileError(QStringLiteral("cannot read the picture '%1'").arg(path));
    // A BMP has no alpha: its bottom-left pixel's colour is transparent, as with the
    // old tool buttons.
    QPixmap picture(platform::fs::native(path));
    if (!picture.isNull() && !picture.hasAlphaChannel()) {
        const QImage image = picture.toImage();
        picture.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
    }
    const QIcon icon(picture);
    cache.insert(path, icon);
    return icon;
}

void setMark(const TFormMain& m, QToolButton* button, bool set, const char* setFile, const char* clearFile)
{
    const QString path = m.appPath + QStringLiteral("images\\") + QLatin1String(set ? setFile : clearFile);
    button->setIcon(glyph(path));
    // A QIcon does not tell which file it came from, so the path is kept on the button as a
    // property.
    button->setProperty("glyph", path);
}

// The scroll step of a code on an offset that may run from `lowest` to 0.
std::optional<int> scrolledOffset(TFormMain::TScrollCode code, int offset, int lowest, int range, int position)
{
    // Offsets are 0 at the top or left edge and negative once scrolled. The result is the new
    // offset, not a distance.
    switch (code) {
    case TFormMain::scLineUp:
        // An offset of -30 moves to 0 and not to 20, so the page does not leave a gap at its upper
        // or left edge.
        return offset < 0 ? qMin(offset + 50, 0) : offset;
    case TFormMain::scLineDown:
        // With a lowest offset of -1000, a page at -970 stops at -1000.
        return qMax(offset - 50, lowest);
    case TFormMain::scPageUp:
        return offset < 0 ? qMin(offset + 200, 0) : offset;
    case TFormMain::scPageDown:
        return qMax(offset - 200, lowest);
    case TFormMain::scTrack:
        // Position is a percentage of the range. With a canvas of 3000 and 600 visible the range
        // is 2417, and position 50 gives 1208.5, which rounds to the even 1208 and so to offset
        // -1208. Position 100 would give -2417 and is held at the lowest offset, -2400. The outer
        // qMin keeps the offset from becoming positive.
        return qMin(qMax(static_cast<int>(-platform::roundHalfEven(range * position / 100.0)), lowest), 0);
    default:
        // Tells the handler that the code does not scroll, so it returns without touching the
        // components.
        return std::nullopt;
    }
}

} // namespace

// ---- scroll bars ----

int TFormMain::scrollPercent(int offset, int visibleSize, int canvasSize)
{
    // The inverse of the tracking step: canvas 3000, visible 600 and offset -1208 give 1208 * 100
    // / 2417 = 49.98, rounded to 50. A canvas that fits gives 0, which also avoids a division by
    // zero.
    const int range = canvasSize - visibleSize + kBarSize;
    if (range <= 0)
        return 0;
    const int64_t position = platform::roundHalfEven(std::abs(offset) * 100.0 / range);
    return static_cast<int>(std::clamp<int64_t>(position, 0, 100));
}

// Creates only what is missing, so it may be called again with the bars in place. The horizontal
// bar does not sit in PanelPage itself but in a bottom panel, which it shares with a small corner
// panel as wide as the vertical bar; the two bars thus do not overlap.
void TFormMain::ensurePageScrollBars()
{
    guarded(91, [&] {
        if (!PanelPage)
            return;
        auto* vertical = scrollBarNamed(*this, kVScrollBar);
        if (!vertical) {
            vertical = new CanvasScrollBar(this, PanelPage, Qt::Vertical, &TFormMain::vScrollBarScroll);
            vertical->setName(kVScrollBar);
            vertical->setWidth(kBarSize);
            vertical->setAlign(platform::TAlign::alRight);
            platform::onWhiteGround(vertical);
        }
        auto* panel = dynamic_cast<platform::TControl*>(findComponent(kHPanel));
        if (!panel) {
            panel = new platform::TPanel(this, PanelPage);
            panel->setName(kHPanel);
            panel->setCaption(QString());
            panel->setHeight(kBarSize);
            panel->setAlign(platform::TAlign::alBottom);
            platform::onWhiteGround(panel);
        }
        if (!findComponent(kHPanelRight)) {
            auto* corner = new platform::TPanel(this, panel);
            corner->setName(kHPanelRight);
            corner->setCaption(QString());
            corner->setWidth(kBarSize);
            corner->setAlign(platform::TAlign::alRight);
        }
        if (!scrollBarNamed(*this, kHScrollBar)) {
            auto* horizontal = new CanvasScrollBar(this, panel, Qt::Horizontal, &TFormMain::hScrollBarScroll);
            horizontal->setName(kHScrollBar);
            horizontal->setAlign(platform::TAlign::alClient);
        }
        // The page form moves about in the same panel and would otherwise be able to cover the
        // bars.
        vertical->BringToFront();
        panel->BringToFront();
        updatePageScrollBars();
    });
}

void TFormMain::removePageScrollBars()
{
    // The bars are shared by all tabs, so they go only when no page is left.
    if (!tabPageIds.isEmpty())
        return;
    // The bar and the corner come before the panel that contains them; freeing the panel first
    // would already delete both as its children.
    for (const QString& name : {kHScrollBar, kHPanelRight, kHPanel, kVScrollBar})
        freeObject(findComponent(name));
}

// Brings the thumbs in line with the form after it was moved by something other than the bars.
// setValue does not emit actionTriggered, so this cannot scroll the page in turn. A bar whose
// range is not positive keeps its value.
void TFormMain::updatePageScrollBars()
{
    guarded(92, [&] {
        if (!currentPageForm || !PanelPage)
            return;
        if (auto* vertical = scrollBarNamed(*this, kVScrollBar); vertical && canvasSize - PanelPage->height() + kBarSize > 0)
            vertical->bar->setValue(scrollPercent(currentPageForm->y(), PanelPage->height(), canvasSize));
        if (auto* horizontal = scrollBarNamed(*this, kHScrollBar); horizontal && canvasSize - PanelPage->width() + kBarSize > 0)
            horizontal->bar->setValue(scrollPercent(currentPageForm->x(), PanelPage->width(), canvasSize));
    });
}

void TFormMain::vScrollBarScroll(TScrollCode code, int& scrollPos)
{
    guarded(93, [&] {
        if (!currentPageForm)
            return;
        const int visible = PanelPage->height();
        const int range = canvasSize - visible + kBarSize;
        // The end of a scroll moves nothing; it only hands the percentage of the present offset
        // back to the bar.
        if (code == scEndScroll) {
            if (range > 0)
                scrollPos = scrollPercent(currentPageForm->y(), visible, canvasSize);
        } else if (const auto top = scrolledOffset(code, currentPageForm->y(), visible - canvasSize, range, scrollPos)) {
            // Only y changes here; the horizontal handler changes only x, so the two directions
            // stay independent.
            currentPageForm->move(currentPageForm->x(), *top);
        } else {
            return;
        }
        touchAllComponents();
    });
}

// Mirrors vScrollBarScroll with width and x. The same canvasSize serves both directions.
void TFormMain::hScrollBarScroll(TScrollCode code, int& scrollPos)
{
    guarded(95, [&] {
        if (!currentPageForm)
            return;
        const int visible = PanelPage->width();
        const int range = canvasSize - visible + kBarSize;
        if (code == scEndScroll) {
            if (range > 0)
                scrollPos = scrollPercent(currentPageForm->x(), visible, canvasSize);
        } else if (const auto left = scrolledOffset(code, currentPageForm->x(), visible - canvasSize, range, scrollPos)) {
            currentPageForm->move(*left, currentPageForm->y());
        } else {
            return;
        }
        touchAllComponents();
    });
}

// ---- screen size of Bootstrap pages ----

void TFormMain::ensureCanvasControls()
{
    // Without a CoolBar the controls become children of the main window, and without a layout they
    // are parented but not placed.
    QWidget* bar = CoolBar ? CoolBar : this;
    auto place = [bar](QWidget* w) {
        if (bar->layout())
            bar->layout()->addWidget(w);
    };
    // Each control is created only while its pointer is null, so other routines can call this
    // first and then use the pointers without a check.
    if (!ComboBoxScreenSize) {
        ComboBoxScreenSize = new QComboBox(bar);
        ComboBoxScreenSize->setObjectName(QStringLiteral("ComboBoxScreenSize"));
        ComboBoxScreenSize->addItems({QStringLiteral("PC大屏"), QStringLiteral("PC中屏"), QStringLiteral("Pad"), QStringLiteral("Phone")});
        ComboBoxScreenSize->setCurrentIndex(1);
        place(ComboBoxScreenSize);
        // Hidden until updateScreenSizeCombo finds a Bootstrap project with an open page.
        ComboBoxScreenSize->hide();
        // Only the user's choice changes the page; showing a page's terminal does not.
        connect(ComboBoxScreenSize, &QComboBox::activated, this, [this] {
            silently(false, [&] {
                ComboBoxScreenSizeChange();
                return true;
            });
        });
    }
    // Holds the addresses of the member pointers, so that the loop can store each new button in
    // its member.
    const std::pair<QToolButton**, const char*> marks[] = {{&SpeedButtonPageScript, "SpeedButtonPageScript"},
                                                           {&SpeedButtonComment, "SpeedButtonComment"},
                                                           {&SpeedButtonNote, "SpeedButtonNote"}};
    for (const auto& [button, name] : marks) {
        if (*button)
            continue;
        *button = new QToolButton(bar);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setAutoRaise(true);
        place(*button);
    }
}

void TFormMain::updateScreenSizeCombo()
{
    ensureCanvasControls();
    if (projectFrame == QLatin1String("Bootstrap") && !tabPageIds.isEmpty()) {
        ComboBoxScreenSize->show();
        showPageTerminal();
    } else {
        ComboBoxScreenSize->hide();
    }
}

void TFormMain::showPageTerminal()
{
    if (projectFrame != QLatin1String("Bootstrap") || !XMLDocumentPage || XMLDocumentPage->isEmpty())
        return;
    // The box may not exist yet when a page is shown, and it is used right below.
    ensureCanvasControls();
    const int index = ComboBoxScreenSize->findText(platform::childTextOf(XMLDocumentPage->documentElement(), QStringLiteral("terminal")),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A missing or unknown terminal leaves the current choice as it is.
    if (index >= 0) {
        // setCurrentIndex emits currentIndexChanged; blocking it keeps showing a page from looking
        // like a change.
        const QSignalBlocker blocker(ComboBoxScreenSize);
        ComboBoxScreenSize->setCurrentIndex(index);
    }
}

// Writes the chosen screen size into the page document, moves the two size markers, lays the page
// out again and saves it.
void TFormMain::applyScreenSize()
{
    ensureCanvasControls();
    const QString text = ComboBoxScreenSize->currentText();
    // Used when no preset carries the chosen name. The loop does not stop at a match, so of
    // several presets with one name the last one wins.
    int width = 1024, height = 768;
    for (const ScreenPreset& preset : screenPresets) {
        if (preset.name == text) {
            width = preset.width;
            height = preset.height;
        }
    }
    XmlNode page = pageDocument().documentElement();
    page.child(QStringLiteral("terminal")).setText(text);
    page.child(QStringLiteral("pageWidth")).setText(QString::number(width));
    page.child(QStringLiteral("pageHeight")).setText(QString::number(height));

    const QString base = TFormFunction::nthField(tabPageFiles.value(currentTab), QLatin1Char('.'), 1);
    if (QWidget* marker = getComponent(base + QStringLiteral("PageHeightSigns"))) {
        marker->setVisible(true);
        // The height marker moves only down or up and the width marker only sideways; each keeps
        // its other coordinate.
        marker->move(marker->x(), height);
    }
    if (QWidget* marker = getComponent(base + QStringLiteral("PageWidthSigns")))
        marker->move(width, marker->y());

    if (FormLayout)
        FormLayout->relayoutPage();
    // Has to precede savePage, which skips a tab still flagged as written.
    markModified();
    savePage(QStringLiteral("redo"));
    clearSelection();
}

QString TFormMain::valueForTerminal(const QString& terminal, const QString& value)
{
    // For a page whose terminal is "Pad", asking for "Phone" gives an empty string and asking for
    // "Pad" gives the value. A page without a terminal matches only an empty one.
    return platform::childTextOf(pageDocument().documentElement(), QStringLiteral("terminal")) == terminal ? value : QString();
}

// ---- page marks and page properties ----

void TFormMain::updatePageMarkers()
{
    // Without a valid tab or a loaded document the buttons keep their present pictures.
    if (currentTab < 0 || currentTab >= tabPageIds.size() || !XMLDocumentPage || XMLDocumentPage->isEmpty())
        return;
    const XmlNode root = XMLDocumentPage->documentElement();

    bool comment = false;
    const XmlNode comments = root.findChild(QStringLiteral("comments"));
    // One comment with text other than blanks is enough; entries with empty text do not set the
    // mark.
    for (const XmlNode& entry : comments.isNull() ? QList<XmlNode>() : comments.children())
        comment = comment || !isBlank(platform::childTextOf(entry, QStringLiteral("commentText")));

    // The note is a separate file beside the page and not part of the document: tab id 7 means
    // pages\page7.htm.
    const bool note = platform::fs::fileExists(projectDir + QStringLiteral("pages\\page") + tabPageIds[currentTab]
                                               + QStringLiteral(".htm"));

    // The page's own events or script text already decide the mark, and the search through the
    // components below is then skipped.
    bool script = childCountOf(root, QStringLiteral("bodyEvents")) > 0 || !isBlank(platform::childTextOf(root, QStringLiteral("scriptText")));
    const XmlNode componet = root.findChild(QStringLiteral("componet"));
    for (const XmlNode& entry : componet.isNull() || script ? QList<XmlNode>() : componet.children()) {
        if (childCountOf(entry, QStringLiteral("events")) > 0) {
            script = true;
            break;
        }
    }

    // setMark uses the buttons without a null check, so they must exist by now.
    ensureCanvasControls();
    setMark(*this, SpeedButtonComment, comment, "comment2.bmp", "comment.bmp");
    setMark(*this, SpeedButtonNote, note, "note2.bmp", "note.bmp");
    setMark(*this, SpeedButtonPageScript, script, "code2.bmp", "code.bmp");
}

void TFormMain::editPageProperties()
{
    if (currentTab < 0 || !currentPageForm)
        return;
    TFormPageProperty dialog(this);
    // The dialog's result is not looked at: the colour and background below are read again from
    // the document however it was closed.
    platform::ui::execModal(&dialog);
    const QString colour = TFormFunction::trimmed(pageDocument().documentElement().child(QStringLiteral("backgroundColor")).text());
    // A blank colour in the document is shown as white.
    currentPageForm->setColor(colour.isEmpty() ? platform::clWhite : TFormFunction::htmlColorToColor(colour));
    loadPageBackground();
    currentPageForm->update();
    touchChildren(QStringLiteral("jFormRoot"));
}

// ---- rebuilding ----

void TFormMain::resetDragState()
{
    // Assigning a fresh value resets the whole struct at once, so a field added to it later is
    // covered as well.
    dragState = DragState();
}

void TFormMain::resetAndReloadPage()
{
    resetDragState();
    reloadPageForm();
}
