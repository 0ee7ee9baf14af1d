// Ext4.1 container layouts, tool bars, inline frames and accordion opening.
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/selection.h"
#include "layout/layoutBorder.h"
#include "layout/layoutPass.h"
#include "layout/layoutSupport.h"
#include "layout/mainLayout.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <cstdlib>

using namespace layout;
using platform::TControl;
using platform::XmlNode;

namespace {

constexpr int kCollapsedHeight = 27; // title bar of a collapsed accordion panel
constexpr int kFieldGap = 5;         // below each form field in vbox and anchor

// One child to place: its entry, its type as already read, and its control. The entry and the
// control travel together because applyBounds needs both.
struct Child {
    XmlNode e;
    QString type;
    TControl* c;
};

// The children an Ext container places: Ext-capable kinds on the container (or, for a
// tab sheet, exactly on that sheet).
QList<Child> extChildren(PageIndex& ix, const QString& name, const QString& type)
{
    // A sheet's name is matched exactly, while other containers take whatever members() returns
    // for the name. Callers that lay out a sheet must therefore pass "TJTabControl" as the type
    // together with the name of the sheet, not of the tab control.
    const QList<int> idx = type == QLatin1String("TJTabControl") ? ix.exact(name) : ix.members(name);
    QList<Child> out;
    for (int i : idx) {
        const XmlNode& e = ix.at(i);
        const QString t = val(e, "type");
        if (kindsIsExtLayout(t))
            out.append({e, t, control(val(e, "name"))});
    }
    return out;
}

// Text that is empty or no number counts as 0. The box layouts read their spacing through this as
// well.
int paddingOf(const QString& text)
{
    return intOf(text).value_or(0);
}

bool apply(const Child& ch, int l, int t, int w, int h)
{
    return applyBounds(ch.e, ch.c, QRect(l, t, w, h));
}

// The open child of an accordion: the only selected one when it is a child, else
// the last stored taller than a title bar, else the first.
int openChild(const QList<Child>& children)
{
    // Three steps of rising priority write the same variable. Stored heights of 27, 200 and 180
    // give index 2, unless the single selected name belongs to another child. The result is 0 for
    // an empty list too, so a caller must not index with it unchecked.
    int open = 0;
    for (int i = 0; i < children.size(); ++i)
        if (needInt(val(children[i].e, "height"), QStringLiteral("height")) > kCollapsedHeight)
            open = i;
    if (Selection->selectedNames.size() == 1)
        for (int i = 0; i < children.size(); ++i)
            if (val(children[i].e, "name") == Selection->selectedNames.first())
                open = i;
    return open;
}

// Stacks the panels from the top padding down. The closed ones get a title bar each and the open
// one gets the rest: with H 400, p 5 and three panels that is 400 - 10 - 2 * 27 = 336. An empty
// list places nothing and returns false.
bool accordionPlace(const QList<Child>& children, int p, int W, int H)
{
    const int n = static_cast<int>(children.size());
    const int open = openChild(children);
    bool changed = false;
    int y = p;
    for (int i = 0; i < n; ++i) {
        const int h = i == open ? H - 2 * p - (n - 1) * kCollapsedHeight : kCollapsedHeight;
        changed |= apply(children[i], p, y, W - 2 * p, h);
        // The next panel starts at the bottom edge read back from the control after it was placed,
        // not at a sum of the requested heights.
        y = children[i].c->Top() + children[i].c->Height();
    }
    return changed;
}

// ---- box layouts: vbox and hbox are one routine over a main and a cross axis ----

enum class Cross { Start, Center, Stretch, StretchMax, Zero };

// Names the entry attributes for one direction, so that boxPlace never has to know whether it is
// filling a column or a row. The main axis is the one along which children follow each other.
struct BoxAxis {
    bool vertical;          // main axis runs down
    const char* mainFlex;   // flex weight on the main axis
    const char* crossShare; // percentage on the cross axis
    const char* mainStored;
    const char* crossStored;
    bool fieldGaps;         // form fields keep a gap below them
    QHash<QString, Cross> aligns;
};

// Column form: rHeight is a weight shared out down the container, while rWidth is a percentage of
// its width.
const BoxAxis& vboxAxis()
{
    static const BoxAxis a{true, "rHeight", "rWidth", "height", "width", true,
                           {{QStringLiteral("left"), Cross::Start},
                            {QStringLiteral("center"), Cross::Center},
                            {QStringLiteral("stretch"), Cross::Stretch},
                            {QStringLiteral("stretchmax"), Cross::StretchMax}}};
    return a;
}

// Row form, with the roles of rWidth and rHeight swapped. Its alignment words are "top" and
// "middle" where the column has "left" and "center", so a word of the other axis is not found here
// and ends as Cross::Zero.
const BoxAxis& hboxAxis()
{
    static const BoxAxis a{false, "rWidth", "rHeight", "width", "height", false,
                           {{QStringLiteral("top"), Cross::Start},
                            {QStringLiteral("middle"), Cross::Center},
                            {QStringLiteral("stretch"), Cross::Stretch},
                            {QStringLiteral("stretchmax"), Cross::StretchMax}}};
    return a;
}

// Works in two passes. The first only adds up: F the flex weights, X the main length that is
// already spoken for, M the largest stored cross size. The second places the children one after
// another, and it needs the finished sums, so the loops can't be merged.
bool boxPlace(const BoxAxis& ax, const QList<Child>& children, int W, int H, int p, int s, const QString& pack,
              const QString& align)
{
    const int mainLen = ax.vertical ? H : W, crossLen = ax.vertical ? W : H;
    const int n = static_cast<int>(children.size());
    int F = 0, X = 0, M = 12;
    bool flex = false;
    for (const Child& ch : children) {
        const int gap = ax.fieldGaps && TFormLayout::isFormFieldType(ch.type) ? kFieldGap : 0;
        const QString r = val(ch.e, ax.mainFlex);
        if (const auto v = intOf(r)) {
            flex = true;
            F += *v;
            // A flexible child takes up no fixed length of its own, but the gap below a form field
            // still has to be kept out of the space that is shared.
            X += gap;
        } else if (r.isEmpty()) {
            X += needInt(val(ch.e, ax.mainStored), QString::fromLatin1(ax.mainStored)) + gap;
        }
        // A child sized by percentage across the axis has no say in the common "stretchmax" size.
        // M starts at 12, so that size never falls below 12.
        if (val(ch.e, ax.crossShare).isEmpty())
            M = std::max(M, needInt(val(ch.e, ax.crossStored), QString::fromLatin1(ax.crossStored)));
    }
    // Keeps the division by F further down defined when no child has a weight or the weights add
    // up to 0.
    if (F == 0)
        F = 100;
    // What the flexible children share. With a length of 300, padding 5, spacing 10, one fixed
    // child of 60 and weights 1 and 2, it is 300 - 10 - 20 - 60 = 210, which splits into 70 and
    // 140.
    const int free = mainLen - 2 * p - (n - 1) * s - X;
    const Cross cross = ax.aligns.value(align, Cross::Zero);
    bool changed = false;
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        const Child& ch = children[i];
        // Only the first child's position depends on the packing; later ones follow on from the
        // child before. Flexible children fill the length, so with them the packing is ignored.
        // Any word other than "start" or "center", an empty one included, packs towards the end.
        if (i > 0)
            pos += s;
        else if (flex || pack == QLatin1String("start"))
            pos = p;
        else if (pack == QLatin1String("center"))
            pos = near(free / 2.0) + p;
        else
            pos = mainLen - p - (n - 1) * s - X;
        const int curMain = ax.vertical ? ch.c->Height() : ch.c->Width();
        const int curCross = ax.vertical ? ch.c->Width() : ch.c->Height();
        // The current size is the starting point. A percentage replaces it, and the two stretch
        // alignments below replace both.
        int crossSize = curCross;
        if (const auto v = intOf(val(ch.e, ax.crossShare)))
            crossSize = near(*v / 100.0 * (crossLen - 2 * p));
        int crossPos = 0;
        switch (cross) {
        case Cross::Start: crossPos = p; break;
        // Centres within the padded area and then adds the padding back: width 200, padding 5 and
        // a child of 50 give 140 / 2 + 5 = 75.
        case Cross::Center: crossPos = near((crossLen - 2 * p - crossSize) / 2.0) + p; break;
        case Cross::Stretch: crossPos = p; crossSize = crossLen - 2 * p; break;
        case Cross::StretchMax: crossPos = p; crossSize = M; break;
        // An unknown alignment word puts the child at 0, without padding, and leaves its cross
        // size alone.
        case Cross::Zero: break;
        }
        int mainSize = curMain;
        if (const auto v = intOf(val(ch.e, ax.mainFlex)))
            mainSize = near(double(*v) / F * free);
        changed |= ax.vertical ? apply(ch, crossPos, pos, crossSize, mainSize)
                               : apply(ch, pos, crossPos, mainSize, crossSize);
        // Read back from the control once it is placed, so the next child follows the real edge.
        // The spacing is added at the top of the next round, which leaves none after the last
        // child.
        pos = ax.vertical ? ch.c->Top() + ch.c->Height() : ch.c->Left() + ch.c->Width();
        if (ax.fieldGaps && TFormLayout::isFormFieldType(ch.type))
            pos += kFieldGap;
    }
    return changed;
}

