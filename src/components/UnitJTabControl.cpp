/*
 * Draws a tab widget as a bar of buttons over stacked sheets and turns mouse presses into
 * selection, tab switches and band dragging. A rebuild of the buttons discards the old ones,
 * derives the look from the tab type and the project's framework, then lays out new ones; sheets
 * are kept and only shown or hidden. Buttons and sheets are found again through Selection by names
 * derived from the control's name, so the control must be named before its sheets can be built.
 * Mouse events of the bar, buttons and sheets arrive through one event filter, which passes them
 * to the helpers in tabpress. Setters only store, so a change shows after buildTabButtons or
 * buildSheets runs.
 */
#include "components/UnitJTabControl.h"
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "components/componentsupport.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QLineEdit>
#include <QMouseEvent>

using platform::TAlign;
using platform::TColor;

namespace {

using componentsupport::half;

const QString kSheetPopupKind = QStringLiteral("TabSheet");

TColor color(const char* text)
{
    return TFormFunction::htmlColorToColor(QLatin1String(text));
}

void focusCanvas()
{
    OpenPage->focusCanvas();
}

void showEdges(TPanelBase* p, bool left, bool right, bool top, bool bottom)
{
    p->setLineVisibleLeft(left);
    p->setLineVisibleRight(right);
    p->setLineVisibleTop(top);
    p->setLineVisibleBottom(bottom);
}

} // namespace

// The names must run without a gap from 0, because the search ends at the first one not found.
void freeTabButtons(const QString& ownerName)
{
    for (int i = 0; i <= 100; ++i) {
        QWidget* button = Selection->getComponent(ownerName + QStringLiteral("_TabButton_") + QString::number(i));
        if (!button)
            break;
        // The name is given up before the delayed deletion: buildTabButtons creates buttons with
        // these same names right afterwards, and a lookup must not find the old ones.
        static_cast<platform::TControl*>(button)->setName(QString());
        button->hide();
        button->setParent(nullptr);
        button->deleteLater();
    }
}

// With five sheets and a list cut to three entries, the call comes with 4: sheets 4 and 5 are
// deleted and the missing sheet 6 ends the loop. Deletion is immediate, so pointers to these
// sheets or their children are invalid afterwards.
void freeSheetsFrom(const QString& ownerName, int from)
{
    for (int k = from; k <= 1000; ++k) {
        QWidget* sheet = Selection->getComponent(ownerName + QStringLiteral("_sheet") + QString::number(k));
        if (!sheet)
            break;
        delete sheet; // with the components placed on it
    }
}

TJTabControl::TJTabControl(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent), tabAOwner(owner)
{
    setColor(color("#EFEFF4"));
    panelTop = new TPanelBase(owner, this);
    panelTop->setBounds(0, 0, Width(), 28);
    panelTop->setAlign(TAlign::alTop);
    panelTop->installEventFilter(this);
    panelClient = new TPanelBase(owner, this);
    panelClient->setAlign(TAlign::alClient);
    // A resize rebuilds the buttons only, since their widths are calculated; the sheets are docked
    // to fill their area and need no rebuild.
    OnResize = [this] { buildTabButtons(); };
    m_TabType.clear();
}

// The index at the end is read back by tabpress::buttonMouseDown, so the format of this name is
// part of the click handling.
QString TJTabControl::tabButtonName(int i) const
{
    return Name() + QStringLiteral("_TabButton_") + QString::number(i);
}

// Sheets count from 1 while buttons count from 0, so the button with index 2 belongs to the sheet
// ending in 3.
QString TJTabControl::sheetName(int k) const
{
    return Name() + QStringLiteral("_sheet") + QString::number(k);
}

