/*
 * Drives press, move and release on canvas components and checks what comes of them: the bounds on
 * screen, the values written to the page file and the number of undo snapshots. The tests add
 * components and call commit() first, so that unchanged() and baseSnapshots have a settled state
 * to compare with. Positions are local to the widget named in the call, so for a widget that stays
 * put during the gesture the shift is the pointer position minus the press point.
 */
#include "canvas/canvas_fixture.h"
#include "components/UnitContainers.h"
#include "components/UnitTable.h"
#include "components/UnitTexts.h"

namespace {

using GestureTest = CanvasEditTest;

// The pointer travels (1, 1), which still counts as a click: the button keeps its place and
// nothing is written.
TEST_F(GestureTest, APressAndReleaseWithinOnePixelWritesNothing)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 100, 50});
    commit();
    press(b, {20, 20});
    moveTo(b, {21, 21});
    release(b, {21, 21});
    EXPECT_EQ(b->pos(), QPoint(10, 10));
    EXPECT_TRUE(unchanged());
    EXPECT_NE(grip("selectImageRightDown"), nullptr); // the grips come back
}

TEST_F(GestureTest, DraggingLeftStopsAtZeroAndIsOneUndoStep)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 40, 100, 50});
    commit();
    press(b, {20, 20});
    // The shift is 5 - 20 = -15, which would put the left edge at -5, so the limit at zero already
    // applies to the first move.
    moveTo(b, {5, 20});
    // The ghost is found by class among the main window's components. The search comes after the
    // first move, because a press alone need not have created it.
    QWidget* ghost = nullptr;
    for (QObject* o : w->components())
        if (platform::classNameOf(o) == QLatin1String("TDragMoveMo"))
            ghost = qobject_cast<QWidget*>(o);
    ASSERT_NE(ghost, nullptr);
    // The total shift is now (-30, 5): left 10 - 30 = -20 is held at 0, while top follows to 40 +
    // 5 = 45.
    moveTo(b, {-10, 25});
    EXPECT_EQ(ghost->pos(), QPoint(0, 45));
    EXPECT_EQ(b->pos(), QPoint(10, 40)); // only the ghost moves during the drag
    EXPECT_TRUE(unchanged());
    release(b, {-10, 25});
    EXPECT_EQ(b->pos(), QPoint(0, 45));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("left")), QStringLiteral("0"));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("top")), QStringLiteral("45"));
    // Two moves and a release add one snapshot, so a single undo takes back the whole drag.
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    EXPECT_EQ(FormProperty->EditLeft->text(), QStringLiteral("0"));
}

// Escape ends the gesture while the mouse button is still down. The later move and release lie
// (60, 60) from the press and would put the component at (70, 100) if the drag were still alive.
// Position and file stay as they were, and the component remains selected.
TEST_F(GestureTest, EscCancelsADrag)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 40, 100, 50});
    commit();
    press(b, {20, 20});
    moveTo(b, {60, 60});
    key(Qt::Key_Escape);
    moveTo(b, {80, 80});
    release(b, {80, 80});
    EXPECT_EQ(b->pos(), QPoint(10, 40));
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton1")});
}