QList<BorderRegion> borderRegions(const QList<Child>& children)
{
    QList<BorderRegion> out;
    for (const Child& ch : children)
        out.append({ch.e, ch.c, val(ch.e, "region")});
    return out;
}

} // namespace

// Decides which children get the gap of kFieldGap in the vertical box and anchor layouts. A group
// box is on this list and is also a container type for layoutExt, so it gets the gap as a child
// and lays out its own children as well.
bool TFormLayout::isFormFieldType(const QString& className)
{
    static const QStringList kinds{QStringLiteral("TJEdit"),          QStringLiteral("TJMemo"),
                                   QStringLiteral("TJRadioButton"),   QStringLiteral("TJCheckBox"),
                                   QStringLiteral("TJComboBox"),      QStringLiteral("TJDateTimePicker"),
                                   QStringLiteral("TJUpDownEdit"),    QStringLiteral("TJGroupBox")};
    return kinds.contains(className);
}

// Only the first child is fitted to the padded area; further children are left where they are.
bool TFormLayout::layoutExtFit(const QString& name, const QString& type, const QString& bodyPadding)
{
    return guarded(232, false, [&] {
        PassScope pass(this);
        const QList<Child> children = extChildren(index(), name, type);
        if (children.isEmpty())
            return false;
        const int p = paddingOf(bodyPadding);
        int w = getInnerWidth(name) - 2 * p, h = getInnerHeight(name) - 2 * p;
        // A container smaller than its padding would give a size of zero or less: a width of 8
        // with padding 5 leaves -2, and the child then gets 5.
        if (w < 1)
            w = 5;
        if (h < 1)
            h = 5;
        return apply(children.first(), p, p, w, h);
    });
}

