/*
 * Lays out the open page by handing it to the routine of the project's JS framework, and supplies
 * the steps such passes share: inner sizes of containers, label sizes, table scaling, hot area
 * positions and edge lines. Work on the entries runs inside a PassScope; scopes nest, the
 * outermost brings the one PageIndex up to date, and index() answers only while a scope is alive.
 * Entries hold the stored geometry and controls the live one, so routines that move or resize a
 * control from here often have to write the entry too.
 */
#include "layout/mainLayout.h"
#include "components/UnitComposite.h"
#include "components/UnitDialogBase.h"
#include "components/UnitGroupBox.h"
#include "components/UnitJTabControl.h"
#include "components/UnitPanelBase.h"
#include "components/UnitTable.h"
#include "components/UnitTexts.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "layout/layoutPass.h"
#include "layout/layoutSupport.h"
#include "layout/mainLayoutBootstrap.h"
#include "layout/mainLayoutMui.h"
#include "platform/canvasextent.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"

using namespace layout;
using platform::TControl;
using platform::XmlNode;

TFormLayout* FormLayout = nullptr;

TFormLayout::TFormLayout(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormLayout"));
}

// Scopes nest: only the outermost refreshes the index, so a routine called from a running pass
// works on the same index as its caller.
PassScope::PassScope(TFormLayout* f) : form(f)
{
    beginValueCache();
    // The index of the pass before serves again when the page's entries are as it found them.
    if (form->m_depth == 0) {
        if (form->m_index)
            form->m_index->refresh(OpenPage->pageDocument());
        else
            form->m_index = new PageIndex(OpenPage->pageDocument());
    }
    // Raised only once the index stands, since index() takes a depth above zero as proof that
    // there is one to use.
    ++form->m_depth;
}

PassScope::~PassScope()
{
    // The index itself stays allocated for the next outermost scope to refresh; the form's
    // destructor deletes it.
    --form->m_depth;
    endValueCache();
}

// For a pass that added or removed entries itself, as a nested scope never refreshes. Positions
// and node references taken from the index before this call may no longer fit afterwards.
void PassScope::reindex()
{
    if (form->m_index)
        form->m_index->refresh(OpenPage->pageDocument());
}

TFormLayout::~TFormLayout()
{
    delete m_index;
}

PageIndex& TFormLayout::index()
{
    // An index kept from an earlier pass may no longer match the page, so having one is not
    // enough: a scope must be open as well.
    if (!m_index || m_depth == 0)
        throw platform::EAccessError(QStringLiteral("No layout pass is running"));
    return *m_index;
}

// ---- entry ----