TEST_F(GestureTest, GripsResizeLiveAndCommitOnceAtTheRelease)
{
    struct Case {
        const char* grip;
        QPoint by;
        QRect result;
    };
    // Expected bounds start from (10, 10, 100, 50). The right-down grip gives 100 + 20 - 1 = 119
    // and 50 + 10 - 1 = 59, one less than the travel on both axes. The left-up grip moves the left
    // edge to 15 and takes exactly 5 off the width.
    const Case cases[] = {
        {"selectImageRightDown", {20, 10}, {10, 10, 119, 59}},
        {"selectImageLeftUp", {5, 0}, {15, 10, 95, 50}},
        {"selectImageLeftMiddle", {300, 0}, {110, 10, 0, 50}}, // past the right edge: width 0
    };
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 100, 50});
    commit();
    int snapshots = baseSnapshots;
    for (const Case& c : cases) {
        // Undoes the previous case's resize on screen, then selects again so that grips exist for
        // these bounds. Neither step may add a snapshot, or the running count below would be off.
        b->setBounds(10, 10, 100, 50);
        w->selectComponent(b);
        QWidget* g = grip(c.grip);
        ASSERT_NE(g, nullptr) << c.grip;
        press(g, {3, 3});
        EXPECT_TRUE(g->isVisible()); // it holds the gesture; the other grips hide
        // Checks a grip other than the one held: right-down while left-up is dragged, left-up
        // otherwise. The call needs a live widget, so grips must be hidden during the gesture, not
        // deleted.
        EXPECT_FALSE(grip(c.grip == QLatin1String("selectImageLeftUp") ? "selectImageRightDown" : "selectImageLeftUp")->isVisible());
        // The grip follows the pointer: each position is relative to where the grip is now.
        moveTo(g, QPoint(3, 3) + c.by / 2);
        // Subtracting the half from the whole makes both moves add up despite rounding: a travel
        // of 5 is split into 3 and 2. For the left-middle grip 300 is asked for, but the left edge
        // stops at 10 + 100 = 110.
        moveTo(g, QPoint(3, 3) + c.by - c.by / 2);
        // The grip has followed the pointer, so releasing at the press point adds no further
        // travel.
        release(g, {3, 3});
        EXPECT_EQ(b->geometry(), c.result) << c.grip;
        EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("width")), QString::number(c.result.width()));
        EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("left")), QString::number(c.result.x()));
        EXPECT_EQ(snapshotCount(), ++snapshots) << c.grip;
        EXPECT_NE(grip("selectImageLeftUp"), nullptr);
    }
}

TEST_F(GestureTest, ATableChangesOnlyAtTheRelease)
{
    auto* t = add<TJTable>(QStringLiteral("page3_jTable1"), {10, 10, 200, 100});
    commit();
    w->selectComponent(t);
    QWidget* g = grip("selectImageRightDown");
    ASSERT_NE(g, nullptr);
    press(g, {3, 3});
    // The grip is dragged by (40, 20), yet the table's own bounds and the file must not change
    // until the release.
    moveTo(g, {43, 23});
    EXPECT_EQ(t->geometry(), QRect(10, 10, 200, 100));
    EXPECT_TRUE(unchanged());
    release(g, {3, 3});
    // The table scales its rows and columns to the new size at the release.
    EXPECT_NE(t->geometry(), QRect(10, 10, 200, 100));
    // The final size depends on how the table scales its cells, so the file is compared with the
    // table's actual height, not with a fixed number.
    EXPECT_EQ(inFile(QStringLiteral("page3_jTable1"), QStringLiteral("height")), QString::number(t->height()));
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
}

