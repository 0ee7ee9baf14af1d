/*
 * Exercises the page designer's editing commands: arrow keys, alignment and spacing, stacking
 * order, selection, deletion, copy lists and the size writer. A test adds components with their
 * page entries, calls commit() to write the page and record its bytes and snapshot count, then
 * acts through keys or the form's methods. Results are compared at three levels: the live widgets,
 * the page document in memory and the page file. The snapshot count tells whether a command was
 * one undo step, several or none, so commit() has to come after the last add and before the
 * action.
 */
#include "binding/mainFu.h"
#include "canvas/canvas_fixture.h"
#include "components/UnitContainers.h"
#include "components/UnitDataGrid.h"
#include "components/UnitFramesets.h"
#include "components/UnitJTabControl.h"
#include "components/UnitTexts.h"
#include <functional>

namespace {

using KeyTest = CanvasEditTest;

// Ctrl with an arrow moves all selected components by one pixel, or none of them if one would
// leave the page. The new position goes to the page document at once, but the file and the
// snapshots wait for the next save.
TEST_F(KeyTest, CtrlArrowsNudgeTheWholeSelectionAndWaitForTheNextSave)
{
    auto* a = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 0, 100, 20});
    auto* b = add<TJButton>(QStringLiteral("page3_jButton2"), {50, 80, 100, 20});
    commit();
    // The rectangle from (0, 0) to (300, 300) covers both buttons, so both are selected.
    w->pageMultiSelect(0, 0, 300, 300);
    key(Qt::Key_Up, Qt::ControlModifier); // one of them is at top 0: nothing moves
    // Checking the second button is what matters: the first would stay at top 0 even if it alone
    // were stopped, and the group would then lose its layout.
    EXPECT_EQ(b->y(), 80);
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Left, Qt::ControlModifier);
    // Down takes (10, 0) to (10, 1), then Left takes it to (9, 1); the second button goes from
    // (50, 80) to (49, 81) in step.
    EXPECT_EQ(a->pos(), QPoint(9, 1));
    EXPECT_EQ(b->pos(), QPoint(49, 81));
    EXPECT_EQ(inDoc(QStringLiteral("page3_jButton2"), QStringLiteral("top")), QStringLiteral("81"));
    EXPECT_TRUE(unchanged()); // marked modified, not written
    EXPECT_EQ(w->tabSaved[w->currentTab], QStringLiteral("false"));
    // Plain and Shift arrows need a single selection.
    key(Qt::Key_Right);
    // On a single selection this would widen the button, and the plain arrow before it would pick
    // a neighbour. With two selected, the width and the selection both stay.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(a->width(), 100);
    EXPECT_EQ(w->selectedNames.size(), 2);
}

// Shift with an arrow changes the size by one pixel: Left and Right act on the width, Down adds to
// the height. A width of 0 is the lower limit.
TEST_F(KeyTest, ShiftArrowsResizeAndStopAtZero)
{
    auto* a = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 1, 2});
    commit();
    w->selectComponent(a);
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier); // a size below 0 would hide it for good
    key(Qt::Key_Down, Qt::ShiftModifier);
    // Width goes 1, 0 and stays 0 on the second Left; height goes from 2 to 3.
    EXPECT_EQ(a->size(), QSize(0, 3));
    EXPECT_EQ(inDoc(QStringLiteral("page3_jButton1"), QStringLiteral("width")), QStringLiteral("0"));
    // With both modifiers one key press does both actions: left goes from 10 to 11 and width from
    // 0 to 1.
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier); // nudge, then widen
    EXPECT_EQ(a->geometry(), QRect(11, 10, 1, 3));
}

