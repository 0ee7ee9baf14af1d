// The container pass shared by the Bootstrap and MUI layouts. The MUI layout is the
// Bootstrap one with the differences held in its FlowVariant.
#include "layout/flowPass.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/partcap.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "layout/flowState.h"
#include "layout/flowVariant.h"
#include "layout/layoutPass.h"
#include "layout/layoutSupport.h"
#include "layout/mainLayout.h"
#include "layout/mainLayoutBootstrap.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include <QPointer>

using platform::TControl;
using platform::XmlNode;

namespace layout {

// Only the eleven exact texts "1/12" to "11/12" match, so "6/12" gives 0.5, while a text with a
// stray space or other denominator falls through to the full width.
double gridFraction(const QString& text)
{
    for (int k = 1; k <= 11; ++k)
        if (text == QStringLiteral("%1/12").arg(k))
            return k / 12.0;
    return 1.0;
}

// The bands run from widest to narrowest and the first whose lower bound is reached wins: a width
// of 1000 misses 1200 but reaches 992, so it gets the 970 container width. The INT_MIN row catches
// everything below 768. A new band must be inserted in this descending order.
const Band& bandOf(int pageWidth)
{
    static const Band bands[] = {
        {1200, "gridWidthPcBig", "offsetPcBig", 1170},
        {992, "gridWidthPc", "offsetPc", 970},
        {768, "gridWidthPad", "offsetPad", 750},
        {INT_MIN, "gridWidthPhone", "offsetPhone", 0},
    };
    for (const Band& b : bands)
        if (pageWidth >= b.from)
            return b;
    return bands[3];
}

namespace {

// A bottom-anchored child waiting for the end of the pass. It holds no y, because that depends on
// the final content height.
struct StackItem {
    QString name;
    int x, width, height;
};

// Lays out one container and serves for a single run: flow, result and stack start empty and fill
// up child by child. Each nested part gets an object of its own, so its rows and margins never mix
// with those of the container around it.
class ContainerPass {
public:
    ContainerPass(PassContext& ctx, const QString& container) : ctx(ctx), container(container) {}
    LayoutResult run();

private:
    void layoutChild(int index);
    int nestedPasses(ChildWork& w);
    int listRows(ChildWork& w);
    int listTableCells(ChildWork& w);
    LayoutResult nested(const QString& part);
    // The container's control, looked up once while it lives.
    TControl* own();
    void takeInnerSize();