bool TFormLayout::layoutExtAccordion(const QString& name, const QString& type, const QString& bodyPadding)
{
    return guarded(234, false, [&] {
        PassScope pass(this);
        return accordionPlace(extChildren(index(), name, type), paddingOf(bodyPadding), getInnerWidth(name),
                              getInnerHeight(name));
    });
}

// Stacks the children down the container at the left padding. Unlike the vertical box, percentages
// are taken of the whole padded area, not of what the other children leave, and there is no
// spacing or packing.
bool TFormLayout::layoutExtAnchor(const QString& name, const QString& type, const QString& bodyPadding)
{
    return guarded(237, false, [&] {
        PassScope pass(this);
        const int p = paddingOf(bodyPadding);
        const int W = getInnerWidth(name), H = getInnerHeight(name);
        bool changed = false;
        int y = p;
        for (const Child& ch : extChildren(index(), name, type)) {
            const bool field = isFormFieldType(ch.type);
            int w = ch.c->Width(), h = ch.c->Height();
            if (const auto v = intOf(val(ch.e, "rWidth")))
                w = near(*v / 100.0 * (W - 2 * p));
            // The field gap comes out of the child's own share, so field and gap together make up
            // the percentage: H 210, padding 5 and 50 percent give 95 plus a gap of 5. A field
            // that keeps its current height has the gap added below it instead.
            if (const auto v = intOf(val(ch.e, "rHeight")))
                h = near(*v / 100.0 * (H - 2 * p)) - (field ? kFieldGap : 0);
            changed |= apply(ch, p, y, w, h);
            y = ch.c->Top() + ch.c->Height() + (field ? kFieldGap : 0);
        }
        return changed;
    });
}