// Overwrites stored properties at each rebuild: a TabHeight of 70 set on a top_drop control is 40
// again afterwards. The named types are tested before the framework, so a control of type "bottom"
// gets that style in a Bootstrap project too. A type that matches no name falls through to the
// framework styles.
void TJTabControl::applyTabTypeStyle()
{
    const QString images = Program->appPath + QStringLiteral("images\\");
    // BgColor wins over the style's own bar colour whenever it is not empty.
    const auto barColour = [&](const char* fallback) {
        m_TabBgColor = m_BgColor.isEmpty() ? color(fallback) : TFormFunction::htmlColorToColor(m_BgColor);
    };
    // Draws the outer frame on the control itself and takes all edges off the sheet area, so the
    // two do not show double lines. The side left open is the one where the tab bar sits.
    const auto edgesAround = [&](bool left, bool right, bool top, bool bottom) {
        showEdges(this, left, right, top, bottom);
        showEdges(panelClient, false, false, false, false);
    };
    // Set by the styles that work out a bar colour through barColour; the picture based ones leave
    // the bar's colour as it was.
    bool colourBar = false;
    if (m_TabType == QLatin1String("top_drop")) {
        m_TabPosition = QStringLiteral("top");
        m_TabHeight = 40;
        m_TabBodyPadding = 1;
        barColour("#EFEFF4");
        m_TabBgColorSelect = color("#EFEFF4");
        m_TabTextColor = platform::clBlack;
        m_TabLineColor = color("#EFEFF4");
        selectedTextColor = color("#007AFF");
        underlineColor = color("#007AFF");
        buttonEdges = true;
        colourBar = true;
        edgesAround(true, true, false, true);
        showEdges(panelTop, true, true, true, true);
    } else if (m_TabType == QLatin1String("bottom")) {
        m_TabPosition = QStringLiteral("bottom");
        m_TabHeight = 50;
        m_TabBodyPadding = 1;
        barColour("#F7F7F7");
        m_TabBgColorSelect = color("#EFEFF4");
        m_TabTextColor = platform::clBlack;
        selectedTextColor = color("#007AFF");
        buttonEdges = false;
        colourBar = true;
        edgesAround(true, true, true, false);
        showEdges(panelTop, true, true, true, true);
    } else if (m_TabType == QLatin1String("left")) {
        m_TabPosition = QStringLiteral("left");
        m_TabWidth = 88;
        m_TabBodyPadding = 0;
        barColour("#EFEFF4");
        m_TabBgColorSelect = platform::clWhite;
        m_TabTextColor = platform::clBlack;
        m_TabLineColor = color("#C8C7CC");
        selectedTextColor = color("#007AFF");
        buttonEdges = true;
        colourBar = true;
        edgesAround(false, true, true, true);
        showEdges(panelTop, true, true, false, false);
    } else if (m_TabType == QLatin1String("turnsBottom")) {
        // Leaving here also skips the colouring of the bar at the end.
        return; // keeps the style of the previous rebuild
    } else if (m_TabType == QLatin1String("turns")) {
        m_TabPosition = QStringLiteral("none");
        m_TabHeight = 10;
        m_TabWidth = Width() - 100;
        m_TabBodyPadding = 0;
        m_TabBgColor = platform::clWhite;
        m_TabBgColorSelect = platform::clWhite;
        m_TabBgImage = images + QStringLiteral("truns_noselect.png");
        m_TabBgImageSelect = images + QStringLiteral("truns_select.png");
        buttonEdges = false;
        showEdges(panelTop, false, false, false, false);
        showEdges(panelClient, false, false, false, false);
    } else if (OpenProject->isJsFrame(QStringLiteral("html5,Jquery,Ext4.1")) ||
               OpenProject->isJsFrame(QStringLiteral("Bootstrap"))) {
        // Both framework groups share this branch and differ in height, 44 against 28, and in
        // their pictures.
        const bool bootstrap = OpenProject->isJsFrame(QStringLiteral("Bootstrap"));
        m_TabPosition = QStringLiteral("top");
        m_TabHeight = bootstrap ? 44 : 28;
        m_TabBodyPadding = 0;
        m_TabBgImage = images + (bootstrap ? QStringLiteral("tabButton2.JPG") : QStringLiteral("tabButton.JPG"));
        m_TabBgImageSelect =
            images + (bootstrap ? QStringLiteral("tabButtonBright2.JPG") : QStringLiteral("tabButtonBright.JPG"));
        buttonEdges = false;
        setLineVisibleTop(false);
        showEdges(panelTop, true, true, true, true);
        showEdges(panelClient, false, false, false, false);
    } else { // Mobile_Html5_MUI
        m_TabPosition = QStringLiteral("top");
        m_TabHeight = 60;
        m_TabBodyPadding = 10;
        barColour("#EFEFF4");
        m_TabBgColorSelect = color("#007AFF");
        m_TabTextColor = color("#007AFF");
        m_TabLineColor = color("#007AFF");
        selectedTextColor = platform::clWhite;
        buttonEdges = true;
        colourBar = true;
        edgesAround(true, true, false, true);
        showEdges(panelTop, true, true, true, true);
    }
    if (colourBar)
        panelTop->setColor(m_TabBgColor);
}