// A plain arrow selects the neighbour with the lowest score in its direction, where the score is
// the distance along the arrow plus twice the distance across it. Components on the other side do
// not count.
TEST_F(KeyTest, ArrowsPickTheNearestNeighbourByScore)
{
    struct Case {
        QPoint from;
        int key;
        // Top left corners; all buttons are 20 by 20, so size plays no part in the comparison.
        QList<QPoint> others;
        int chosen; // index into others, -1 for none
    };
    // In the second row the button at (100, 20) is straight above and scores 180, while (160, 150)
    // is 50 up and 60 aside, which gives 50 + 120 = 170 and wins. In the third row both lie to the
    // right, so Left finds nothing.
    const Case cases[] = {
        {{100, 100}, Qt::Key_Right, {{150, 100}, {120, 130}}, 0}, // 50 against 20 + 60
        {{100, 200}, Qt::Key_Up, {{100, 20}, {160, 150}}, 1},     // 180 against 120 + 50
        {{100, 100}, Qt::Key_Left, {{150, 100}, {120, 130}}, -1},
    };
    for (const Case& c : cases) {
        // Empties the page between rows, so the names can be used again and buttons of the row
        // before do not compete.
        SetUpPage();
        auto* self = add<TJButton>(QStringLiteral("page3_jButton1"), {c.from, QSize(20, 20)});
        QList<QWidget*> others;
        for (int i = 0; i < c.others.size(); ++i)
            others << add<TJButton>(QStringLiteral("page3_jButton%1").arg(i + 2), {c.others[i], QSize(20, 20)});
        commit();
        w->selectComponent(self);
        key(c.key);
        // With no candidate the selection stays on the component it started from.
        EXPECT_EQ(w->selectedNames.first(), c.chosen < 0 ? self->objectName() : others[c.chosen]->objectName());
    }
}

// The page holds a button, so there is something an arrow could wrongly pick or move.
TEST_F(KeyTest, AnArrowWithNothingSelectedDoesNothingAndLogsNothing)
{
    add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 20, 20});
    commit();
    // The log may already hold lines from opening the project, so it is compared with its earlier
    // state and not with an empty text.
    const QString before = log();
    key(Qt::Key_Down);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(log(), before);
    EXPECT_TRUE(w->selectedNames.isEmpty());
}

TEST_F(KeyTest, ArrowsKeepADataGridSelected)
{
    auto* g = add<TJDataGrid>(QStringLiteral("page3_jDataGrid1"), {10, 10, 200, 100});
    // Lies straight to the right at the same top, so it would be the obvious neighbour if the grid
    // let the selection go.
    add<TJButton>(QStringLiteral("page3_jButton1"), {300, 10, 20, 20});
    commit();
    w->selectComponent(g);
    key(Qt::Key_Right);
    EXPECT_EQ(w->selectedNames.first(), QStringLiteral("page3_jDataGrid1"));
}

using GeometryTest = CanvasEditTest;

// Runs alignment and spacing commands on a fresh page per row and checks the widgets, the file and
// the snapshots. These commands save by themselves, unlike the Ctrl arrows, and add one snapshot
// however many components they move.
TEST_F(GeometryTest, AlignmentsAndSpacingAreOneUndoStepEach)
{
    struct Case {
        // Must be a key of the commands table below, which turns it into a call.
        const char* command;
        QList<QRect> before;
        // Expected positions in the order the components were made, which is also the order of
        // selection.
        QList<QPoint> after;
    };
    // Right edge: 50 + 100 = 150, so a 40 wide button goes to 110. Bottom edge: 10 + 30 = 40, so a
    // 10 high button goes to 30. Spacing 0 to 220 with three heights of 20 leaves 160, so the gap
    // is 80 and the middle one goes to 100. In the second spacing row 81 is left; the gap is cut
    // to 40, so the last button moves from 101 to 100.
    const Case cases[] = {
        {"alignRight", {{50, 0, 100, 20}, {0, 50, 40, 20}}, {{50, 0}, {110, 50}}},
        {"alignBottom", {{0, 10, 20, 30}, {50, 0, 20, 10}}, {{0, 10}, {50, 30}}},
        {"alignLeft", {{7, 0, 20, 20}, {50, 50, 20, 20}}, {{7, 0}, {7, 50}}},
        {"spaceVertically", {{0, 0, 20, 20}, {0, 50, 20, 20}, {0, 200, 20, 20}}, {{0, 0}, {0, 100}, {0, 200}}},
        {"spaceVertically", {{0, 0, 20, 10}, {0, 10, 20, 10}, {0, 101, 20, 10}}, {{0, 0}, {0, 50}, {0, 100}}},
        {"spaceHorizontally", {{0, 0, 10, 10}, {30, 0, 10, 10}, {0, 40, 10, 10}}, {{15, 0}, {30, 0}, {0, 40}}}, // gap 5; the later of two at 0 goes first
    };
    const QHash<QString, std::function<void()>> commands{
        {QStringLiteral("alignRight"), [this] { w->alignRight(); }},
        {QStringLiteral("alignBottom"), [this] { w->alignBottom(); }},
        {QStringLiteral("alignLeft"), [this] { w->alignLeft(); }},
        {QStringLiteral("spaceVertically"), [this] { w->spaceVertically(); }},
        {QStringLiteral("spaceHorizontally"), [this] { w->spaceHorizontally(); }},
    };
    for (const Case& c : cases) {
        SetUpPage();
        QList<QWidget*> made;
        for (int i = 0; i < c.before.size(); ++i)
            made << add<TJButton>(QStringLiteral("page3_jButton%1").arg(i + 1), c.before[i]);
        commit();
        // Fills the selection by hand to fix its order. Names, tops and lefts are parallel lists,
        // with positions kept as text, and need one entry per component at the same index.
        for (QWidget* m : made) {
            w->selectedNames << m->objectName();
            w->selectedTops << QString::number(m->y());
            w->selectedLefts << QString::number(m->x());
        }
        // A name missing from the table would give an empty std::function, and calling that
        // throws.
        commands.value(QLatin1String(c.command))();
        for (int i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->pos(), c.after[i]) << c.command << " #" << i;
            EXPECT_EQ(inFile(made[i]->objectName(), QStringLiteral("left")), QString::number(c.after[i].x()));
            EXPECT_EQ(inFile(made[i]->objectName(), QStringLiteral("top")), QString::number(c.after[i].y()));
        }
        // One for the whole command, counted from the commit() of this row.
        EXPECT_EQ(snapshotCount(), baseSnapshots + 1) << c.command;
    }
}