// The parameter alignHbox carries the cross alignment for both box directions, so here it holds
// the horizontal words such as "left".
bool TFormLayout::layoutExtVbox(const QString& name, const QString& type, const QString& bodyPadding,
                                const QString& spacing, const QString& pack, const QString& alignHbox)
{
    return guarded(235, false, [&] {
        PassScope pass(this);
        return boxPlace(vboxAxis(), extChildren(index(), name, type), getInnerWidth(name), getInnerHeight(name),
                        paddingOf(bodyPadding), paddingOf(spacing), pack, alignHbox);
    });
}

bool TFormLayout::layoutExtHbox(const QString& name, const QString& type, const QString& bodyPadding,
                                const QString& spacing, const QString& pack, const QString& alignHbox)
{
    return guarded(236, false, [&] {
        PassScope pass(this);
        return boxPlace(hboxAxis(), extChildren(index(), name, type), getInnerWidth(name), getInnerHeight(name),
                        paddingOf(bodyPadding), paddingOf(spacing), pack, alignHbox);
    });
}

// The false at the end makes placeBorderRegions pass an empty type to applyBounds for each region.
bool TFormLayout::layoutExtBorder(const QString& name, const QString& type, const QString& bodyPadding)
{
    return guarded(233, false, [&] {
        PassScope pass(this);
        return placeBorderRegions(borderRegions(extChildren(index(), name, type)), getInnerWidth(name),
                                  getInnerHeight(name), paddingOf(bodyPadding), false);
    });
}

namespace {

// The six layouts by the name the container's `layout` (or a sheet's field 2) holds.
using BoxFn = bool (TFormLayout::*)(const QString&, const QString&, const QString&, const QString&, const QString&,
                                    const QString&);
using PlainFn = bool (TFormLayout::*)(const QString&, const QString&, const QString&);
// Exactly one of the two pointers must be set. runExtLayout tests only the plain one and otherwise
// calls through the box one, so a row with neither would call a null member pointer.
struct ExtLayoutRow {
    PlainFn plain = nullptr;
    BoxFn box = nullptr;
};

const QHash<QString, ExtLayoutRow>& extLayouts()
{
    static const QHash<QString, ExtLayoutRow> t{
        {QStringLiteral("fit"), {&TFormLayout::layoutExtFit, nullptr}},
        {QStringLiteral("accordion"), {&TFormLayout::layoutExtAccordion, nullptr}},
        {QStringLiteral("border"), {&TFormLayout::layoutExtBorder, nullptr}},
        {QStringLiteral("anchor"), {&TFormLayout::layoutExtAnchor, nullptr}},
        {QStringLiteral("vbox"), {nullptr, &TFormLayout::layoutExtVbox}},
        {QStringLiteral("hbox"), {nullptr, &TFormLayout::layoutExtHbox}},
    };
    return t;
}

// A layout name that is not in the table moves nothing and reports no change. Spacing, packing and
// alignment are dropped for the plain layouts, which have no use for them.
bool runExtLayout(TFormLayout* f, const QString& layout, const QString& name, const QString& type,
                  const QString& padding, const QString& spacing, const QString& pack, const QString& align)
{
    const auto it = extLayouts().constFind(layout);
    if (it == extLayouts().constEnd())
        return false;
    return it->plain ? (f->*(it->plain))(name, type, padding) : (f->*(it->box))(name, type, padding, spacing, pack, align);
}

bool isExtContainerType(const QString& type)
{
    static const QStringList kinds{QStringLiteral("TJExtPanel"), QStringLiteral("TJDialog"),
                                   QStringLiteral("TJExtForm"), QStringLiteral("TJGroupBox"),
                                   QStringLiteral("TJViewport")};
    return kinds.contains(type);
}

QString field(const QString& row, int n)
{
    return TFormFunction::nthField(row, QLatin1Char('|'), n);
}

} // namespace