// The order matters: old buttons go first so that their names are free, then the style is set
// because the bar's docking, its size and the buttons all read it. The bar must have its final
// width before the loop, which divides that width among the tabs.
void TJTabControl::buildTabButtons()
{
    freeTabButtons(Name());
    applyTabTypeStyle();

    if (m_TabPosition == QLatin1String("left"))
        panelTop->setAlign(TAlign::alLeft);
    else if (m_TabPosition == QLatin1String("bottom"))
        panelTop->setAlign(TAlign::alBottom);
    else if (m_TabPosition == QLatin1String("right"))
        panelTop->setAlign(TAlign::alRight);
    else if (m_TabPosition == QLatin1String("none")) {
        // An undocked bar floats over the sheets, so it has to be raised or the sheet area would
        // cover it.
        panelTop->setAlign(TAlign::alNone);
        panelTop->BringToFront();
    } else
        panelTop->setAlign(TAlign::alTop);

    const int count = m_TabList.Count();
    const bool turns = m_TabType == QLatin1String("turns");
    if (turns) {
        // Each dot takes 24 pixels and the row is centred near the lower edge. Five dots in a
        // control 400 by 200 give a width of 120, a left of half(280) and a top of 178; a control
        // no higher than 22 puts the row at 0.
        const int w = 24 * count;
        panelTop->setBounds(half(Width() - w), Height() <= 22 ? 0 : Height() - 22, w, 10);
    } else {
        // The left style sets only the width and the top and bottom styles only the height; the
        // other value is whatever was stored before, and docking decides that side.
        panelTop->setBounds(panelTop->Left(), panelTop->Top(), m_TabWidth, m_TabHeight);
    }

    // True for every framework outside the two groups, matching the last branch of
    // applyTabTypeStyle.
    const bool mui = !OpenProject->isJsFrame(QStringLiteral("html5,Jquery,Ext4.1")) &&
                     !OpenProject->isJsFrame(QStringLiteral("Bootstrap"));
    const bool left = m_TabType == QLatin1String("left");
    const int pad = m_TabBodyPadding;
    TTabButton* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* b = new TTabButton(tabAOwner, panelTop);
        if (!Name().isEmpty()) // unnamed until the creator names it; then it is rebuilt
            b->setName(tabButtonName(i));
        b->setLineVisible(buttonEdges);
        b->setText(turns ? QString() : m_TabList[i]);

        if (i == m_ItemIndex) {
            b->setColor(m_TabBgColorSelect);
            b->labels->setFontColor(selectedTextColor);
            // The qualified call makes sure the base panel's version runs, whatever the button
            // class declares under the same name.
            b->TPanelBase::setLineColor(m_TabLineColor);
            if (mui && m_TabType == QLatin1String("top_drop")) {
                b->setLineVisibleBottom(true);
                b->setLineWidthBottom(2);
                // Comes after setLineColor so that the underline colour is the last one given to
                // the bottom edge.
                b->lineBottom()->setColor(underlineColor);
            } else if (!mui || turns) {
                b->setFileName(m_TabBgImageSelect);
            }
        } else {
            b->setColor(m_TabBgColor);
            b->labels->setFontColor(m_TabTextColor);
            b->TPanelBase::setLineColor(m_TabLineColor);
            // Dots and framework tabs show their state with a background picture; the others use
            // colour and keep the picture for the tab's icon.
            if (!mui || turns)
                b->setFileName(m_TabBgImage);
        }

        if (mui && !turns) {
            b->setMarginsH(QStringLiteral("5"));
            b->setMarginsV(QStringLiteral("5"));
            // The picture is taken out of docking, otherwise the fixed 24 by 24 size would not
            // hold.
            b->image->setAlign(TAlign::alNone);
            b->image->setStretch(true);
            b->image->setBounds(0, 0, 24, 24);
            // A short icon list gives the missing tabs no icon instead of failing.
            const QString icon = i < m_TabImageList.Count() ? m_TabImageList[i] : QString();
            // The name comes from the page document: it must stay inside the project's files folder.
            b->setFileName(TFormFunction::confinedFile(OpenProject->projectDir + QStringLiteral("files\\"), icon,
                                                       Name() + QStringLiteral("/list")));
            // The icon stands above the text only when both conditions hold: icon position "top"
            // and a bar of type "bottom". Every other combination puts them side by side.
            b->layoutMode = m_TabIconPosition == QLatin1String("top") && m_TabType == QLatin1String("bottom")
                                ? QStringLiteral("updown")
                                : QStringLiteral("leftright");
            // Only the exact text "False" hides the captions; an empty value counts as shown.
            if (m_TabShowText == QLatin1String("False")) {
                b->setImagePosition(QStringLiteral("center-center"));
                b->labels->setVisible(false);
            }
            // Without an icon, or with one that did not load, the text takes the middle instead of
            // leaving room for a picture.
            if (icon.trimmed().isEmpty() || b->image->Picture().isNull())
                b->setTextPosition(QStringLiteral("center-center"));
            // Runs last, once the margins, layout mode and positions it arranges by are set.
            b->arrangeImageAndText();
        }

        if (left) {
            // Each button overlaps the one above by a pixel, so neighbours share one border line:
            // with padding 0 and height 51 the tops are 0, 50 and 100.
            const int top = previous ? previous->Top() + previous->Height() - 1 : pad;
            b->setBounds(pad, top, panelTop->Width() - 2 * pad, 51);
        } else {
            int w;
            // Dots have a fixed width and mui tabs share the bar equally: a bar of 320 with
            // padding 10 and three tabs gives 100 each. Framework tabs follow their text, where an
            // ASCII letter counts one byte and a Chinese character two, so "Home" gives 6 * 4 + 37
            // = 61.
            if (turns)
                w = 24;
            else if (mui)
                w = count > 0 ? static_cast<int>(platform::roundHalfEven((panelTop->Width() - 2 * pad) / double(count)))
                              : 0;
            else
                w = 6 * platform::gbkByteLength(m_TabList[i]) + 37;
            // The same one pixel overlap sideways: widths of 100 from padding 10 start at 10, 109
            // and 208.
            const int x = previous ? previous->Left() + previous->Width() - 1 : pad;
            b->setBounds(x, pad, w, turns ? 10 : m_TabHeight - 2 * pad);
        }
        wireButton(b);
        previous = b;
    }
}

