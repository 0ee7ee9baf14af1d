// Reading order of siblings: a moved component's place among the page's entries
// follows its position on the canvas.
#include "components/UnitContainers.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/selection.h"
#include "layout/layoutPass.h"
#include "layout/layoutSupport.h"
#include "layout/mainLayout.h"
#include "platform/errors.h"
#include "utilities/guarded.h"

using namespace layout;
using platform::TControl;
using platform::XmlNode;

namespace {

// Moves the selected component's entry (both lists) before index t; the page file is
// written and checked only when the order really changed.
void moveSelectedTo(PageIndex& ix, const QString& name, int t)
{
    const int from = ix.indexOf(name);
    if (from < 0)
        return;
    // Both from and t are places in the order before the move; callers pass ix.count() for the
    // end. The rebuild brings the index in line with the reordered document, so places read
    // earlier no longer hold.
    if (moveEntryBefore(OpenPage->pageDocument(), from, t)) {
        writePageFile();
        ix.rebuild(OpenPage->pageDocument());
    }
}

QString parentNameOf(const TControl* c)
{
    const QWidget* parent = c->parentWidget();
    if (!parent || platform::classNameOf(parent) == QLatin1String("TForm"))
        return QStringLiteral("jFormRoot");
    return parent->objectName();
}

struct Listed {
    QString name;
    int index, left, top;
};

// Siblings in reading order: each goes before the first listed one at or below its top
// that lies right of it.
QList<Listed> readingOrder(PageIndex& ix, const QString& container, StyleFlags& flags)
{
    QList<Listed> list;
    for (int i : ix.exact(container)) {
        const XmlNode& e = ix.at(i);
        const QString f = flags.of(val(e, "type"), val(e, "style"));
        if (hasFlag(f, QStringLiteral("absolute")) || hasFlag(f, QStringLiteral("noalign")))
            continue;
        const Listed item{val(e, "name"), i, needInt(e, "left", QStringLiteral("left")),
                          needInt(e, "top", QStringLiteral("top"))};
        int at = static_cast<int>(list.size());
        // With A at left 10 and B at left 100, both at top 20, an item at left 50 and the same top
        // passes A and goes in before B. Without a match it goes to the end.
        for (int k = 0; k < list.size(); ++k)
            if (list[k].top >= item.top && list[k].left > item.left) {
                at = k;
                break;
            }
        list.insert(at, item);
    }
    return list;
}

// The decision rows of the flow frameworks, by the two alignments.
enum class Verdict { None, Before, After };
// One sibling measured against the point x, y. off lies 5 above the sibling's top, or at 0 when
// that top is not positive, so a point slightly higher still counts as in its band.
struct FlowCase {
    int off, centre, left, width, top, height;
    int x, y;
    bool wholeRowLabel;
    bool lastInRow;
};

// For a sibling at left 100, top 50, width 80 and height 20, off is 45 and centre 140: the point
// 120, 60 gives Before, 150, 60 gives After, and 200, 60 gives None, which leaves the decision to
// the next sibling. At or above off, x does not matter.
Verdict decideNotRight(const FlowCase& s)
{
    const bool band = s.off <= s.y && s.y <= s.top + s.height;
    if (s.off >= s.y)
        return Verdict::Before;
    if (band && s.x <= s.centre)
        return Verdict::Before;
    if (band && s.centre < s.x && s.x < s.left + s.width)
        return Verdict::After;
    return Verdict::None;
}

// Swaps the verdicts of decideNotRight, since right floats fill from the right edge and a place
// further left comes later in the page. The zone right of the centre also reaches 5 past the
// sibling's edge.
Verdict decideRightAmongRight(const FlowCase& s)
{
    const bool band = s.off <= s.y && s.y <= s.top + s.height;
    if (s.off >= s.y)
        return Verdict::After;
    if (band && s.x <= s.centre)
        return Verdict::After;
    if (band && s.centre < s.x && s.x < s.left + s.width + 5)
        return Verdict::Before;
    return Verdict::None;
}

// Works like decideNotRight except beside a whole-row label, which the moving component must
// precede. Past the label's right edge this holds only if no later sibling shares the row;
// otherwise that sibling gets to decide.
Verdict decideRightAmongOthers(const FlowCase& s)
{
    const bool band = s.off <= s.y && s.y <= s.top + s.height;
    if (s.off >= s.y)
        return Verdict::Before;
    if (band && s.x <= s.centre)
        return Verdict::Before;
    if (band && s.centre < s.x && s.x < s.left + s.width)
        return s.wholeRowLabel ? Verdict::Before : Verdict::After;
    if (s.wholeRowLabel && band && s.x > s.centre && s.lastInRow)
        return Verdict::Before;
    return Verdict::None;
}

using Decide = Verdict (*)(const FlowCase&);
// Row = the moving side is right-aligned, column = the sibling is.
constexpr Decide kFlowRows[2][2] = {{decideNotRight, decideNotRight}, {decideRightAmongOthers, decideRightAmongRight}};

// Walks the reading-order list with a point; the entry index the point goes to, or -1.
int flowTarget(PageIndex& ix, const QList<Listed>& list, const QString& skip, bool movingRight, int x, int y,
               StyleFlags& flags)
{
    // Holds the top of every listed sibling, the skipped one too, so that k means the same place
    // in both lists.
    QList<int> tops;
    for (const Listed& l : list)
        tops.append(l.top);
    for (int k = 0; k < list.size(); ++k) {
        if (!skip.isEmpty() && list[k].name == skip)
            continue;
        const XmlNode& e = ix.at(list[k].index);
        FlowCase s{};
        s.left = needInt(e, "left", QStringLiteral("left"));
        s.top = needInt(e, "top", QStringLiteral("top"));
        s.width = needInt(e, "width", QStringLiteral("width"));
        s.height = needInt(e, "height", QStringLiteral("height"));
        s.off = s.top > 0 ? s.top - 5 : 0;
        s.centre = near(s.left + s.width / 2.0);
        s.x = x;
        s.y = y;
        const QString f = flags.of(val(e, "type"), val(e, "style"));
        s.wholeRowLabel = val(e, "type") == QLatin1String("TJLabel") && hasFlag(f, QStringLiteral("wholerow")) &&
                          val(e, "alignment") == QLatin1String("no");
        s.lastInRow = TFormLayout::isLastInRow(s.top, k, tops);
        const bool siblingRight = val(e, "alignment") == QLatin1String("right");
        const Verdict v = kFlowRows[movingRight ? 1 : 0][siblingRight ? 1 : 0](s);
        // The first verdict other than None ends the walk. The result counts all the page's
        // entries, so After is the place right behind this sibling's own entry.
        if (v == Verdict::Before)
            return list[k].index;
        if (v == Verdict::After)
            return list[k].index + 1;
    }
    return -1;
}

} // namespace

