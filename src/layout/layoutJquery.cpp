// The Jquery pass: border regions, horizontal stacks, floating flows, edge anchors.
#include "components/partcap.h"
#include "layout/layoutBorder.h"
#include "layout/layoutPass.h"
#include "layout/layoutSupport.h"
#include "layout/mainLayout.h"
#include "utilities/guarded.h"

using namespace layout;
using platform::TControl;
using platform::XmlNode;

namespace {

bool isSheetType(const QString& type)
{
    return type == QLatin1String("TJTabControl") || type == QLatin1String("TJAccordion");
}

QList<int> membersOf(PageIndex& ix, const QString& name, bool exactOnly)
{
    return exactOnly ? ix.exact(name) : ix.members(name);
}

// A percentage of a length, rounded half to even.
int percentOf(int length, int percent)
{
    // Dividing by 100.0 keeps the fraction: 50 percent of 333 reaches near() as 166.5, while
    // integer division would turn the same share into 0.
    return near(length * (percent / 100.0));
}

bool applyMember(XmlNode e, TControl* c, int l, int t, int w, int h)
{
    return applyBounds(e, c, QRect(l, t, w, h), val(e, "type"));
}

struct Sized {
    int w, h;
};

// Each axis stands alone: a percentage in the entry replaces that side, otherwise the control's
// present size stays. With W 800, rWidth 25 and no rHeight, the result is 200 wide and as high as
// the control is now.
Sized shareSize(const XmlNode& e, const TControl* c, int W, int H)
{
    Sized s{c->Width(), c->Height()};
    if (const auto v = intOf(val(e, "rWidth")))
        s.w = percentOf(W, *v);
    if (const auto v = intOf(val(e, "rHeight")))
        s.h = percentOf(H, *v);
    return s;
}

// A row-wrapping float: left floats run right from 0, right floats run left from W.
bool floatFlow(PageIndex& ix, const QList<int>& members, const QString& position, int W, int H, bool fromRight)
{
    bool changed = false, first = true;
    // For left floats x is the next free left edge; for right floats it is the left edge of the
    // member placed last. With W 300 and widths 120, 120 and 100, left floats land at 0, 120 and,
    // on a new row, 0; right floats at 180, 60 and, on a new row, 200.
    int x = fromRight ? W : 0, rowTop = 0, nextRowTop = 0;
    for (int i : members) {
        XmlNode e = ix.at(i);
        if (val(e, "containerPosition") != position)
            continue;
        TControl* c = control(val(e, "name"));
        const Sized s = shareSize(e, c, W, H);
        bool newRow = false;
        int left = 0;
        // A member wider than the container gets a row to itself, a right float then starting at a
        // negative left. The x it leaves behind makes the next member wrap as well.
        if (s.w > W) {
            left = fromRight ? W - s.w : 0;
            newRow = !first;
        } else if (fromRight ? s.w > x : x + s.w > W) {
            left = fromRight ? W - s.w : 0;
            newRow = true;
        } else {
            left = fromRight ? x - s.w : x;
        }
        int top = 0;
        // The first float keeps its present top, which anchors the whole flow. The chained
        // assignments move rowTop too, so later members of the row line up.
        if (first)
            top = rowTop = c->Top();
        else if (newRow)
            top = rowTop = nextRowTop;
        else
            top = rowTop;
        changed |= applyMember(e, c, left, top, s.w, s.h);
        x = fromRight ? c->Left() : c->Left() + c->Width();
        nextRowTop = c->Top() + c->Height();
        first = false;
    }
    return changed;
}

} // namespace

// Lays out the root first, then each indexed container by its kind. For one name the position pass
// must precede the fixed pass, which starts from the left and top the flows have just set and
// overrides them only where an anchor asks for it.
void TFormLayout::layoutJquery()
{
    guarded(364, [&] {
        PassScope pass(this);
        PassNumber number(364);
        bool changed = autosizeLabels();
        const QString root = QStringLiteral("jFormRoot");
        changed |= layoutJqueryPosition(root, QString());
        changed |= layoutJqueryFixed(root, QString());
        PageIndex& ix = index();
        static const QStringList blocks{QStringLiteral("TJExtPanel"), QStringLiteral("TJDialog"),
                                        QStringLiteral("TJPanel"), QStringLiteral("TJGroupBox"),
                                        QStringLiteral("TJHtmlForm")};
        for (int i = 0; i < ix.count(); ++i) {
            const XmlNode e = ix.at(i);
            const QString type = val(e, "type"), name = val(e, "name");
            if (!controlOrNull(name))
                continue; // left off the canvas by the loader, which logged why
            if (blocks.contains(type)) {
                changed |= layoutJqueryPosition(name, type);
                changed |= layoutJqueryFixed(name, type);
            } else if (type == QLatin1String("TJContainer") || type == QLatin1String("TJRegion")) {
                const QString layoutName = val(e, "layout");
                if (layoutName == QLatin1String("border")) {
                    changed |= layoutJqueryBorder(name, type, val(e, "bodyPadding"));
                } else if (layoutName == QLatin1String("normal")) {
                    changed |= layoutJqueryPosition(name, type);
                    changed |= layoutJqueryFixed(name, type);
                }
            } else if (isSheetType(type)) {
                const XmlNode list = e.findChild(QStringLiteral("list"));
                const int sheets = list.isNull() ? 0 : list.childCount();
                // The loader refused a list past the cap and built no sheets; it said so once.
                if (!partcap::fits(sheets))
                    continue;
                // Sheets count from 1 and have names of their own: a tab control "tabs" with three
                // list children gives tabs_sheet1 to tabs_sheet3. The owner's type goes along so
                // that membersOf picks the exact lookup.
                for (int n = 1; n <= sheets; ++n) {
                    const QString sheet = name + QStringLiteral("_sheet") + QString::number(n);
                    changed |= layoutJqueryPosition(sheet, type);
                    changed |= layoutJqueryFixed(sheet, type);
                }
            }
        }
        placeHotAreas();
        if (changed)
            refreshSelection(false);
    });
}