// Aligning, matching sizes and spacing need more than one component; with a single one they must
// not even write the page.
TEST_F(GeometryTest, OneSelectedComponentIsNotAligned)
{
    auto* a = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 20, 20});
    commit();
    w->selectComponent(a);
    w->alignRight();
    w->sameWidth();
    w->spaceVertically();
    EXPECT_TRUE(unchanged());
}

// Width and height from the sheet are applied together or not at all, and the selection grips
// follow the component. Neither apply method saves the page.
TEST_F(GeometryTest, SheetFieldsApplyOnlyWhenBothAreWholeNumbers)
{
    auto* f = add<TJFramesetLeftRight>(QStringLiteral("page3_jFramesetLeftRight1"), {0, 0, 400, 300});
    commit();
    w->selectComponent(f);
    FormProperty->EditWidth->setText(QStringLiteral("500"));
    FormProperty->EditHeight->setText(QStringLiteral("3x"));
    FormProperty->EditWidth1->setText(QStringLiteral("120"));
    w->applySizeEdit();
    // "3x" is no whole number, so the valid 500 beside it is held back too.
    EXPECT_EQ(f->size(), QSize(400, 300));
    // Leading blanks are accepted. The width field still holds 500, so this call applies both
    // numbers and the zone width of 120.
    FormProperty->EditHeight->setText(QStringLiteral(" 350"));
    w->applySizeEdit();
    EXPECT_EQ(f->size(), QSize(500, 350));
    EXPECT_EQ(f->sizing(QStringLiteral("Width1")), 120);
    // The lower right grip sits 4 pixels inside the corner: 500 - 4 and 350 - 4, with the frameset
    // still at (0, 0).
    EXPECT_EQ(grip("selectImageRightDown")->pos(), QPoint(496, 346));
    FormProperty->EditLeft->setText(QStringLiteral("30"));
    FormProperty->EditTop->setText(QStringLiteral("40"));
    w->applyPositionEdit();
    EXPECT_EQ(f->pos(), QPoint(30, 40));
    // The upper left grip sits 3 pixels outside the corner: 30 - 3 and 40 - 3.
    EXPECT_EQ(grip("selectImageLeftUp")->pos(), QPoint(27, 37));
    EXPECT_TRUE(unchanged()); // the caller writes and saves
}

