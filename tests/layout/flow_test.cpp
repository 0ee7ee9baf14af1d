/*
 * Checks the placement rules of the flow layout on plain FlowChild values, without a form or
 * document. FlowState carries the row and left-column position from child to child: it offers a
 * candidate spot, place() adjusts the child, and record() updates the state for the next one.
 * Because of that, results depend on the order of the children.
 */
#include "layout/flowState.h"
#include <gtest/gtest.h>
#include <QList>

using layout::FlowChild;
using layout::FlowState;

namespace {

struct Placed {
    int x, y, width;
};

// Builds a plain button-like child; tests then set the single flag they are about.
FlowChild child(int w, int h, const char* alignment = "no")
{
    FlowChild c;
    c.width = w;
    c.height = h;
    c.alignment = QString::fromLatin1(alignment);
    c.lableAlign = QStringLiteral("left");
    c.type = QStringLiteral("TJButton");
    return c;
}

// Places the children one after another as the container pass does (candidate,
// placement, applied at the placed bounds, record).
QList<Placed> flowAll(FlowState s, QList<FlowChild> children)
{
    // The state and the children are passed by value, so placing them leaves the test's own lists
    // untouched.
    QList<Placed> out;
    for (FlowChild& c : children) {
        c.x = s.candidateX();
        c.y = s.candidateY();
        // An absolute child keeps the candidate spot here, but is still recorded, because it may
        // open a left column.
        if (!c.absolute)
            layout::place(s, c);
        layout::record(s, c, c.x, c.y, c.width, c.height);
        out.append({c.x, c.y, c.width});
    }
    return out;
}

} // namespace

TEST(FlowPlacement, WorkedExamples)
{
    struct Case {
        const char* what;
        int margin, width;
        QList<FlowChild> children;
        QList<Placed> expected;
    };
    FlowChild whole = child(100, 30);
    whole.wholerow = true;
    FlowChild centred = child(100, 30);
    centred.aligncenter = true;
    FlowChild centreLabel = child(50, 20);
    centreLabel.type = QStringLiteral("TJLabel");
    centreLabel.lableAlign = QStringLiteral("center");
    // Neighbours stand 5 apart. In the first case the third child would start at 215 and end at
    // 315, past 300, so it wraps to y 5 + 30 + 5 = 40. Right-aligned children start at 300 - 5 -
    // 80 = 215, then 215 - 5 - 60 = 150. The centred label is widened to 300 - 2 * 5 = 290 and
    // pushes the next child to 5 + 20 + 5 = 30.
    const QList<Case> cases{
        {"three in a row of 300 wrap at the third", 5, 300,
         {child(100, 30), child(100, 30), child(100, 30)},
         {{5, 5, 100}, {110, 5, 100}, {5, 40, 100}}},
        {"a whole-row child starts a row, the next one too", 5, 300,
         {child(100, 30), child(100, 30), whole, child(50, 30)},
         {{5, 5, 100}, {110, 5, 100}, {5, 40, 100}, {5, 75, 50}}},
        {"right-aligned children run from the right edge", 5, 300,
         {child(80, 30, "right"), child(60, 30, "right")},
         {{215, 5, 80}, {150, 5, 60}}},
        {"aligncenter is centred between the margins", 5, 300, {centred}, {{95, 5, 100}}},
        {"a centred label takes the whole line", 5, 300,
         {centreLabel, child(40, 20)},
         {{5, 5, 290}, {5, 30, 40}}},
    };
    for (const Case& c : cases) {
        const QList<Placed> got = flowAll(FlowState::start(c.margin, c.width), c.children);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expected[i].x) << c.what << " child " << i;
            EXPECT_EQ(got[i].y, c.expected[i].y) << c.what << " child " << i;
            EXPECT_EQ(got[i].width, c.expected[i].width) << c.what << " child " << i;
        }
    }
}

TEST(FlowPlacement, LeftColumnHoldsRowsBesideItUntilItEnds)
{
    // Rows beside the column start at 5, 40, 75, 110, 145 and 180, which takes 12 of the 14
    // children; the last two must go below. With fewer children the test would never reach the
    // column's end.
    QList<FlowChild> children{child(100, 200, "left")};
    for (int i = 0; i < 14; ++i)
        children.append(child(80, 30));
    const QList<Placed> got = flowAll(FlowState::start(5, 300), children);
    EXPECT_EQ(got[0].x, 5);
    // Two per row beside the column (110 and 195), rows at 5, 40, 75, ...
    EXPECT_EQ(got[1].x, 110);
    EXPECT_EQ(got[1].y, 5);
    EXPECT_EQ(got[2].x, 195);
    EXPECT_EQ(got[3].x, 110);
    EXPECT_EQ(got[3].y, 40);
    // The row that would start at 215 (past the column's bottom 205) goes below everything at x 5.
    int firstBelow = -1;
    for (int i = 1; i < got.size(); ++i)
        if (got[i].x == 5) {
            firstBelow = i;
            break;
        }
    // Stops here if no child came below, as index -1 would be used next.
    ASSERT_GT(firstBelow, 0);
    EXPECT_GE(got[firstBelow].y, 205);
    for (int i = 1; i < firstBelow; ++i)
        EXPECT_LT(got[i].y, 205) << i;
}

// The wrapped child would fit beside the first, yet goes to 60 + 5 = 65. The centred one follows
// at 75 + 5 = 80, with x (400 - 100) / 2 = 150.
TEST(FlowPlacement, WrapFlagsGoBelowEverything)
{
    FlowChild wrap = child(50, 10);
    wrap.wrap = true;
    FlowChild wrapCentre = child(100, 10);
    wrapCentre.wrapaligncenter = true;
    const QList<Placed> got = flowAll(FlowState::start(0, 400), {child(100, 60), wrap, wrapCentre});
    EXPECT_EQ(got[1].x, 0);
    EXPECT_EQ(got[1].y, 65);
    EXPECT_EQ(got[2].x, 150);
    EXPECT_EQ(got[2].y, 80);
}

TEST(FlowPlacement, AbsoluteChildKeepsOnlyItsLeftColumnEffect)
{
    FlowState s = FlowState::start(5, 300);
    FlowChild a = child(100, 100, "left");
    a.absolute = true;
    a.x = 5;
    a.y = 5;
    // The column's right edge becomes 5 + 100 = 105, while the row values stay at their starting
    // 0, so later children flow as if this one took no row space.
    layout::record(s, a, 5, 5, 100, 100);
    EXPECT_TRUE(s.leftColumnOpen);
    EXPECT_EQ(s.leftColumnRight, 105);
    EXPECT_EQ(s.rowBottom, 0);
    EXPECT_EQ(s.rowRight, 0);
}