TEST_F(GestureTest, ShiftClicksBuildAMultiSelectionAndAClickOnItsFrameSavesOnce)
{
    auto* a = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 100, 20});
    auto* b = add<TJButton>(QStringLiteral("page3_jButton2"), {10, 60, 100, 20});
    commit();
    press(a, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    release(a, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    press(b, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    release(b, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    // The names stand in the order of the clicks.
    EXPECT_EQ(w->selectedNames, (QStringList{QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton2")}));
    EXPECT_TRUE(unchanged());
    QWidget* frame = w->getComponent(QStringLiteral("page3_jButton2_MoMulti"));
    ASSERT_NE(frame, nullptr);
    // A click on a selection frame saves one snapshot even though nothing moves, unlike the click
    // on a single component in the first test. The selection and its frames must survive it.
    press(frame, {5, 5});
    release(frame, {5, 5});
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_NE(w->getComponent(QStringLiteral("page3_jButton2_MoMulti")), nullptr);
}

TEST_F(GestureTest, AMultiSelectionMovesTogetherAndStopsAtTheEdge)
{
    auto* a = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 30, 100, 20});
    auto* b = add<TJButton>(QStringLiteral("page3_jButton2"), {50, 80, 100, 20});
    commit();
    w->pageMultiSelect(0, 0, 300, 300);
    QWidget* frame = w->getComponent(QStringLiteral("page3_jButton2_MoMulti"));
    ASSERT_NE(frame, nullptr);
    press(frame, {50, 10});
    moveTo(frame, {40, 10});
    // The pointer is now (-30, -5) from the press. The first button has only 10 pixels to its
    // left, so the horizontal shift becomes -10 for both and their spacing is kept: 10 to 0 and 50
    // to 40. The vertical shift stays -5.
    moveTo(frame, {20, 5});
    EXPECT_NE(w->getComponent(QStringLiteral("DragMoveMo_page3_jButton1")), nullptr);
    EXPECT_TRUE(unchanged());
    release(frame, {20, 5});
    EXPECT_EQ(a->pos(), QPoint(0, 25)); // left held at 0, top follows
    EXPECT_EQ(b->pos(), QPoint(40, 75));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton2"), QStringLiteral("left")), QStringLiteral("40"));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("top")), QStringLiteral("25"));
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    EXPECT_EQ(w->selectedLefts, (QStringList{QStringLiteral("0"), QStringLiteral("40")}));
}

TEST_F(GestureTest, DraggingOnThePageSelectsByBandAndCtrlDraggingInAPanel)
{
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {10, 10, 300, 200});
    add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 50, 20}, p, QStringLiteral("page3_jPanel1"));
    add<TJButton>(QStringLiteral("page3_jButton2"), {100, 100, 50, 20}, p, QStringLiteral("page3_jPanel1"));
    add<TJButton>(QStringLiteral("page3_jButton3"), {400, 10, 50, 20});
    commit();
    // The band from (390, 0) to (500, 50) encloses the third button and misses the panel, which
    // ends at x = 310.
    press(form, {390, 0});
    moveTo(form, {500, 50});
    release(form, {500, 50});
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton3")});
    EXPECT_TRUE(unchanged());
    // With Ctrl held, a drag inside the panel draws a band in the panel's coordinates. From (1, 1)
    // to (200, 200) it takes in both child buttons, and the panel stays where it is.
    press(p, {1, 1}, Qt::LeftButton, Qt::ControlModifier);
    moveTo(p, {200, 200});
    EXPECT_TRUE(unchanged());
    release(p, {200, 200});
    EXPECT_EQ(w->selectedNames, (QStringList{QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton2")}));
    EXPECT_TRUE(unchanged()); // a release after a band compared the panel with a stale start and saved
}

TEST_F(GestureTest, MoveModeCoversTheComponentAndUncoversItAgain)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 40, 100, 50});
    commit();
    w->selectComponent(b);
    // Works as a toggle: this call lays the overlay over the selected component, and the second
    // one below takes it away and restores the tooltip.
    w->moveChangeMo();
    auto* mo = qobject_cast<TMo*>(w->findComponent(QStringLiteral("mo_page3_jButton1")));
    ASSERT_NE(mo, nullptr) << log().toStdString();
    EXPECT_EQ(mo->geometry(), b->geometry());
    EXPECT_EQ(w->toolButton(QStringLiteral("SpeedButtonMove"))->toolTip(), QStringLiteral("取消移动"));
    // A drag on the overlay moves the component below it.
    press(mo, {20, 20});
    moveTo(mo, {40, 30});
    release(mo, {40, 30});
    EXPECT_EQ(b->pos(), QPoint(30, 50));
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    w->selectComponent(b);
    w->moveChangeMo();
    // Runs pending deferred deletions now. No event loop runs here, so an overlay removed through
    // deleteLater() would otherwise still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->findComponent(QStringLiteral("mo_page3_jButton1")), nullptr);
    EXPECT_EQ(w->toolButton(QStringLiteral("SpeedButtonMove"))->toolTip(), QStringLiteral("移动"));
}

TEST_F(GestureTest, TheMoveHandleMovesItsContainer)
{
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {100, 100, 200, 100});
    commit();
    w->selectComponent(p);
    auto* logo = qobject_cast<TMoveLogo*>(w->getComponent(QStringLiteral("moveLogotv")));
    ASSERT_NE(logo, nullptr);
    // The handle is a separate widget, but its shift of (20, 10) lands on the panel: (100, 100)
    // becomes (120, 110), saved as one step.
    press(logo, {5, 5});
    moveTo(logo, {25, 15});
    release(logo, {25, 15});
    EXPECT_EQ(p->pos(), QPoint(120, 110));
    EXPECT_EQ(inFile(QStringLiteral("page3_jPanel1"), QStringLiteral("left")), QStringLiteral("120"));
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
}

} // namespace