// A row or column counter is changed by the given step if its stored text is a number: 3 with -2
// becomes 1. The text "x" is left as it was and logged, so one bad counter does not turn into an
// invented number.
TEST_F(GeometryTest, ABadCounterStaysAsItWasAndIsLogged)
{
    add<TJDataGrid>(QStringLiteral("page3_jDataGrid1"), {10, 10, 200, 100});
    commit();
    platform::XmlNode e = w->pageDocument().documentElement().child(QStringLiteral("componet")).child(
        QStringLiteral("page3_jDataGrid1"));
    e.child(QStringLiteral("rowCount")).setText(QStringLiteral("3"));
    e.child(QStringLiteral("colCount")).setText(QStringLiteral("x"));
    w->adjustRowCount(QStringLiteral("page3_jDataGrid1"), -2);
    w->adjustColCount(QStringLiteral("page3_jDataGrid1"), 1);
    EXPECT_EQ(e.child(QStringLiteral("rowCount")).text(), QStringLiteral("1"));
    EXPECT_EQ(e.child(QStringLiteral("colCount")).text(), QStringLiteral("x"));
    EXPECT_TRUE(log().contains(QStringLiteral("error: 23")));
}

using OrderTest = CanvasEditTest;

// Stacking follows the order of entries, so moving a component means moving its entry, with its
// descendants, in both nameList and componet. The two sections must stay in the same order.
TEST_F(OrderTest, BringToFrontMovesTheSubtreeToTheEndOfBothSections)
{
    add<TJButton>(QStringLiteral("page3_jButton1"), {400, 10, 20, 20});
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {10, 10, 300, 200});
    add<TJButton>(QStringLiteral("page3_jButton2"), {10, 10, 20, 20}, p, QStringLiteral("page3_jPanel1"));
    // Placed between the panel's two children, so the panel's subtree is not one run of entries
    // and has to be gathered.
    add<TJButton>(QStringLiteral("page3_jButton3"), {400, 50, 20, 20});
    add<TJButton>(QStringLiteral("page3_jButton4"), {50, 10, 20, 20}, p, QStringLiteral("page3_jPanel1"));
    commit();
    w->selectComponent(p);
    w->bringComponentToFront();
    // The panel comes last with its children behind it in their old order, while the two page
    // buttons close up in front.
    const QStringList order{QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton3"),
                            QStringLiteral("page3_jPanel1"), QStringLiteral("page3_jButton2"),
                            QStringLiteral("page3_jButton4")};
    EXPECT_EQ(section("nameList"), order);
    EXPECT_EQ(section("componet"), order);
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    // A child of the panel: its "back" is the first place among the panel's children, not the
    // start of the page, since an entry follows its container.
    w->selectComponent(w->getComponent(QStringLiteral("page3_jButton4")));
    w->sendComponentToBack(); // inside a container: just after the container
    EXPECT_EQ(section("nameList"), (QStringList{QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton3"),
                                                 QStringLiteral("page3_jPanel1"), QStringLiteral("page3_jButton4"),
                                                 QStringLiteral("page3_jButton2")}));
    EXPECT_EQ(section("componet"), section("nameList"));
    w->selectComponent(w->getComponent(QStringLiteral("page3_jButton3")));
    w->sendComponentToBack(); // on the page: first
    EXPECT_EQ(section("nameList").first(), QStringLiteral("page3_jButton3"));
    EXPECT_EQ(section("componet"), section("nameList"));
    // Three commands since commit(), one undo step each.
    EXPECT_EQ(snapshotCount(), baseSnapshots + 3);
}