    PassContext& ctx;
    QString container;
    QPointer<TControl> ownControl;
    QString ownClass;
    // Guarded, so that a parent destroyed during the pass reads as null and its cached class name
    // is not reused for a new widget at the same address.
    QPointer<QWidget> lastParent;
    QString lastParentClass;
    int M = 0, W = 0, H = 0;
    FlowState flow;
    LayoutResult result;
    QList<StackItem> stack;
    // Heights of the waiting children plus 5 for each, reserved below the flowed content.
    int stackHeight = 0;
    Carried carried;
};

// The guarded pointer turns null when the control is destroyed, and the next call then looks it up
// again by name. The class name is refreshed in the same step, so the two stay a pair. A container
// without a control is looked up on each call.
TControl* ContainerPass::own()
{
    if (!ownControl) {
        ownControl = controlOrNull(container);
        ownClass = ownControl ? ownControl->className() : QString();
    }
    return ownControl;
}

// Runs before the first child and again after each applied one, so that the next child is measured
// against the container as it then stands.
void ContainerPass::takeInnerSize()
{
    TControl* c = own();
    W = innerExtent(container, c, ownClass, true);
    H = innerExtent(container, c, ownClass, false);
}

// Runs a complete pass over the part before returning, so layout goes depth first. A change
// anywhere below reaches the outer result, and the part's answer is kept in carried for the rules
// that run afterwards.
LayoutResult ContainerPass::nested(const QString& part)
{
    const LayoutResult r = ContainerPass(ctx, part).run();
    result.changed |= r.changed;
    carried.lastNested = r;
    return r;
}

// Stacks the rows from y 1 with a separator line between neighbours and returns one past the last
// bottom. Two untitled rows with contents of 0 and 60 and a 1-pixel line: the first stands at 1
// with height 43, the line at 44, the second at 45 with height 65, and the answer is 111.
int ContainerPass::listRows(ChildWork& w)
{
    auto* list = qobject_cast<TJList*>(w.c);
    if (!list)
        throw platform::EAccessError(QStringLiteral("%1 is no list").arg(w.name));
    list->layoutRows();
    const int rows = needInt(w.e, "rowCount", QStringLiteral("rowCount"));
    // A count the loader refused built no rows: the stored table stays as it is.
    if (!partcap::fits(rows))
        return 2;
    const XmlNode table = w.e.findChild(QStringLiteral("table"));
    int X = 1;
    for (int i = 1; i <= rows; ++i) {
        // A row without a table entry counts as titled, and its content is then looked for in the
        // "_panel" part instead of the cell itself.
        const bool untitled = !table.isNull() && i - 1 < table.childCount() &&
                              table.childAt(i - 1).attribute(QStringLiteral("rowTitle")) == QLatin1String("noTitle");
        const QString rowName = w.name + QStringLiteral("_cell_") + QString::number(i);
        const int R = nested(untitled ? rowName : rowName + QStringLiteral("_panel")).contentHeight;
        TControl* row = control(rowName);
        const int h = R < 1 ? (untitled ? 43 : 86) : R + (untitled ? 5 : 48);
        row->setBounds(row->Left(), X, row->Width(), h);
        if (i < rows) {
            TControl* line = control(w.name + QStringLiteral("_LineH_") + QString::number(i));
            // Positions are read back from the controls after setBounds, so the next row follows
            // the geometry they really took.
            line->setBounds(line->Left(), row->Top() + row->Height(), line->Width(), line->Height());
            X = line->Top() + line->Height();
        } else {
            X = row->Top() + row->Height();
        }
    }
    list->writeTableXml();
    return X + 1;
}

// Each row takes two steps, because its height is known only after the nested passes of all its
// cells. Contents of 20 and 60 ask for 25 and 65, so both cells become 65 high and share one top.
int ContainerPass::listTableCells(ChildWork& w)
{
    auto* grid = qobject_cast<TJListTable*>(w.c);
    if (!grid)
        throw platform::EAccessError(QStringLiteral("%1 is no grid list").arg(w.name));
    grid->layoutCells();
    const int rows = needInt(w.e, "rowCount", QStringLiteral("rowCount"));
    const int cols = needInt(w.e, "colCount", QStringLiteral("colCount"));
    if (!partcap::fits(rows, cols))
        return 2;
    int X = 1;
    for (int r = 1; r <= rows; ++r) {
        int rowHeight = 0;
        QList<TControl*> cells;
        for (int c = 1; c <= cols; ++c) {
            const QString cell = w.name + QStringLiteral("_cell_%1_%2").arg(r).arg(c);
            const int R = nested(cell).contentHeight;
            if (R > 0)
                rowHeight = std::max(rowHeight, R + 5);
            else if (rowHeight == 0)
                rowHeight = 43;
            cells.append(control(cell));
        }
        for (TControl* cell : cells)
            cell->setBounds(cell->Left(), X, cell->Width(), rowHeight);
        // With no columns there is no cell to measure, and the position stays where it was.
        const int bottom = cells.isEmpty() ? X : cells.last()->Top() + cells.last()->Height();
        if (r < rows) {
            TControl* line = control(w.name + QStringLiteral("_LineH_") + QString::number(r));
            line->setBounds(line->Left(), bottom, line->Width(), line->Height());
            X = line->Top() + line->Height();
        } else {
            X = bottom;
        }
    }
    grid->writeTableXml();
    return X + 1;
}

// Returns the child's content height, or 0 for a kind without a nested rule. The heights of body,
// title and footer also stay in w, which goes on to the flag and kind rules, so this must run
// before them.
int ContainerPass::nestedPasses(ChildWork& w)
{
    // Only the rule pointer is kept, not the KindTraits reference, since the recursion below looks
    // up other kinds and may replace that entry.
    const NestedRule* rule = kindTraits(ctx.variant, w.type).nested;
    if (!rule)
        return 0;
    auto part = [&](const char* suffix) { return nested(w.name + QLatin1String(suffix)).contentHeight; };
    switch (rule->kind) {
    case NestedKind::Self:
        return std::max(0, nested(w.name).contentHeight);
    case NestedKind::TitledBody: {
        w.B = part("_panel");
        w.T = part("_title");
        w.F = part("_footer");
        const int sum = w.B + w.T + w.F;
        return sum == 0 ? 1 : sum;
    }
    case NestedKind::Infobox: {
        w.B = part("_panel");
        w.F = part("_footer");
        // Vertical parts stand one above the other and add up; otherwise they stand side by side
        // and the tallest counts.
        if (val(w.e, "toolbarType") == QLatin1String("vertical")) {
            const int sum = w.B + w.F;
            return sum == 0 ? 1 : sum;
        }
        return std::max(w.B, w.F);
    }
    case NestedKind::Media: {
        w.B = part("_panel");
        w.T = part("_title");
        w.F = part("_footer");
        return std::max({w.B, w.T, w.F});
    }
    case NestedKind::Wrapper: {
        w.B = std::max(part("_panel"), part("_left"));
        w.T = std::max(part("_title"), part("_logo"));
        w.F = part("_footer");
        const int sum = w.B + w.T + w.F;
        return sum == 0 ? 1 : sum;
    }
    case NestedKind::Sheets: {
        const XmlNode list = w.e.findChild(QStringLiteral("list"));
        const int n = list.isNull() ? 0 : list.childCount();
        // Past the cap the loader built no sheets.
        if (!partcap::fits(n))
            return 0;
        // Every sheet is laid out, and the tallest one sets the height for all.
        int most = 0;
        for (int k = 1; k <= n; ++k)
            most = std::max(most, nested(w.name + QStringLiteral("_sheet") + QString::number(k)).contentHeight);
        return most;
    }
    case NestedKind::ListRows:
        return listRows(w);
    case NestedKind::ListCells:
        return listTableCells(w);
    case NestedKind::TableCells: {
        const int rows = needInt(w.e, "rowCount", QStringLiteral("rowCount"));
        const int cols = needInt(w.e, "colCount", QStringLiteral("colCount"));
        if (!partcap::fits(rows, cols))
            return 0;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const QString cell = w.name + QStringLiteral("_cell_%1_%2").arg(r).arg(c);
                // Cells without a control are skipped. The passes run only to arrange the cells'
                // contents; their heights are not used, and the answer is 0.
                if (controlOrNull(cell))
                    nested(cell);
            }
        return 0;
    }
    }
    return 0;
}

// Takes one child through the numbered steps. Nothing reaches its control between the width preset
// and step 15: until then the rules work on the numbers in w, which starts from the bounds in the
// document.
void ContainerPass::layoutChild(int index)
{
    PageIndex& ix = ctx.index();
    ChildWork w;
    w.e = ix.at(index);
    {
        const PageIndex::Facts& f = ix.facts(index);
        w.name = f.name;
        w.type = f.type;
    }
    // 1. Width preset, so that the child's own children see it.
    if (kindTraits(ctx.variant, w.type).preset)
        result.changed |= presetFlowWidth(ctx.variant, w.name, M);
    // 2. What the document and the control say.
    w.c = ix.control(index);
    if (!w.c)
        throw platform::EAccessError(QStringLiteral("Component %1 not found").arg(w.name));
    // Siblings mostly share their parent widget: its class name is taken once for them.
    if (QWidget* parent = w.c->parentWidget(); parent != lastParent || !lastParent) {
        lastParent = parent;
        lastParentClass = platform::classNameOf(parent);
    }
    w.parentClass = lastParentClass;
    const Bounds doc = needBounds(w.e);
    w.docLeft = doc.left;
    w.docTop = doc.top;
    w.docWidth = doc.width;
    w.docHeight = doc.height;
    w.width = w.docWidth;
    w.height = w.docHeight;
    {
        const PageIndex::Flow& f = ix.flowFacts(index);
        w.flow.alignment = f.alignment;
        w.flow.lableAlign = f.lableAlign;
    }
    w.flow.type = w.type;
    if (ctx.variant.bands) {
        const Band& band = bandOf(ctx.pageWidth);
        ix.bandTexts(index, band.grid, band.offset, w.gridText, w.offsetText);
    }
    w.M = M;
    w.W = W;
    w.H = H;
    // 3. Out of the flow altogether.
    w.flags = ix.flags(index, ctx.flags);
    // Such a child keeps its bounds and leaves no trace in the flow: the next child is placed as
    // if it were not there, and it adds nothing to the content size.
    if (w.flags == QLatin1String("noalign") || w.type == QLatin1String("TJHotOval") ||
        w.type == QLatin1String("TJHotRectangle"))
        return;
    // 4. Candidate position.
    w.x = flow.candidateX();
    w.y = flow.candidateY();
    // 5. Nested passes.
    w.P = nestedPasses(w);
    // 6. and 7. Flags, then kind rules.
    applyFlags(ctx, w, carried);
    applyKindRules(ctx, w, carried);
    // 8. Hidden labels take a row of their own.
    if (ix.flowFacts(index).hideLabels == QLatin1String("1")) {
        // The wrap flag makes place choose the row itself, so the x and y set here last only for
        // an absolute child.
        w.x = M;
        w.y = flow.rowBottom != 0 ? flow.rowBottom + 5 : M;
        w.width = W - 2 * M;
        w.flow.wrap = true;
    }
    if (ctx.variant.alignCenter && w.flow.alignment == QLatin1String("center"))
        w.flow.aligncenter = true;
    // 9. Flow placement.
    if (!w.flow.absolute) {
        // The height is not copied back below, because place never changes it.
        w.flow.x = w.x;
        w.flow.y = w.y;
        w.flow.width = w.width;
        w.flow.height = w.height;
        place(flow, w.flow);
        w.x = w.flow.x;
        w.y = w.flow.y;
        w.width = w.flow.width;
    }
    // 10. and 11. Label re-wrap, variant rules after it, minimum height.
    rewrapLabel(ctx, w, carried);
    afterRewrap(ctx, w, flow);
    minimumHeight(ctx, w);
    // 12. and 13. Default containers and the grid.
    if (ctx.variant.bands) {
        const Band& band = bandOf(ctx.pageWidth);
        if (w.type == QLatin1String("TJContainer")) {
            // On a 1300-pixel page the band gives 1170 and x becomes 65. The 768 test keeps out
            // the lowest band, whose container width of 0 stands for the full width.
            if (val(w.e, "containerType") == QLatin1String("default") && ctx.pageWidth >= 768) {
                w.width = band.containerWidth;
                w.x = near((ctx.pageWidth - w.width) / 2.0);
            } else {
                w.width = W;
                w.x = 0;
            }
        }
        // Each column includes one margin. With W 605 and M 5, "6/12" gives 300 - 5 = 295, so two
        // halves stand at 5 and 305 and end at 600, one margin short of the edge.
        if (!w.gridText.isEmpty())
            w.width = near(gridFraction(w.gridText) * (W - M)) - M;
        if (!w.offsetText.isEmpty())
            w.x += near(gridFraction(w.offsetText) * (W - M));
    }
    // 14. Clamps.
    if (w.x < 0)
        w.x = 0;
    if (w.y < 0)
        w.y = 0;
    // Narrow grids can end up here: "1/12" with W 50 and M 5 gives 4 - 5 = -1, which becomes 50.
    if (w.width < 1)
        w.width = 50;
    if (w.height < 1)
        w.height = 50;
    // 15. Bottom-anchored children wait for the stack; the others are applied.
    if (w.bottomAnchored) {
        // The child is not recorded in the flow, so later children are placed without regard to
        // it; run gives it its position.
        stack.append({w.name, w.x, w.width, w.height});
        stackHeight += w.height + 5;
        return;
    }
    // Comparing with the document first keeps a settled page unchanged, so it reports no change
    // and needs no refresh. The old size must be read before setBounds, as resizeTable needs both.
    if (w.x != w.docLeft || w.y != w.docTop || w.width != w.docWidth || w.height != w.docHeight) {
        const int oldW = w.c->Width(), oldH = w.c->Height();
        w.c->setBounds(w.x, w.y, w.width, w.height);
        TFormLayout::resizeTable(w.type, w.c, oldW, oldH, w.width, w.height);
        writeBounds(w.e, w.c);
        followOverlays(w.name, w.c, ix.facts(index).moveOverlay);
        result.changed = true;
    }
    // 16. Refresh, content size, flow record.
    kindRefresh(ctx, w, carried);
    if (!w.flow.absolute) {
        result.contentHeight = std::max(result.contentHeight, w.y + w.height);
        result.contentWidth = std::max(result.contentWidth, w.x + w.width);
    }
    takeInnerSize();
    flow.W = W;
    w.flow.x = w.x;
    w.flow.y = w.y;
    w.flow.width = w.width;
    w.flow.height = w.height;
    // The flow gets the planned bounds in w.flow and the control's actual ones separately; row
    // edges follow the actual ones.
    record(flow, w.flow, w.c->Left(), w.c->Top(), w.c->Width(), w.c->Height());
}

// Lays out the members in index order, then the bottom-anchored stack, then a card footer. The
// inner size must be taken before the flow starts, since the flow copies the width.
LayoutResult ContainerPass::run()
{
    PageIndex& ix = ctx.index();
    const bool root = container == QLatin1String("jFormRoot");
    M = root ? 0 : 5;
    takeInnerSize();
    flow = FlowState::start(M, W);
    for (int i : ix.members(container))
        layoutChild(i);
    if (!stack.isEmpty()) {
        // The stack is filled from the bottom up, last child lowest. Content of 100 with waiting
        // heights 30 and 20 gives a base of 100 + 60 = 160, so the last goes to 140 and the first
        // to 110. In the root a taller inner height wins: with H 500 they go to 480 and 450.
        int base = root ? std::max(H, result.contentHeight + stackHeight) : result.contentHeight + stackHeight;
        result.contentHeight = base;
        for (int k = static_cast<int>(stack.size()) - 1; k >= 0; --k) {
            const StackItem& s = stack[k];
            XmlNode e = ix.entry(s.name);
            TControl* c = control(s.name);
            const int y = base - s.height;
            if (s.x != needInt(e, "left", QStringLiteral("left")) || y != needInt(e, "top", QStringLiteral("top")) ||
                s.width != needInt(e, "width", QStringLiteral("width")) ||
                s.height != needInt(e, "height", QStringLiteral("height"))) {
                c->setBounds(s.x, y, s.width, s.height);
                writeBounds(e, c);
                followOverlays(s.name, c);
                result.changed = true;
            }
            base = y;
        }
    }
    const XmlNode own = ix.entry(container);
    if (val(own, "type") == QLatin1String("TJPanel") && val(own, "style") == QStringLiteral("卡片页脚")) {
        const CardFooterAnswer footer = layoutCardFooter(container);
        // The default height of -1, like 0, leaves the height found by the flow.
        if (footer.height > 0)
            result.contentHeight = footer.height;
        result.changed |= footer.moved;
    }
    return result;
}

} // namespace