// Brings the sheets in line with TabList. Existing sheets are reused, because deleting one would
// also delete the components placed on it; only missing ones are created and surplus ones freed.
void TJTabControl::buildSheets()
{
    if (Name().isEmpty())
        return; // sheets are found by the component's name
    const int count = m_TabList.Count();
    for (int k = 1; k <= count; ++k) {
        QWidget* existing = Selection->getComponent(sheetName(k));
        if (!existing) {
            auto* sheet = new TJTabSheet(tabAOwner, panelClient);
            sheet->setName(sheetName(k));
            // Colours and edges are set only when a sheet is created, so later rebuilds leave its
            // look alone.
            if (variant == QLatin1String("modelPage")) {
                sheet->setColor(color("#F7F7F7"));
                sheet->setLineVisibleLeft(true);
                sheet->setLineVisibleRight(true);
            } else {
                sheet->setColor(platform::clWhite);
            }
            sheet->setCaption(QString());
            sheet->setAlign(TAlign::alClient);
            sheet->installEventFilter(this);
            existing = sheet;
        }
        // Every sheet is hidden first, so at most the selected one is visible afterwards.
        existing->setVisible(false);
    }
    // A negative index shows no sheet. An index past the end of a shortened list may still find an
    // old sheet here, which the call below then frees, leaving none visible.
    if (m_ItemIndex >= 0)
        if (QWidget* sheet = Selection->getComponent(sheetName(m_ItemIndex + 1)))
            sheet->setVisible(true);
    freeSheetsFrom(Name(), count + 1);
}

void TJTabControl::wireButton(TTabButton* button)
{
    // The button's own click handling stays out: presses go to tabButtonMouseDown.
    button->installEventFilter(this);
    // Qt delivers a press to the child under the pointer and a filter sees only the object it is
    // installed on, so the caption and the picture need their own.
    button->labels->installEventFilter(this);
    button->image->installEventFilter(this);
}

// ---- presses ----

namespace tabpress {

// A right press does not end here: after the menu call it goes through the same Shift and Ctrl
// tests as any other button.
void barMouseDown(QWidget* container, QMouseEvent* event)
{
    canvasservices::endCellEditing();
    if (event->button() == Qt::RightButton) {
        containermouse::exclusiveSelect(container);
        canvasservices::openPopupMenuPageEdit(kSheetPopupKind);
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        containermouse::addToSelection(container);
        return;
    }
    if (!(event->modifiers() & Qt::ControlModifier))
        Selection->selectComponent(container);
    focusCanvas();
}

// The band starts in the pressed control's own coordinates. With Ctrl held, barMouseDown then
// leaves the selection unchanged, so the container is not reselected under the band.
void bodyMouseDown(QWidget* container, QWidget* pressed, QMouseEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        canvasservices::endCellEditing();
        containermouse::startBand(container, pressed, event->position().toPoint());
    }
    barMouseDown(container, event);
}