// Selecting a parent or the children follows the "pareant" value in the page document. It changes
// the selection and nothing on the page.
TEST_F(OrderTest, ParentAndChildrenSelection)
{
    auto* t = add<TJTabControl>(QStringLiteral("page3_jTabControl1"), {10, 10, 300, 200});
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {400, 10, 300, 200});
    auto* inner = add<TJButton>(QStringLiteral("page3_jButton1"), {5, 5, 20, 20}, p, QStringLiteral("page3_jPanel1"));
    // The widget sits on the form, and just the stored name ties it to the first sheet.
    add<TJButton>(QStringLiteral("page3_jButton2"), {5, 5, 20, 20}, form, QStringLiteral("page3_jTabControl1_sheet1"));
    add<TJButton>(QStringLiteral("page3_jButton3"), {5, 50, 20, 20}, form, QStringLiteral("page3_jTabControl1_sheet2"));
    add<TJButton>(QStringLiteral("page3_jButton4"), {5, 90, 20, 20}, form, QStringLiteral("page3_jTabControl1_sheet2"));
    commit();
    // The index counts from 0 while sheet names count from 1, so index 1 shows sheet2.
    t->setItemIndex(1);
    w->selectComponent(t);
    w->selectChildren(); // F7: the visible sheet's children, the last in the document first
    EXPECT_EQ(w->selectedNames, (QStringList{QStringLiteral("page3_jButton4"), QStringLiteral("page3_jButton3")}));
    w->selectComponent(inner);
    w->selectParent();
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jPanel1")});
    w->selectParent(); // directly on the page: nothing
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jPanel1")});
    w->selectComponent(inner);
    // A button has no children, and the selection ends empty; selectParent, in contrast, keeps the
    // selection when there is no parent to go to.
    w->selectChildren();
    EXPECT_TRUE(w->selectedNames.isEmpty());
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(w->isCurrentPageComponent(QStringLiteral("page3_jPanel1")));
    // A sheet is a part of its tab control and does not count as a component of its own, although
    // other entries name it as their parent.
    EXPECT_FALSE(w->isCurrentPageComponent(QStringLiteral("page3_jTabControl1_sheet1")));
}

using DeleteTest = CanvasEditTest;

// Deleting a container takes its descendants at any depth out of nameList and componet, in one
// undo step. Descent is decided by the stored parent name, including names of a container's parts.
TEST_F(DeleteTest, DeletingAContainerRemovesEveryDescendantFromBothSections)
{
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {10, 10, 300, 200});
    auto* q = add<TJPanel>(QStringLiteral("page3_jPanel2"), {10, 10, 200, 100}, p, QStringLiteral("page3_jPanel1"));
    add<TJButton>(QStringLiteral("page3_jButton1"), {5, 5, 20, 20}, q, QStringLiteral("page3_jPanel2"));
    // Stored under a part of the panel, "page3_jPanel1_panel", and still a descendant of the
    // panel.
    add<TJButton>(QStringLiteral("page3_jButton2"), {5, 5, 20, 20}, p, QStringLiteral("page3_jPanel1_panel"));
    add<TJButton>(QStringLiteral("page3_jButton3"), {400, 5, 20, 20});
    // The name starts with "page3_jPanel1", so matching by prefix alone would delete this panel
    // and its button by mistake.
    auto* p10 = add<TJPanel>(QStringLiteral("page3_jPanel10"), {400, 100, 100, 100});
    add<TJButton>(QStringLiteral("page3_jButton4"), {5, 5, 20, 20}, p10, QStringLiteral("page3_jPanel10"));
    commit();
    // Either selection order works: the child goes with its container.
    w->selectedNames = {QStringLiteral("page3_jPanel2"), QStringLiteral("page3_jPanel1")};
    // Matches the two selected names by index; the inner panel is listed before the panel that
    // holds it.
    w->selectedTops = {QStringLiteral("10"), QStringLiteral("10")};
    w->selectedLefts = {QStringLiteral("10"), QStringLiteral("10")};
    w->deleteComponents();
    const QStringList left{QStringLiteral("page3_jButton3"), QStringLiteral("page3_jPanel10"),
                           QStringLiteral("page3_jButton4")};
    EXPECT_EQ(section("nameList"), left);
    EXPECT_EQ(section("componet"), left);
    EXPECT_FALSE(w->isExist(QStringLiteral("page3_jButton1")));
    EXPECT_FALSE(w->isExist(QStringLiteral("page3_jPanel1")));
    EXPECT_TRUE(w->selectedNames.isEmpty());
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    // The inner panel is both selected and inside the other selected one, and handling it twice
    // must not raise an error.
    EXPECT_FALSE(log().contains(QStringLiteral("error:")));
}

TEST_F(DeleteTest, DeleteWithNothingSelectedWritesNothing)
{
    add<TJButton>(QStringLiteral("page3_jButton1"), {5, 5, 20, 20});
    commit();
    key(Qt::Key_Delete);
    EXPECT_TRUE(unchanged());
    w->selectComponent(w->getComponent(QStringLiteral("page3_jButton1")));
    // Shift with Delete removes the selected component as well.
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(section("nameList").isEmpty());
}

using SubtreeTest = CanvasEditTest;