// Goes through the page's entries in index order and lays out the children of each container.
// Sizes are read from the live controls, so a container whose entry comes after that of its parent
// is already resized when its own turn comes.
void TFormLayout::layoutExt()
{
    guarded(231, [&] {
        PassScope pass(this);
        PassNumber number(231);
        // Each result is joined with |=, which still runs the call on its right when something has
        // changed before; a short-circuiting || would skip the remaining containers.
        bool changed = autosizeLabels();
        PageIndex& ix = index();
        for (int i = 0; i < ix.count(); ++i) {
            XmlNode e = ix.at(i);
            const QString type = val(e, "type"), name = val(e, "name");
            if (isExtContainerType(type)) {
                // A viewport has its padding fixed at 0, whatever its entry holds.
                // openAccordionPanel applies the same rule, and the two must agree or opening a
                // panel would shift it.
                const QString padding = type == QLatin1String("TJViewport") ? QStringLiteral("0") : val(e, "bodyPadding");
                changed |= runExtLayout(this, val(e, "layout"), name, type, padding, val(e, "spacing"), val(e, "pack"),
                                        val(e, "alignHbox"));
            } else if (type == QLatin1String("TJToolbar")) {
                changed |= layoutToolbar(name, val(e, "toolbarType"));
            } else if (type == QLatin1String("TJTabControl")) {
                const XmlNode list = e.findChild(QStringLiteral("list"));
                const QList<XmlNode> tabs = list.isNull() ? QList<XmlNode>() : list.children();
                // Every sheet is a container of its own, with its settings packed in its row:
                // field 2 the layout, 3 the padding, 4 the spacing, 5 the packing, 6 the
                // alignment. Sheet names count from 1, so the second row of "Tabs" belongs to
                // "Tabs_sheet2".
                for (int n = 0; n < tabs.size(); ++n) {
                    const QString row = tabs[n].text();
                    changed |= runExtLayout(this, field(row, 2), name + QStringLiteral("_sheet") + QString::number(n + 1),
                                            QStringLiteral("TJTabControl"), field(row, 3), field(row, 4),
                                            field(row, 5), field(row, 6));
                }
            } else if (type == QLatin1String("TJIframe")) {
                changed |= layoutIframe(name, val(e, "pareant"));
            }
        }
        // Done on every pass, while the selection is refreshed only when some bounds have changed.
        placeHotAreas();
        if (changed)
            refreshSelection(true);
    });
}

// ---- tool bars and inline frames ----

bool TFormLayout::layoutToolbar(const QString& name, const QString& toolbarType)
{
    return guarded(239, false, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        const bool horizontal = toolbarType == QLatin1String("horizontal");
        if (!horizontal && toolbarType != QLatin1String("vertical"))
            return false;
        const int W = getInnerWidth(name), H = getInnerHeight(name);
        bool changed = false;
        int at = 4;
        for (int i : ix.exact(name)) {
            XmlNode e = ix.at(i);
            TControl* c = control(val(e, "name"));
            if (horizontal) {
                changed |= applyBounds(e, c, QRect(at, 4, c->Width(), H - 8));
                at = c->Left() + c->Width() + 2;
            } else {
                changed |= applyBounds(e, c, QRect(4, at, W - 6, c->Height()));
                at = c->Top() + c->Height() + 2;
            }
        }
        return changed;
    });
}