void TFormLayout::relayoutPage()
{
    guarded(226, [&] {
        if (!OpenPage->XMLDocumentPage)
            return;
        // Held across all steps below, which makes the scopes they open nested ones sharing this
        // index and value cache.
        PassScope pass(this);
        pinViewportToOrigin();
        // At most one branch runs. With no framework matched, the page still gets its viewport
        // pinned, its edge lines lifted and its component list refreshed.
        if (OpenProject->isJsFrame(QStringLiteral("Ext4.1")))
            layoutExt();
        else if (OpenProject->isJsFrame(QStringLiteral("Jquery")))
            layoutJquery();
        else if (OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI")))
            FormMainLayoutMui->layoutMui();
        else if (OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
            FormMainLayoutBootstrap->layoutBootstrap();
        bringEdgeLinesToFront();
        OpenPage->RefreshComponentList();
    });
}

void TFormLayout::pinViewportToOrigin()
{
    guarded(230, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        bool moved = false;
        for (int i = 0; i < ix.count(); ++i) {
            XmlNode e = ix.at(i);
            const QString type = ix.type(i);
            if (type != QLatin1String("TJViewport") && !kindsIsFrameSet(type))
                continue;
            TControl* c = controlOrNull(val(e, "name"));
            if (!c)
                continue; // left off the canvas by the loader, which logged why
            // Each axis is handled alone: a control at left 12, top 0 has only its left written.
            // Entry and control are set together so that they keep agreeing.
            bool pinned = false;
            if (c->Left() != 0) {
                setVal(e, QStringLiteral("left"), QStringLiteral("0"));
                c->setLeft(0);
                pinned = true;
            }
            if (c->Top() != 0) {
                setVal(e, QStringLiteral("top"), QStringLiteral("0"));
                c->setTop(0);
                pinned = true;
            }
            if (pinned)
                followOverlays(c->Name(), c);
            moved = moved || pinned;
        }
        // Done once after the loop, and only when something moved, so a page already at the origin
        // keeps its selection untouched.
        if (moved)
            refreshSelection(false);
    });
}

bool TFormLayout::hasChildren(const QString& container)
{
    PassScope pass(this);
    // Children of a container's parts count too: for "Tabs", an entry whose `pareant` is "Tabs_1"
    // is enough.
    return !index().members(container).isEmpty();
}

namespace {

// The part whose size counts as a container's inside, or the container itself.
QWidget* innerPart(TControl* c, const QString& cls, bool& tabSheetOfOtherKind, bool& ownHeight)
{
    // The casts here are unchecked and rely on `cls` being the class name of `c` itself.
    if (cls == QLatin1String("TJExtPanel") || cls == QLatin1String("TJDialog") || cls == QLatin1String("TJExtForm"))
        return static_cast<TDialogBase*>(c)->panel;
    if (cls == QLatin1String("TJGroupBox"))
        return static_cast<TJGroupBox*>(c)->panel;
    if (cls == QLatin1String("TJLinkAarrow")) {
        // Width is then taken from the inner part, but height from the control itself.
        ownHeight = true;
        return static_cast<TJLinkAarrow*>(c)->panel;
    }
    if (cls == QLatin1String("TJTabSheet")) {
        QWidget* parent = c->parentWidget();
        QWidget* tabs = parent ? parent->parentWidget() : nullptr;
        const QString tabsClass = platform::classNameOf(tabs);
        if (tabsClass != QLatin1String("TJTabControl") && tabsClass != QLatin1String("TJTurns"))
            tabSheetOfOtherKind = true;
        return parent;
    }
    if (cls == QLatin1String("TJAccordionSheet")) {
        ownHeight = true;
        return c->parentWidget();
    }
    return c;
}

int innerSizeOf(const QString& container, TControl* c, const QString& cls, bool width)
{
    bool otherKind = false, ownHeight = false;
    QWidget* part = innerPart(c, cls, otherKind, ownHeight);
    // Tested before the null check, so a sheet outside the two known tab kinds measures 0 instead
    // of raising.
    if (otherKind)
        return 0;
    if (!part)
        throw platform::EAccessError(QStringLiteral("%1 has no inner part").arg(container));
    if (width)
        return part->width();
    if (ownHeight)
        return c->Height();
    if (cls == QLatin1String("TJTabSheet")) {
        auto* tabs = static_cast<TJTabControl*>(part->parentWidget());
        // A sheet's height is worked out from the whole tab control less its top strip: 300 with a
        // strip of 30 gives 270. Without a strip nothing is taken off.
        return tabs->height() - (tabs->panelTop ? tabs->panelTop->height() : 0);
    }
    return part->height();
}

int pageSize(bool width)
{
    // Only an integer text counts: "1024" gives 1024, while an empty or missing element or "100%"
    // falls back to the screen's work area.
    if (const auto v = layout::intVal(OpenPage->pageDocument().documentElement(), width ? "pageWidth" : "pageHeight"))
        return *v;
    const QRect area = TProgram::workArea();
    return width ? area.width() : area.height();
}

int innerSize(const QString& container, bool width)
{
    // Answered from the page before any control is looked up, because the look-up raises for a
    // name without a live control.
    if (container == QLatin1String("jFormRoot"))
        return pageSize(width);
    TControl* c = control(container);
    return innerSizeOf(container, c, c->className(), width);
}

// The fallback for the inner sizes; it gives 0 instead of raising when the control does not exist.
int ownSize(const QString& container, bool width)
{
    TControl* c = controlOrNull(container);
    return c ? (width ? c->Width() : c->Height()) : 0;
}

} // namespace

int TFormLayout::getInnerWidth(const QString& container)
{
    // The outer size is worked out before the guarded call, ready as the result should the inner
    // size raise.
    return guarded(240, ownSize(container, true), [&] { return innerSize(container, true); });
}

int TFormLayout::getInnerHeight(const QString& container)
{
    return guarded(241, ownSize(container, false), [&] { return innerSize(container, false); });
}

// Gives the same results under the same numbers as the two getters, but spares the look-ups by
// name for callers that already hold the control.
int layout::innerExtent(const QString& container, TControl* c, const QString& className, bool width)
{
    const int own = c ? (width ? c->Width() : c->Height()) : 0;
    return guarded(width ? 240 : 241, own, [&] {
        if (container == QLatin1String("jFormRoot"))
            return pageSize(width);
        // Raised inside the guarded call, where the fallback for a null control is 0.
        if (!c)
            throw platform::EAccessError(QStringLiteral("Component %1 not found").arg(container));
        return innerSizeOf(container, c, className, width);
    });
}

// ---- shared routines ----

bool TFormLayout::autosizeLabels()
{
    // Nothing is guarded here: a label with a non-integer width or height, or without a live
    // control, ends the loop with an exception, and labels handled before it keep their new sizes.
    PassScope pass(this);
    PageIndex& ix = index();
    bool changed = false;
    for (int i = 0; i < ix.count(); ++i) {
        XmlNode e = ix.at(i);
        if (ix.type(i) != QLatin1String("TJLabel"))
            continue;
        const int width = needInt(e, "width", QStringLiteral("width"));
        const int height = needInt(e, "height", QStringLiteral("height"));
        auto* label = qobject_cast<TJLabel*>(control(val(e, "name")));
        if (!label)
            throw platform::EAccessError(QStringLiteral("%1 is no label").arg(val(e, "name")));
        const int w = label->autoSizeWidth();
        // A size with a unit counts as no size: the default font size holds.
        const auto size = optInt(e, "fontSize", currentPassNumber());
        // Height follows the font size plus 2: "14" gives 16. A text such as "14px" is logged and
        // the project's default size is used, which must itself be an integer.
        const int h = (size ? *size : needInt(OpenProject->defaultFontSize, QStringLiteral("defaultFontSize"))) + 2;
        if (width != w || height != h) {
            label->setBounds(label->Left(), label->Top(), w, h);
            // Read back from the control, so the entry records what the control really took on
            // rather than what was asked for.
            setVal(e, QStringLiteral("width"), QString::number(label->Width()));
            setVal(e, QStringLiteral("height"), QString::number(label->Height()));
            changed = true;
        }
    }
    return changed;
}

// The caller passes the old size, as it is not read from the control here. Position stays as it
// is, and the entry is not written.
void TFormLayout::resizeTable(const QString& type, TControl* c, int oldWidth, int oldHeight, int newWidth,
                              int newHeight)
{
    if (type != QLatin1String("TJTable") || (newWidth == oldWidth && newHeight == oldHeight))
        return;
    auto* table = qobject_cast<TJTable*>(c);
    if (!table)
        return;
    table->scaleToSize(oldWidth, oldHeight, newWidth, newHeight);
    table->setBounds(table->Left(), table->Top(), newWidth, newHeight);
}

void TFormLayout::placeHotAreas()
{
    PassScope pass(this);
    PageIndex& ix = index();
    for (int i = 0; i < ix.count(); ++i) {
        XmlNode e = ix.at(i);
        const QString type = ix.type(i);
        if (type != QLatin1String("TJHotOval") && type != QLatin1String("TJHotRectangle"))
            continue;
        const int left = needInt(e, "left", QStringLiteral("left"));
        const int top = needInt(e, "top", QStringLiteral("top"));
        const XmlNode image = ix.entry(val(e, "ParentImageName"));
        const int imageLeft = needInt(image, "left", QStringLiteral("image left"));
        const int imageTop = needInt(image, "top", QStringLiteral("image top"));
        TControl* c = control(val(e, "name"));
        // An area's stored position is relative to its image: left 20 in an image at left 100 is
        // placed from 120. The sum is not written back, so running this again does not add the
        // offset twice. It is formed in 64 bits, so two large values cannot overflow before
        // canvasPosition turns them into a coordinate.
        c->setBounds(platform::canvasPosition(qint64(left) + imageLeft), platform::canvasPosition(qint64(top) + imageTop),
                     c->Width(), c->Height());
    }
}

void TFormLayout::bringEdgeLinesToFront()
{
    guarded(343, [&] {
        PassScope pass(this);
        pass.reindex(); // the passes before may have added or removed entries
        PageIndex& ix = index();
        static const QStringList kinds{QStringLiteral("TJPanel"), QStringLiteral("TJContainer"),
                                       QStringLiteral("TJRegion"), QStringLiteral("TJHtmlForm")};
        for (int i = 0; i < ix.count(); ++i) {
            if (!kinds.contains(ix.type(i)))
                continue;
            auto* panel = qobject_cast<TPanelBase*>(ix.control(i));
            // An entry without a live control, or with one that is no TPanelBase, is passed over,
            // so the remaining panels still get their lines lifted.
            if (!panel)
                continue;
            panel->liftEdgeLines();
        }
    });
}