// Tops must be equal to count as one row: for 20, 20, 60 the first is not last in its row, while
// the second and third are.
bool TFormLayout::isLastInRow(int top, int k, const QList<int>& tops)
{
    for (int i = k + 1; i < tops.size(); ++i)
        if (tops[i] == top)
            return false;
    return true;
}

// Picks the reordering by the project's framework and leaves the order alone for others. Exactly
// one name must be selected, because the methods called here move only the first.
void TFormLayout::reorderByPosition()
{
    guarded(227, [&] {
        if (Selection->selectedNames.size() != 1 || !OpenPage->XMLDocumentPage)
            return;
        PassScope pass(this);
        if (OpenProject->isJsFrame(QStringLiteral("Ext4.1")))
            reorderExt();
        else if (OpenProject->isJsFrame(QStringLiteral("Jquery")))
            reorderJquery();
        else if (OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap")))
            reorderFlow();
    });
}

// Turns the parent's layout into one axis, then puts the entry before the first sibling whose
// recorded top or left is at or past the control's present one. With siblings at 0, 40 and 80, a
// control at 50 takes the place of the last.
void TFormLayout::reorderExt()
{
    guarded(228, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        const QString name = Selection->selectedNames.value(0);
        const XmlNode E = ix.entry(name);
        if (E.isNull())
            return;
        const QString pareant = val(E, "pareant");
        const QString region = kindsIsExtComponent(val(E, "type")) ? val(E, "region") : QString();
        if (pareant == QLatin1String("jFormRoot"))
            return;
        // The parent entry: the last whose name is the pareant or, with "_", begins it.
        XmlNode parent;
        // A pareant of "tabs_sheet2" finds an entry "tabs" through "tabs_", while "tab" does not
        // match.
        for (int i = ix.count() - 1; i >= 0 && parent.isNull(); --i) {
            const QString n = val(ix.at(i), "name");
            if (n == pareant || pareant.startsWith(n + QLatin1Char('_')))
                parent = ix.at(i);
        }
        const QString parentLayout = val(parent, "layout"), parentType = val(parent, "type");
        guarded(229, [&] {
            if (parentLayout == QLatin1String("absolute") || parentLayout == QLatin1String("fit"))
                return;
            TControl* c = control(name);
            bool vertical = true;
            // The toolbar's own type sets the axis, and a widget parent that is no TJToolbar means
            // horizontal. A layout named below still overrides this.
            if (parentType == QLatin1String("TJToolbar"))
            {
                auto* bar = qobject_cast<TJToolbar*>(c->parentWidget());
                vertical = bar && bar->ToolbarType() == QLatin1String("vertical");
            }
            if (parentLayout == QLatin1String("hbox"))
                vertical = false;
            else if (parentLayout == QLatin1String("vbox") || parentLayout == QLatin1String("anchor") ||
                     parentLayout == QLatin1String("accordion"))
                vertical = true;
            else if (parentLayout == QLatin1String("border")) {
                // North and south are ordered by top, east and west by left; for any other region
                // the order stays as it is.
                if (region == QLatin1String("north") || region == QLatin1String("south"))
                    vertical = true;
                else if (region == QLatin1String("east") || region == QLatin1String("west"))
                    vertical = false;
                else
                    return;
            }
            int target = ix.count();
            for (int i : ix.exact(pareant)) {
                const XmlNode& s = ix.at(i);
                if (val(s, "name") == name)
                    continue;
                if (parentLayout == QLatin1String("border") && val(s, "region") != region)
                    continue;
                const int at = vertical ? needInt(s, "top", QStringLiteral("top"))
                                        : needInt(s, "left", QStringLiteral("left"));
                if (at >= (vertical ? c->Top() : c->Left())) {
                    target = i;
                    break;
                }
            }
            moveSelectedTo(ix, name, target);
        });
    });
}