// Sizes a frame by percentages of its reference container and leaves its position as it is. No
// padding is taken off here, so 100 percent means the full inner size.
bool TFormLayout::layoutIframe(const QString& name, const QString& pareant)
{
    return guarded(233, false, [&] {
        PassScope pass(this);
        QString reference = pareant;
        // Sheets of tab controls and accordions are measured themselves. For any other parent but
        // the root, baseComponentName turns the parent's name into the one to measure.
        if (pareant != QLatin1String("jFormRoot")) {
            const QString cls = control(pareant)->className();
            if (cls != QLatin1String("TJTabSheet") && cls != QLatin1String("TJAccordionSheet"))
                reference = TSelection::baseComponentName(pareant);
        }
        XmlNode e = index().entry(name);
        if (e.isNull())
            return false;
        TControl* c = control(name);
        int w = c->Width(), h = c->Height();
        if (const auto v = intOf(val(e, "rHeight")))
            h = near(getInnerHeight(reference) * *v / 100.0);
        if (const auto v = intOf(val(e, "rWidth")))
            w = near(getInnerWidth(reference) * *v / 100.0);
        return applyBounds(e, c, QRect(c->Left(), c->Top(), w, h));
    });
}

// ---- accordion opening ----

void TFormLayout::openAccordionPanel(const QString& name)
{
    guarded(238, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        const QString P = val(ix.entry(name), "pareant");
        // The container: the first entry that is P or whose name and "_" begin P.
        int first = ix.indexOf(P);
        // Tries each part of P that ends before an underscore, as component names may contain
        // underscores themselves: "a_b_sheet2" tries "a" and "a_b" besides the whole name. The
        // lowest index wins, not the longest match.
        for (qsizetype at = P.indexOf(QLatin1Char('_')); at > 0; at = P.indexOf(QLatin1Char('_'), at + 1)) {
            const int k = ix.indexOf(P.left(at));
            if (k >= 0 && (first < 0 || k < first))
                first = k;
        }
        if (first < 0)
            return;
        const XmlNode owner = ix.at(first);
        const QString ownerType = val(owner, "type"), ownerName = val(owner, "name");
        QString container, type, padding;
        if (ownerType == QLatin1String("TJTabControl")) {
            const QString prefix = ownerName + QStringLiteral("_sheet");
            // The number after the prefix picks the row: for "Tabs_sheet2" it is 2 and the row is
            // tabs[1]. The range check below guards that index.
            const int n = needInt(P.startsWith(prefix) ? P.mid(prefix.size()) : QString(), QStringLiteral("sheet"));
            const XmlNode list = owner.findChild(QStringLiteral("list"));
            const QList<XmlNode> tabs = list.isNull() ? QList<XmlNode>() : list.children();
            if (n < 1 || n > tabs.size())
                return;
            if (field(tabs[n - 1].text(), 2) != QLatin1String("accordion"))
                return;
            container = P;
            type = QStringLiteral("TJTabControl");
            padding = field(tabs[n - 1].text(), 3);
        } else if (val(owner, "layout") == QLatin1String("accordion")) {
            container = ownerName;
            type = ownerType;
            padding = ownerType == QLatin1String("TJViewport") ? QStringLiteral("0") : val(owner, "bodyPadding");
        } else {
            return;
        }
        const bool changed = accordionPlace(extChildren(ix, container, type), paddingOf(padding),
                                            getInnerWidth(container), getInnerHeight(container));
        if (changed)
            refreshSelection(true);
    });
}

// Reacts only to a panel or form standing at exactly the title bar height, so selecting one that
// is already open changes nothing. The cast yields null for a null widget or one that is no
// TControl. The accordion is resized first, so the page layout that follows works with the new
// panel sizes.
void TFormLayout::openOnSelect(QWidget* component)
{
    auto* c = qobject_cast<TControl*>(component);
    if (!c || !OpenPage->XMLDocumentPage || !OpenProject->isJsFrame(QStringLiteral("Ext4.1")))
        return;
    const QString cls = c->className();
    if ((cls != QLatin1String("TJExtPanel") && cls != QLatin1String("TJExtForm")) || c->Height() != kCollapsedHeight)
        return;
    openAccordionPanel(c->Name());
    relayoutPage();
}