// The copy list holds roots with their descendants, without duplicates. A child selected along
// with its container is listed once, behind the container.
TEST_F(SubtreeTest, CopyListTakesEachSubtreeOnceAndOnlyTrueChildren)
{
    auto* t = add<TJTabControl>(QStringLiteral("page3_jTabControl1"), {10, 10, 300, 200});
    add<TJButton>(QStringLiteral("page3_jButton1"), {5, 5, 20, 20}, form, QStringLiteral("page3_jTabControl1_sheet2"));
    add<TJPanel>(QStringLiteral("page3_jPanel1"), {400, 10, 100, 100});
    add<TJPanel>(QStringLiteral("page3_jPanel10"), {400, 200, 100, 100});
    add<TJButton>(QStringLiteral("page3_jButton2"), {5, 5, 20, 20}, form, QStringLiteral("page3_jPanel10"));
    commit();
    w->selectedNames = {QStringLiteral("page3_jButton1"), QStringLiteral("page3_jPanel1"), t->objectName()};
    w->collectCopyList();
    // The selection was button, panel, tab control; the list comes out in document order instead.
    // page3_jPanel10 stays out although its name begins with that of a selected panel.
    EXPECT_EQ(w->copyList, (QStringList{QStringLiteral("page3_jTabControl1"), QStringLiteral("page3_jButton1"),
                                         QStringLiteral("page3_jPanel1")}));
    // Emptied so that the next result comes from addCopyRoot alone.
    w->copyList.clear();
    w->addCopyRoot(QStringLiteral("page3_jPanel10"));
    EXPECT_EQ(w->copyList, (QStringList{QStringLiteral("page3_jPanel10"), QStringLiteral("page3_jButton2")}));
}

using BindingTest = CanvasEditTest;

// The size writer stores the zone sizes that belong to the selected component's kind, in a fixed
// order with heights before widths. A kind without zones gets none.
TEST_F(BindingTest, SizeWriterWritesTheZonesOfItsKindInOrder)
{
    auto* f = add<TJFramesetOther9>(QStringLiteral("page3_jFramesetOther91"), {0, 0, 600, 400});
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {0, 500, 20, 20});
    commit();
    w->selectComponent(f);
    const QStringList zones{QStringLiteral("Height1"), QStringLiteral("Height3"), QStringLiteral("Height6"),
                            QStringLiteral("Width1"), QStringLiteral("Width4")};
    // Gives the zones the distinct values 10 to 14, so a swapped pair would show.
    for (int i = 0; i < zones.size(); ++i)
        FormProperty->edit(QStringLiteral("Edit") + zones[i])->setText(QString::number(10 + i));
    platform::XmlNode entry =
        w->pageDocument().documentElement().child(QStringLiteral("componet")).child(f->objectName());
    // Takes the zone elements out first, so the writer has to append them again and their order at
    // the end of the entry is the order of writing. Element names are the lower case zone names.
    for (const QString& z : zones)
        entry.removeChild(entry.findChild(z.toLower()));
    FormMainFuFu->writeXml(QStringLiteral("writeXmlSize"));
    QStringList tail;
    const QList<platform::XmlNode> children = entry.children();
    // The 5 is the number of zones listed above; the two have to change together.
    for (qsizetype i = children.size() - 5; i < children.size(); ++i)
        tail << children[i].nodeName() + QLatin1Char('=') + children[i].text();
    EXPECT_EQ(tail, (QStringList{QStringLiteral("height1=10"), QStringLiteral("height3=11"), QStringLiteral("height6=12"),
                                 QStringLiteral("width1=13"), QStringLiteral("width4=14")}));
    w->selectComponent(b);
    FormProperty->EditWidth->setText(QStringLiteral("33"));
    FormMainFuFu->writeXml(QStringLiteral("writeXmlSize"));
    // An unknown command name must be passed over without disturbing the width just written.
    FormMainFuFu->writeXml(QStringLiteral("writeXmlNoSuchCommand"));
    EXPECT_EQ(inDoc(b->objectName(), QStringLiteral("width")), QStringLiteral("33"));
    // inDoc returns this marker when the element is missing, which tells a zone that was never
    // written from one stored with an empty text.
    EXPECT_EQ(inDoc(b->objectName(), QStringLiteral("height1")), QStringLiteral("<none>"));
}

} // namespace