// Compares the control's top left corner with each sibling in page order and stops at the first
// that settles the place; if none does, the entry goes last.
void TFormLayout::reorderJquery()
{
    guarded(229, [&] {
        PassScope pass(this);
        PageIndex& ix = index();
        const QString name = Selection->selectedNames.value(0);
        if (ix.indexOf(name) < 0)
            return;
        TControl* c = control(name);
        const int cx = c->Left(), cy = c->Top();
        // r is the top of the current row, k notices when a further row begins, m is the lowest
        // bottom so far, and f is m as it stood when k reached 2. For siblings at tops 20, 22 and
        // 70, each 30 high, the third sets r to 70 and f to 52.
        int r = 0, k = 0, f = 0, m = 0;
        int target = ix.count();
        for (int i : ix.exact(parentNameOf(c))) {
            const XmlNode& s = ix.at(i);
            if (val(s, "name") == name)
                continue;
            const int L = needInt(s, "left", QStringLiteral("left"));
            const int T = needInt(s, "top", QStringLiteral("top"));
            const int Wd = needInt(s, "width", QStringLiteral("width"));
            const int Hg = needInt(s, "height", QStringLiteral("height"));
            if (T > r + 6) {
                ++k;
                r = T;
            }
            if (k == 2) {
                f = m;
                k = 1;
            }
            if (cy < T - 5) {
                target = i;
                break;
            }
            // The cy >= f test rules out a control that starts above the bottom of earlier rows.
            // For L 100, a cx up to 105 goes before this sibling, and one from 106 to just short
            // of its right edge goes after it.
            if (cy <= T + Hg && cx <= L + 5 && cy >= f) {
                target = i;
                break;
            }
            if (cy <= T + Hg && L + 5 < cx && cx < L + Wd && cy >= f) {
                target = i + 1;
                break;
            }
            m = std::max(m, T + Hg);
        }
        moveSelectedTo(ix, name, target);
    });
}

// Sorts the siblings first, then runs flowTarget with the control's top left corner. Its own name
// is skipped, as its recorded place would otherwise compete with the new one.
void TFormLayout::reorderFlow()
{
    PassScope pass(this);
    PageIndex& ix = index();
    const QString name = Selection->selectedNames.value(0);
    const XmlNode E = ix.entry(name);
    if (E.isNull())
        return;
    TControl* c = control(name);
    StyleFlags flags;
    const QList<Listed> list = readingOrder(ix, parentNameOf(c), flags);
    const bool right = val(E, "alignment") == QLatin1String("right");
    const int t = flowTarget(ix, list, name, right, c->Left(), c->Top(), flags);
    moveSelectedTo(ix, name, t < 0 ? ix.count() : t);
}

// Makes the same walk for a bare point: nothing is skipped, the newcomer counts as not
// right-aligned, and no entry is moved. Without a verdict the answer is ix.count(), the end.
int TFormLayout::getFlowInsertIndex(const QString& container, int x, int y)
{
    PassScope pass(this);
    PageIndex& ix = index();
    StyleFlags flags;
    const int t = flowTarget(ix, readingOrder(ix, container, flags), QString(), false, x, y, flags);
    return t < 0 ? ix.count() : t;
}
