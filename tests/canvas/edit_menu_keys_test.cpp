#include "canvas/canvas_fixture.h"
#include "components/UnitTexts.h"
#include "support/windowmouse.h"
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace {

namespace wm = testsupport::windowmouse;
using EditMenuKeysTest = CanvasEditTest;

// Without the mend the 编辑 menu listed its commands without the keys that already ran
// them on the canvas.
TEST_F(EditMenuKeysTest, TheEditMenuShowsTheKeysOfTheCanvas)
{
    const struct {
        const char* item;
        QKeySequence key;
    } rows[] = {
        {"NUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},   {"NRedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"NCut", QKeySequence(Qt::CTRL | Qt::Key_X)},    {"NCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"NPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},  {"NDelete", QKeySequence(Qt::Key_Delete)},
        {"NSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    auto* edit = w->menuBar()->findChild<QMenu*>(QStringLiteral("NEdit"));
    ASSERT_NE(edit, nullptr);
    for (const auto& r : rows) {
        QAction* a = w->menuItem(QLatin1String(r.item));
        ASSERT_NE(a, nullptr) << r.item;
        EXPECT_TRUE(edit->actions().contains(a)) << r.item;
        EXPECT_EQ(a->shortcut(), r.key) << r.item; // what the menu draws beside the text
        EXPECT_FALSE(a->text().contains(QLatin1Char('\t'))) << r.item;
    }
}

// Shown in the menu, the keys stay the canvas's: Ctrl+Z on the canvas undoes one step,
// not two, and elsewhere in the window it undoes nothing.
TEST_F(EditMenuKeysTest, TheCanvasKeysStillActOnceAndOnlyOnTheCanvas)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {20, 20, 100, 30});
    commit();
    QApplication::setActiveWindow(w);
    wm::drag(b, {10, 10}, {60, 50});
    wm::drag(b, {10, 10}, {60, 50});
    ASSERT_EQ(b->pos(), QPoint(120, 100));
    ASSERT_TRUE(w->EditPageKeyDown->hasFocus());
    const QString newest = w->tabUndoPos[w->currentTab];
    const int steps = snapshotCount();

    w->TreeView->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->tabUndoPos[w->currentTab], newest);

    w->EditPageKeyDown->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->tabUndoPos[w->currentTab], QString::number(steps - 1)) << "one step back from the newest";
    EXPECT_EQ(inFile(QStringLiteral("page3_jButton1"), QStringLiteral("left")), QStringLiteral("70"));
}

} // namespace
