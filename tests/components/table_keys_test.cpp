/*
 * Feeds key presses, mouse input and editor resize requests to a small table and checks the
 * current cell, the selection, the texts and the band sizes afterwards. Keys go straight to
 * cellEditKeyDown(), whose result tells whether the table used the key or left it to the cell's
 * editor. Line drags and one right click travel as real Qt events, while presses on cells call the
 * table's mouse methods directly. The fixture supplies the table and the grid check.
 */
#include "components/UnitDialogBase.h"
#include "table_support.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextCursor>

namespace {

using TableKeysTest = TableTest;

TEST_F(TableKeysTest, ArrowKeysLeaveTheCellOnlyAtTheEdgeOfItsText)
{
    // Cell 1,1 is merged over rows 1 and 2 so that moving down has to skip the covered slot 2,1
    // and land in 3,1.
    TJTable* t = makeTable(3, 2, 200, 90);
    select(t, {{1, 1}, {2, 1}});
    t->mergeCells(); // 1,1 spans rows 1-2
    t->clearCellSelection();
    TJCellEdit* editor = t->getCell(1, 1)->editor;
    editor->setPlainText(QStringLiteral("ab"));
    // With the text "ab", caret 2 is the end and caret 0 the start. Left at caret 1 is left to the
    // editor, so it is not consumed. At caret 0, Left and Up are consumed although no cell lies
    // that way, and the current cell stays.
    struct Case {
        int key, caret;
        bool consumed;
        const char* target; // CurrentCell afterwards
    } cases[] = {
        {Qt::Key_Down, 2, true, "jTable1_cell_3_1"}, {Qt::Key_Right, 2, true, "jTable1_cell_1_2"},
        {Qt::Key_Left, 1, false, "jTable1_cell_1_1"}, {Qt::Key_Left, 0, true, "jTable1_cell_1_1"},
        {Qt::Key_Up, 0, true, "jTable1_cell_1_1"},
    };
    for (const Case& c : cases) {
        // An earlier case may have moved on to another cell, so each case first returns to 1,1 and
        // then places the caret.
        t->setCurrentCell(t->getCell(1, 1));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(c.caret);
        editor->setTextCursor(cursor);
        const bool consumed = t->cellEditKeyDown(editor, c.key, Qt::NoModifier);
        EXPECT_EQ(consumed, c.consumed) << c.key << " at " << c.caret;
        EXPECT_EQ(t->CurrentCell()->Name(), c.target) << c.key << " at " << c.caret;
    }
    // Cell 3,1 is empty, so its caret is at the start and the end of the text at once and Down
    // counts as leaving the cell.
    TJCellEdit* last = t->getCell(3, 1)->editor;
    t->setCurrentCell(t->getCell(3, 1));
    t->cellEditKeyDown(last, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(t->CurrentCell()->Name(), "jTable1_cell_3_1") << "down in the last row goes nowhere";
}

TEST_F(TableKeysTest, WithTwoComponentsSelectedKeysGoToTheCanvas)
{
    TJTable* t = makeTable(1, 1, 100, 30);
    // With two names selected even a plain letter is reported as consumed, so it is not typed into
    // the cell.
    FormMain->selectedNames = QStringList{QStringLiteral("jTable1"), QStringLiteral("jButton1")};
    EXPECT_TRUE(t->cellEditKeyDown(t->getCell(1, 1)->editor, Qt::Key_A, Qt::NoModifier));
}

TEST_F(TableKeysTest, PasteSpreadsOnlyTextsWithTabsOrLines)
{
    TJTable* t = makeTable(2, 2, 200, 60);
    TJCellEdit* editor = t->getCell(1, 1)->editor;
    t->setCurrentCell(t->getCell(1, 1));
    // A line break at the very end does not make a second row: "plain\r\n" stays in 1,1. A tab
    // moves one column right, and a lone "\r" moves one row down.
    struct Case {
        const char* clip;
        const char* cell11;
        const char* cell12;
        const char* cell21;
    } cases[] = {
        {"plain\r\n", "plain", "", ""},
        {"p\tq", "p", "q", ""},
        {"u\rv", "u", "", "v"},
    };
    for (const Case& c : cases) {
        t->clearAllCells();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        EXPECT_TRUE(t->cellEditKeyDown(editor, Qt::Key_V, Qt::ControlModifier));
        // Only this cell is trimmed, because the plain text may keep its closing line break there.
        // The neighbours must match exactly.
        EXPECT_EQ(t->getCell(1, 1)->text().trimmed(), c.cell11) << c.clip;
        EXPECT_EQ(t->getCell(1, 2)->text(), c.cell12) << c.clip;
        EXPECT_EQ(t->getCell(2, 1)->text(), c.cell21) << c.clip;
    }
}

TEST_F(TableKeysTest, DraggingALineStopsAtTwiceThePadding)
{
    TJTable* t = makeTable(5, 4, 400, 150);
    // Positions are local to the widget; the global position is worked out at the moment of
    // sending, so it follows a line that has moved. A release reports no button as still held, as
    // Qt does for real input.
    const auto send = [](QWidget* w, QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    TLine* line = t->getDownLine(2, 1);
    send(line, QEvent::MouseButtonPress, {5, 0});
    send(line, QEvent::MouseMove, {5, -100});
    send(line, QEvent::MouseButtonRelease, {5, -100});
    // The drag asks for far less than nothing, so the height stops at the minimum of 4, twice the
    // padding of 2.
    EXPECT_EQ(t->getRowHeight(2), 4);
    expectSoundGrid(t);

    TLine* v = t->getRightLine(1, 1);
    const int total = t->Width();
    send(v, QEvent::MouseButtonPress, {0, 5});
    send(v, QEvent::MouseMove, {500, 5});
    send(v, QEvent::MouseButtonRelease, {500, 5});
    // An inner line only shifts width between its two neighbours: column 2 gives way down to 4 and
    // the table's width stays the same.
    EXPECT_EQ(t->getColWidth(2), 4);
    EXPECT_EQ(t->Width(), total);

    send(t->boderRight, QEvent::MouseButtonPress, {0, 5});
    send(t->boderRight, QEvent::MouseMove, {300, 5});
    send(t->boderRight, QEvent::MouseButtonRelease, {300, 5});
    // The outer bar resizes the table itself. Move and release at the same point must together
    // count the 300 pixels once.
    EXPECT_EQ(t->Width(), total + 300);
    expectSoundGrid(t);
}

TEST_F(TableKeysTest, DraggingAcrossCellsSelectsThem)
{
    TJTable* t = makeTable(3, 3, 300, 90);
    TJCell* from = t->getCell(1, 1);
    t->cellMouseDown(from, Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(t->CurrentCell(), from);
    EXPECT_EQ(FormMain->selectedNames, QStringList{QStringLiteral("jTable1")});
    // The position is relative to the cell where the drag began, not to the cell under the mouse.
    // Cell 1,1 starts at 2,2, so this is 152,42 in the table.
    t->cellMouseMove(from, Qt::NoModifier, 150, 40); // into cell 2,2
    t->cellMouseUp(from, Qt::LeftButton, Qt::NoModifier, 150, 40);
    // The drag selects the rectangle between its two end cells, here rows 1-2 by columns 1-2,
    // which makes it mergeable.
    EXPECT_EQ(t->selectedCellCount(), 4);
    EXPECT_FALSE(t->cellSelecting());
    EXPECT_TRUE(t->canMergeCells());
}

TEST_F(TableKeysTest, RightClickSelectsTheTableAndOpensTheCellPopup)
{
    TJTable* t = makeTable(2, 2, 200, 60);
    // The list of opened popups is shared beyond this test, so it is emptied before the exact
    // comparison below.
    canvasservices::openedPopupKinds().clear();
    t->cellMouseDown(t->getCell(2, 1), Qt::RightButton, Qt::NoModifier, 3, 3);
    EXPECT_EQ(FormMain->selectedNames, QStringList{QStringLiteral("jTable1")});
    const auto press = [](QWidget* w, Qt::MouseButton button) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button, button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // A text editor gets its mouse events through its viewport, so the press is sent there. It
    // opens a different popup from the press on the cell.
    press(t->getCell(1, 1)->editor->viewport(), Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), (QStringList{"tableCell", "tableCellEdit"}));
}

TEST_F(TableKeysTest, EditorGrowingPastTheCellGrowsTheRow)
{
    TJTable* t = makeTable(2, 1, 100, 60); // rows 27
    TJCellEdit* editor = t->getCell(1, 1)->editor;
    const int height = t->Height();
    editor->resizeRequest(QRect(editor->x(), editor->y(), editor->width(), 40));
    // The row takes the editor's 40 plus the padding of 2 above and below. It grows from 27 to 44,
    // and the table gains the same 17.
    EXPECT_EQ(t->getRowHeight(1), 44);
    EXPECT_EQ(t->Height(), height + 17);
    editor->resizeRequest(QRect(editor->x(), editor->y(), editor->width(), 10));
    EXPECT_EQ(t->getRowHeight(1), 44) << "a shrinking editor never shrinks its row";
}

} // namespace