PageIndex& PassContext::index()
{
    return *indexPtr;
}

// The scope is declared before the context, so it outlives both the context and the whole
// recursive pass.
LayoutResult layoutFlowChildren(const FlowVariant& variant, const QString& container)
{
    PassScope pass(FormLayout);
    PassContext ctx(variant, FormLayout);
    return ContainerPass(ctx, container).run();
}

// Sets the width before the child's own children are laid out and returns whether it changed. The
// rules run from general to specific and the last match wins, so rWidth overrides all others: 50
// with a base of 590 gives 295.
bool presetFlowWidth(const FlowVariant& variant, const QString& name, int margin)
{
    PassScope pass(FormLayout);
    PassContext ctx(variant, FormLayout);
    TControl* c = control(name);
    QWidget* parent = c->parentWidget();
    // A direct child of the form measures against the root's full inner width; any other loses a
    // margin on both sides.
    const int base = platform::classNameOf(parent) == QLatin1String("TForm")
                         ? FormLayout->getInnerWidth(QStringLiteral("jFormRoot"))
                         : FormLayout->getInnerWidth(parent ? parent->objectName() : QString()) - 2 * margin;
    XmlNode e = ctx.index().entry(name);
    if (e.isNull())
        return false;
    const QString type = val(e, "type");
    const int docWidth = needInt(e, "width", QStringLiteral("width"));
    int value = base;
    if (variant.bands) {
        const Band& band = bandOf(ctx.pageWidth);
        const QString grid = val(e, band.grid);
        if (!grid.isEmpty())
            value = near(gridFraction(grid) * (base - margin)) - margin;
        if (type == QLatin1String("TJContainer"))
            value = val(e, "containerType") != QLatin1String("default") || ctx.pageWidth < 768 ? base
                                                                                                  : band.containerWidth;
        if ((type == QLatin1String("TJToolbar") || type == QLatin1String("TJButtonGroup")) &&
            val(e, "toolbarType") == QLatin1String("vertical"))
            value = 100;
    }
    if (type == QLatin1String("TJAbsolutediv") || type == QLatin1String("TJPopPanel"))
        value = docWidth;
    if (variant.bands && type == QLatin1String("TJPanel"))
        if (const auto pw = optInt(e, "panelWidth", currentPassNumber()))
            value = *pw;
    if (const auto r = optInt(e, "rWidth", currentPassNumber()))
        value = near(*r * base / 100.0);
    if (value == docWidth)
        return false;
    c->setBounds(c->Left(), c->Top(), value, c->Height());
    // The document gets the width the control really took, not the one asked for.
    setVal(e, QStringLiteral("width"), QString::number(c->Width()));
    for (const QString& overlay : {QStringLiteral("mo_") + name, name + QStringLiteral("_MoMulti")})
        if (auto* o = controlOrNull(overlay))
            o->setBounds(o->Left(), o->Top(), value, o->Height());
    return true;
}

// The order matters: pinning comes first and the index is rebuilt after it, so that the flow sees
// the new order. Button rows and hot areas follow once the children stand in their final places.
void runFlowPage(const FlowVariant& variant)
{
    PassScope pass(FormLayout);
    PassNumber number(226);
    const int pageWidth =
        needInt(val(OpenPage->pageDocument().documentElement(), "pageWidth"), QStringLiteral("pageWidth"));
    if (FormMainLayoutBootstrap)
        FormMainLayoutBootstrap->pageWidth = pageWidth;
    const bool pinned = orderPinnedComponents();
    pass.reindex();
    const LayoutResult r = layoutFlowChildren(variant, QStringLiteral("jFormRoot"));
    const bool rows = centerButtonRows();
    FormLayout->placeHotAreas();
    orderBottomLayers();
    pass.reindex();
    Selection->bringOverlaysToFront();
    // Both answers were stored beforehand, so the short-circuit here skips no work, only the
    // refresh.
    if (pinned || rows || r.changed)
        refreshSelection(false);
}

} // namespace layout
