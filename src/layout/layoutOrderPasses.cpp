// Pinned order, bottom layers, button rows and card footers of the flow frameworks.
#include "faces/openpage.h"
#include "faces/selection.h"
#include "layout/flowPass.h"
#include "layout/layoutPass.h"
#include "layout/layoutSupport.h"
#include "layout/mainLayout.h"
#include "utilities/UnitFunction.h"

using platform::TControl;
using platform::XmlNode;

namespace layout {

namespace {

// Moves the entry at `k` (both lists) so that it ends at position `p`.
bool moveToPosition(platform::XmlDocument& doc, int k, int p)
{
    // A negative k is a name that indexOf did not find, and k == p is an entry already in place;
    // both count as no move.
    if (k < 0 || k == p)
        return false;
    // moveEntryBefore inserts before a position counted while the entry is still in the list, so a
    // move towards the end aims one further. With k = 1 and p = 3 the target is 4: the entries at
    // 2 and 3 slide down and the moved one lands at 3.
    return moveEntryBefore(doc, k, k > p ? p : p + 1);
}

// Callers replay each document move on this copy, because the index is not rebuilt between moves
// and its positions would no longer match the document.
QStringList entryNames(const PageIndex& ix)
{
    QStringList names;
    names.reserve(ix.count());
    for (int i = 0; i < ix.count(); ++i)
        names << val(ix.at(i), "name");
    return names;
}

} // namespace

// Gathers the pinned names in list order first, then moves them, top ones to the front and bottom
// ones to the end. Returns true when at least one entry changed place.
bool orderPinnedComponents()
{
    platform::XmlDocument& doc = OpenPage->pageDocument();
    PassScope pass(FormLayout);
    pass.reindex();
    const PageIndex& ix = FormLayout->index();
    StyleFlags flags;
    QStringList top, bottom;
    // Whether a flag list pins to the top or the bottom, worked out once per list.
    static QHash<QString, qint8> pins;
    static TextMemo<qint8> recentPins;
    // The values are used as bits: a list pinned to both sides gives 1 | 2 = 3.
    enum : qint8 { None, Top, Bottom };
    for (int i = 0; i < ix.count(); ++i) {
        // Must come before facts.pin is read, since flags() resets pin to -1 when it works out the
        // list anew for a pass.
        const QString& f = ix.flags(i, flags);
        PageIndex::Facts& facts = ix.facts(i);
        if (facts.pin < 0) {
            if (const qint8* known = recentPins.find({f})) {
                facts.pin = *known;
            } else {
                auto pin = pins.constFind(f);
                if (pin == pins.constEnd())
                    pin = pins.insert(
                        f, qint8((TFormFunction::getStyleValue(f, QStringLiteral("top")) == QLatin1String("0") ? Top : None) |
                                 (TFormFunction::getStyleValue(f, QStringLiteral("bottom")) == QLatin1String("0") ? Bottom : None)));
                facts.pin = recentPins.keep({f}, *pin);
            }
        }
        // Top is tested first, so an entry with both bits goes to the top only.
        if (facts.pin & Top)
            top << facts.name;
        else if ((facts.pin & Bottom) || (facts.type == QLatin1String("TJNavigation") &&
                                          val(ix.at(i), "tabType") == QLatin1String("bottom")))
            bottom << facts.name;
    }
    if (top.isEmpty() && bottom.isEmpty())
        return false;
    QStringList names = entryNames(ix);
    bool moved = false;
    int p = 0;
    // p advances even without a move, because an entry already in place fills its position too.
    // With A, B, C, D and B, D pinned, B goes to 0 and D to 1, giving B, D, A, C.
    for (const QString& name : top) {
        const int k = static_cast<int>(names.indexOf(name));
        if (moveToPosition(doc, k, p)) {
            names.move(k, p);
            moved = true;
        }
        ++p;
    }
    p = static_cast<int>(names.size()) - 1;
    // Filled from the end backwards, which keeps the bottom entries in their own order. With A, B,
    // C, D and A, C pinned, C goes to 3, then A to 2, giving B, D, A, C.
    for (int j = static_cast<int>(bottom.size()) - 1; j >= 0; --j) {
        const int k = static_cast<int>(names.indexOf(bottom[j]));
        if (moveToPosition(doc, k, p)) {
            names.move(k, p);
            moved = true;
        }
        --p;
    }
    // One write for all moves, and none when the order already held.
    if (moved)
        writePageFile();
    return moved;
}

void orderBottomLayers()
{
    platform::XmlDocument& doc = OpenPage->pageDocument();
    PassScope pass(FormLayout);
    pass.reindex();
    const PageIndex& ix = FormLayout->index();
    QStringList layers;
    for (int i = 0; i < ix.count(); ++i) {
        const XmlNode& e = ix.at(i);
        if (ix.type(i) == QLatin1String("TJAbsolutediv") && val(e, "layer") == QLatin1String("bottom"))
            layers << val(e, "name");
    }
    if (layers.isEmpty())
        return;
    QStringList names = entryNames(ix);
    // Layers that already open the lists in their order stay as they are.
    if (names.mid(0, layers.size()) == layers)
        return;
    bool moved = false;
    // Each layer goes to position 0, so the last is moved first. A, X, B, Y with layers X, Y
    // becomes Y, A, X, B and then X, Y, A, B.
    for (int j = static_cast<int>(layers.size()) - 1; j >= 0; --j) {
        const int k = static_cast<int>(names.indexOf(layers[j]));
        if (moveToPosition(doc, k, 0)) {
            names.move(k, 0);
            moved = true;
        }
    }
    if (moved)
        writePageFile();
}

// Measures the rows of each box completely, then shifts their members. Changed lefts go into the
// document, but the file is not written here.
bool centerButtonRows()
{
    PageIndex& ix = FormLayout->index();
    bool moved = false;
    for (int i = 0; i < ix.count(); ++i) {
        const XmlNode& box = ix.at(i);
        if (ix.type(i) != QLatin1String("TJPanel") || val(box, "style") != QStringLiteral("按钮容器"))
            continue;
        const int boxWidth = needInt(box, "width", QStringLiteral("width"));
        struct Row {
            int top, minLeft, maxRight;
        };
        QList<Row> rows;
        QList<int> members;
        for (int m : ix.exact(val(box, "name"))) {
            const QString a = val(ix.at(m), "alignment");
            if (a == QLatin1String("left") || a == QLatin1String("right"))
                continue;
            members << m;
            const int t = needInt(val(ix.at(m), "top"), QStringLiteral("top"));
            const int l = needInt(val(ix.at(m), "left"), QStringLiteral("left"));
            const int r = l + needInt(val(ix.at(m), "width"), QStringLiteral("width"));
            // Members share a row only when their tops are equal to the pixel.
            auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.top == t; });
            if (it == rows.end())
                rows.append({t, l, r});
            else {
                it->minLeft = std::min(it->minLeft, l);
                it->maxRight = std::max(it->maxRight, r);
            }
        }
        for (int m : members) {
            XmlNode e = ix.at(m);
            const int t = needInt(e, "top", QStringLiteral("top"));
            int l = needInt(e, "left", QStringLiteral("left"));
            const int w = needInt(e, "width", QStringLiteral("width"));
            const int h = needInt(e, "height", QStringLiteral("height"));
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.top == t; });
            // One shift serves the whole row, taken from the extent measured before any left was
            // written. In a box 400 wide, members at 5 and 95, each 80 wide, span 170, so the
            // shift is 110 and they land at 115 and 205, leaving 115 on both sides.
            const int shift = near((boxWidth - (row->maxRight - row->minLeft) - 10) / 2.0);
            if (shift != 0) {
                l += shift;
                setVal(e, QStringLiteral("left"), QString::number(l));
            }
            TControl* c = control(val(e, "name"));
            // Compared even when the shift is 0, so a control that differs from its entry is still
            // brought into line.
            if (c->Left() != l || c->Top() != t || c->Width() != w || c->Height() != h) {
                c->setBounds(l, t, w, h);
                followOverlays(c->Name(), c);
                moved = true;
            }
        }
    }
    return moved;
}

