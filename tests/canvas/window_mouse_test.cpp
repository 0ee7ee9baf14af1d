#include "canvas/canvas_fixture.h"
#include "components/UnitContainers.h"
#include "components/UnitTexts.h"
#include "support/windowmouse.h"

// Gestures delivered through the top-level window, as the X server delivers them: Qt
// picks the receiver and keeps its implicit grab, so a control hidden or covered
// mid-gesture shows here as it does to a user.

namespace {

namespace wm = testsupport::windowmouse;
using WindowMouseTest = CanvasEditTest;

// Without the mend the press hid the pressed grip, Qt dropped its grab, and the
// moves and the release never reached the resize.
TEST_F(WindowMouseTest, AGripResizesWhenPressedThroughTheWindow)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 100, 50});
    commit();
    w->selectComponent(b);
    QWidget* g = grip("selectImageRightDown");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(wm::widgetAt(g, {3, 3}), g);
    const QPoint start = g->mapTo(w, QPoint(3, 3));
    wm::press(w, start);
    wm::move(w, start + QPoint(10, 5));
    wm::move(w, start + QPoint(20, 10));
    wm::release(w, start + QPoint(20, 10));
    EXPECT_EQ(b->geometry(), QRect(10, 10, 119, 59));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("width")), QStringLiteral("119"));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("height")), QStringLiteral("59"));
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    ASSERT_NE(grip("selectImageLeftUp"), nullptr); // the grips come back at the new bounds
    EXPECT_TRUE(grip("selectImageLeftUp")->isVisible());
}

// Without the mend the end of a mouse move kept the old reading order, so the
// generated page ignored the move.
TEST_F(WindowMouseTest, AMoveThroughTheWindowUpdatesTheReadingOrder)
{
    add<TJButton>(QStringLiteral("page3_jButton1"), {10, 100, 100, 30});
    auto* second = add<TJButton>(QStringLiteral("page3_jButton2"), {10, 300, 100, 30});
    commit();
    ASSERT_EQ(section("nameList"), QStringList({QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton2")}));
    QWidget* on = wm::widgetAt(second, {20, 10});
    ASSERT_NE(on, nullptr);
    const QPoint start = second->mapTo(w, QPoint(20, 10));
    wm::press(w, start);
    wm::move(w, start - QPoint(0, 100));
    wm::move(w, start - QPoint(0, 290));
    wm::release(w, start - QPoint(0, 290));
    EXPECT_EQ(second->pos(), QPoint(10, 10));
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton2"), QStringLiteral("top")), QStringLiteral("10"));
    EXPECT_EQ(section("nameList"), QStringList({QStringLiteral("page3_jButton2"), QStringLiteral("page3_jButton1")}));
    EXPECT_EQ(section("componet").value(0), QStringLiteral("page3_jButton2"));
}

TEST_F(WindowMouseTest, ABandOnThePageSelectsWhatItCovers)
{
    add<TJButton>(QStringLiteral("page3_jButton1"), {40, 40, 60, 30});
    add<TJButton>(QStringLiteral("page3_jButton2"), {140, 40, 60, 30});
    add<TJButton>(QStringLiteral("page3_jButton3"), {400, 400, 60, 30});
    commit();
    ASSERT_EQ(wm::widgetAt(form, {10, 10}), form);
    wm::drag(form, {10, 10}, {250, 120});
    QStringList got = w->selectedNames;
    got.sort();
    EXPECT_EQ(got, QStringList({QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton2")}));
    EXPECT_TRUE(unchanged());
}

TEST_F(WindowMouseTest, ACtrlBandInsideAPanelSelectsItsChildren)
{
    auto* panel = add<TJPanel>(QStringLiteral("page3_jPanel1"), {20, 20, 400, 300});
    add<TJButton>(QStringLiteral("page3_jButton1"), {20, 20, 60, 30}, panel, QStringLiteral("page3_jPanel1"));
    add<TJButton>(QStringLiteral("page3_jButton2"), {200, 200, 60, 30}, panel, QStringLiteral("page3_jPanel1"));
    commit();
    ASSERT_EQ(wm::widgetAt(panel, {5, 5}), panel);
    wm::drag(panel, {5, 5}, {120, 100}, Qt::ControlModifier);
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton1")});
}

} // namespace

#include "components/UnitDataGrid.h"
#include <QTableWidget>

namespace {

// Without the mend the grid's table was made after the control was shown and stayed
// hidden: no cells, no lines, and a double-click edited nothing.
TEST_F(WindowMouseTest, TheDataGridShowsItsCellsAndEditsThemInPlace)
{
    auto* g = add<TJDataGrid>(QStringLiteral("page3_jDataGrid1"), {20, 20, 300, 120});
    g->initGrid(3, 4);
    g->toggleFixedRow();
    g->setCell(0, 1, QStringLiteral("标题"));
    commit();
    ASSERT_TRUE(g->grid->isVisible());
    const QRect cell = g->grid->visualRect(g->grid->model()->index(2, 1));
    ASSERT_TRUE(cell.isValid());
    EXPECT_EQ(wm::widgetAt(g->grid->viewport(), cell.center()), g->grid->viewport());
    wm::doubleClick(g->grid->viewport(), cell.center());
    auto* editor = g->grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The grid draws something: the title row's fill differs from the page behind it.
    const QImage shot = g->grid->viewport()->grab().toImage();
    const QRect title = g->grid->visualRect(g->grid->model()->index(1, 0));
    EXPECT_EQ(QColor(shot.pixel(title.topLeft() + QPoint(3, 3))), QColor(0xCE, 0xDD, 0xF0));
}

TEST_F(WindowMouseTest, AComponentOverTheDataGridGetsItsOwnClicks)
{
    auto* g = add<TJDataGrid>(QStringLiteral("page3_jDataGrid1"), {20, 20, 300, 120});
    g->initGrid(3, 4);
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {60, 60, 80, 30});
    commit();
    wm::press(b, {10, 10});
    wm::release(b, {10, 10});
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton1")});
}

} // namespace