// Returns a tab index only for a left press without Shift; -1 tells the caller to leave the
// current tab open. Unlike on the bar, a right press stops after the menu.
int buttonMouseDown(QWidget* container, QObject* pressed, QMouseEvent* event)
{
    canvasservices::endCellEditing();
    if (event->button() == Qt::RightButton) {
        containermouse::exclusiveSelect(container);
        canvasservices::openPopupMenuPageEdit(kSheetPopupKind);
        return -1;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        containermouse::addToSelection(container);
        return -1;
    }
    if (event->button() != Qt::LeftButton)
        return -1;
    const QStringList& selected = Selection->selectedNames;
    // A container that is already the sole selection is not selected again.
    if (!(selected.size() == 1 && selected.first() == container->objectName()))
        Selection->selectComponent(container);
    // A pressed caption or picture stands for its button.
    const QObject* button = qobject_cast<TTabButton*>(pressed) ? pressed : pressed->parent();
    int i = -1;
    // A name whose field holds no number, or a negative one, opens no tab.
    if (!TFormFunction::strToInt(TFormFunction::nthField(button->objectName(), QLatin1Char('_'), 4), i) || i < 0)
        return -1;
    return i;
}

void focusCanvasAfterSwitch()
{
    focusCanvas();
}

// Positions are relative to the sheet, so the band is moved and ended in the same control that it
// was started in.
void sheetMouse(QWidget* container, QWidget* sheet, QEvent::Type type, QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (type == QEvent::MouseButtonPress)
        bodyMouseDown(container, sheet, event);
    else if (type == QEvent::MouseMove)
        containermouse::moveBand(sheet, at, event->modifiers());
    else
        silently(false, [&] {
            containermouse::endBand(sheet, at);
            return true;
        });
}

} // namespace tabpress

// Returning true consumes the event, so the watched widget's own mouse handling does not run.
// Other events, double clicks included, go on to the base class.
bool TJTabControl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    // Valid only after the type test above, which lets nothing but mouse events through.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == panelTop) {
        // Moves and releases on the bar are swallowed without effect.
        if (type == QEvent::MouseButtonPress)
            tabpress::barMouseDown(this, mouse);
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (qobject_cast<TJTabSheet*>(widget)) {
        tabpress::sheetMouse(this, widget, type, mouse);
        return true;
    }
    // What remains are the tab buttons with their captions and pictures; only a press can switch
    // tabs.
    if (type == QEvent::MouseButtonPress) {
        const int i = tabpress::buttonMouseDown(this, watched, mouse);
        if (i >= 0) {
            // The index is stored first because both rebuilds read it. buildTabButtons retires the
            // pressed button, so neither it nor its children should be touched after that call.
            m_ItemIndex = i;
            buildSheets();
            buildTabButtons();
            tabpress::focusCanvasAfterSwitch();
        }
    }
    return true;
}

// Handles presses on the control's own surface, so container and pressed control are the same
// here.
void TJTabControl::mousePressEvent(QMouseEvent* event)
{
    tabpress::bodyMouseDown(this, this, event);
}

void TJTabControl::mouseMoveEvent(QMouseEvent* event)
{
    containermouse::moveBand(this, event->position().toPoint(), event->modifiers());
}

void TJTabControl::mouseReleaseEvent(QMouseEvent* event)
{
    silently(false, [&] {
        containermouse::endBand(this, event->position().toPoint());
        return true;
    });
}

// ---- the two variants ----

TJTurns::TJTurns(platform::Owner* owner, QWidget* parent) : TJTabControl(owner, parent)
{
    // The tab type is only stored here; the dots appear with the next rebuild of the buttons.
    variant = QStringLiteral("turns");
    setTabType(QStringLiteral("turns"));
}

TJModelPage::TJModelPage(platform::Owner* owner, QWidget* parent) : TJTabControl(owner, parent)
{
    // buildSheets reads this when it creates a sheet, so it has to be set before the first sheets
    // are made.
    variant = QStringLiteral("modelPage");
    // Replaces the filling alignment from the base constructor by a strip of fixed height at the
    // top.
    panelClient->setAlign(TAlign::alTop);
    panelClient->setHeight(44);
    panelClient->setColor(color("#F7F7F7"));
    panelClient->setLineVisible(true);
    setTabType(QStringLiteral("bottom"));
    SendToBack();
}