CardFooterAnswer layoutCardFooter(const QString& name)
{
    PageIndex& ix = FormLayout->index();
    QList<int> members;
    int S = 0;
    for (int m : ix.exact(name)) {
        if (val(ix.at(m), "type") == QLatin1String("TJAbsolutediv"))
            continue;
        members << m;
        S += needInt(val(ix.at(m), "width"), QStringLiteral("width"));
    }
    const int n = static_cast<int>(members.size());
    // A height of -1 tells the caller that there was nothing to lay out.
    if (n == 0)
        return {false, -1};
    const int F = needInt(Selection->getComponentValue(name, QStringLiteral("width")), QStringLiteral("width"));
    // The width left after 5 at each edge is shared among the n - 1 gaps; a single member has
    // none, which would divide by zero. With F = 320 and three members of 90, the gap is 20 and
    // they start at 5, 115 and 225.
    const int gap = n == 1 ? 5 : near(double(F - S - 10) / (n - 1));
    CardFooterAnswer answer;
    int x = 5, prevX = 0, prevW = 0, tallest = 0;
    for (int j = 0; j < n; ++j) {
        XmlNode e = ix.at(members[j]);
        const int w = needInt(e, "width", QStringLiteral("width"));
        const int h = needInt(e, "height", QStringLiteral("height"));
        // Tested before the last-member case, so a single member sits at the left edge. The last
        // one is placed from the right edge, where its gap absorbs any rounding.
        if (j == 0)
            x = 5;
        else if (j == n - 1)
            x = F - w - 5;
        else
            x = prevX + prevW + gap;
        answer.moved |= applyBounds(e, control(val(e, "name")), QRect(x, 5, w, h));
        prevX = x;
        prevW = w;
        tallest = std::max(tallest, h);
    }
    // Members start at top 5, so this is the lower edge of the tallest one: 30 high gives 35.
    answer.height = tallest + 5;
    return answer;
}

} // namespace layout