// Gathers the TJRegion members with their controls and region values for placeBorderRegions;
// members of other types take no part. Padding that does not read as a number counts as 0.
bool TFormLayout::layoutJqueryBorder(const QString& name, const QString& type, const QString& bodyPadding)
{
    Q_UNUSED(type);
    return guarded(233, false, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        QList<BorderRegion> regions;
        for (int i : ix.members(name)) {
            const XmlNode& e = ix.at(i);
            if (val(e, "type") == QLatin1String("TJRegion"))
                regions.append({e, control(val(e, "name")), val(e, "region")});
        }
        return placeBorderRegions(regions, getInnerWidth(name), getInnerHeight(name),
                                  intOf(bodyPadding).value_or(0), true);
    });
}

// Runs three separate flows: the centred stack, the left floats, then the right floats. Each picks
// its members by containerPosition and starts at the top of its own first member, so one flow does
// not push another down.
bool TFormLayout::layoutJqueryPosition(const QString& name, const QString& type)
{
    return guarded(233, false, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        const int W = getInnerWidth(name), H = getInnerHeight(name);
        bool changed = false;
        // A vertical stack of horizontally centred members.
        bool started = false;
        int stackTop = 0;
        for (int i : membersOf(ix, name, isSheetType(type))) {
            XmlNode e = ix.at(i);
            if (val(e, "containerPosition") != QLatin1String("center_horizontal"))
                continue;
            TControl* c = control(val(e, "name"));
            const Sized s = shareSize(e, c, W, H);
            // The first centred member keeps its top and the rest close up beneath it: with a
            // first top of 10 and heights 30 and 40, the second goes to 40 and a third to 80.
            if (!started) {
                stackTop = c->Top();
                started = true;
            }
            changed |= applyMember(e, c, near((W - s.w) / 2.0), stackTop, s.w, s.h);
            stackTop = c->Top() + c->Height();
        }
        const QList<int> all = ix.members(name);
        changed |= floatFlow(ix, all, QStringLiteral("auto_left"), W, H, false);
        changed |= floatFlow(ix, all, QStringLiteral("auto_right"), W, H, true);
        return changed;
    });
}

// Pins members to the right or bottom edge, or centres them across. Bounds are applied even
// without an anchor, so percentage sizes also take effect for members that no flow picked.
bool TFormLayout::layoutJqueryFixed(const QString& name, const QString& type)
{
    return guarded(233, false, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        const int W = getInnerWidth(name), H = getInnerHeight(name);
        bool changed = false;
        for (int i : membersOf(ix, name, isSheetType(type))) {
            XmlNode e = ix.at(i);
            if (val(e, "type") == QLatin1String("TJContainer") &&
                val(e, "containerPosition") != QLatin1String("fixed"))
                continue;
            TControl* c = control(val(e, "name"));
            const Sized s = shareSize(e, c, W, H);
            const auto right = intOf(val(e, "right"));
            const QString positionH = val(e, "positionH");
            int left = c->Left();
            // A "center" ignores any right value, "right" treats a missing one as 0, and "left"
            // keeps the present left even if right is set. Any other value follows right when
            // there is one: W 600, width 100 and right 20 give 480.
            if (positionH == QLatin1String("center"))
                left = near((W - s.w) / 2.0);
            else if (positionH == QLatin1String("right"))
                left = W - s.w - right.value_or(0);
            else if (positionH != QLatin1String("left") && right)
                left = W - s.w - *right;
            int top = c->Top();
            if (const auto bottom = intOf(val(e, "bottom")))
                top = H - *bottom - s.h;
            changed |= applyMember(e, c, left, top, s.w, s.h);
        }
        return changed;
    });
}
