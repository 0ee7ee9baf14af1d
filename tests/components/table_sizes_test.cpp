/*
 * Checks the arithmetic of row heights and column widths when they are set, equalized or scaled,
 * and also the border, the clipboard texts and the alignment. Commands that ask for a number open
 * a dialog, so answerNumber() queues the reply before the command runs. Tables start with a border
 * of 2 and lines of 2: at 400 by 150 with 5 rows and 4 columns the rows are 28, 28, 28, 28, 26 and
 * the columns 98, 98, 98, 96.
 */
#include "components/UnitPropertyTabelColWidth.h"
#include "components/UnitPropertyTabelRowHeight.h"
#include "platform/ui.h"
#include "table_support.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QSpinBox>

namespace {

class TableSizesTest : public TableTest {
protected:
    // The dialogs are globals that outlive a test, so each is made only the first time it is
    // missing.
    void SetUp() override
    {
        TableTest::SetUp();
        if (!FormPropertyTabelRowHeight)
            FormPropertyTabelRowHeight = new TFormPropertyTabelRowHeight(FormMain);
        if (!FormPropertyTabelColWidth)
            FormPropertyTabelColWidth = new TFormPropertyTabelColWidth(FormMain);
    }
    // Queues the reply for the next dialog and must be called before the command that opens it. It
    // serves just the row height and column width dialogs: whatever is not the first is cast to
    // the second.
    static void answerNumber(int value)
    {
        // The number is captured by value because the handler runs after this function has
        // returned.
        platform::ui::queueModal([value](QDialog* d) {
            d->findChild<QSpinBox*>()->setValue(value);
            if (auto* h = qobject_cast<TFormPropertyTabelRowHeight*>(d))
                h->ButtonOk->click();
            else
                static_cast<TFormPropertyTabelColWidth*>(d)->ButtonOk->click();
            return int(QDialog::Accepted);
        });
    }
    // Widths in column order, read by the table's numbering from 1.
    static QList<int> widths(const TJTable* t)
    {
        QList<int> out;
        for (int c = 1; c <= t->ColCount; ++c)
            out << t->getColWidth(c);
        return out;
    }
    static QList<int> heights(const TJTable* t)
    {
        QList<int> out;
        for (int r = 1; r <= t->RowCount; ++r)
            out << t->getRowHeight(r);
        return out;
    }
};

TEST_F(TableSizesTest, RowHeightCommandSetsTheRowsOfTheSelection)
{
    TJTable* t = makeTable(5, 4, 400, 150); // rows 28 x4, 26
    // One cell is enough to mark its row, and rows 2 and 4 need not be adjacent. Each grows from
    // 28 to 40, so the table gains 12 twice.
    select(t, {{2, 1}, {4, 3}});
    answerNumber(40);
    t->editRowHeight();
    EXPECT_EQ(heights(t), (QList<int>{28, 40, 28, 40, 26}));
    EXPECT_EQ(t->Height(), 150 + 12 + 12);
    expectSoundGrid(t);

    platform::ui::queueModal([](QDialog* d) {
        static_cast<TFormPropertyTabelRowHeight*>(d)->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
    t->editRowHeight();
    EXPECT_EQ(t->Height(), 174);
}

TEST_F(TableSizesTest, ColumnWidthComesFromTheNextColumnExceptInTheLast)
{
    // Column 2 takes its extra 22 from column 3 (98 - 22 = 76) and the table stays at 400. The
    // last column has no neighbour to take from, so going from 96 to 50 narrows the table by 46 to
    // 354.
    struct Case {
        int col, width;
        QList<int> widths;
        int tableWidth;
    } cases[] = {
        {2, 120, {98, 120, 76, 96}, 400},
        {4, 50, {98, 98, 98, 50}, 354},
    };
    for (const Case& c : cases) {
        TJTable* t = makeTable(5, 4, 400, 150);
        t->setCurrentCell(t->getCell(3, c.col));
        answerNumber(c.width);
        t->editColWidth();
        EXPECT_EQ(widths(t), c.widths);
        EXPECT_EQ(t->Width(), c.tableWidth);
        expectSoundGrid(t);
        delete t;
    }
}

TEST_F(TableSizesTest, EqualizingKeepsTheSpan)
{
    TJTable* t = makeTable(3, 1, 100, 88);
    // growRow() takes a difference, which may be negative: the first two rows are brought to
    // exactly 20 and 40.
    t->growRow(t->getCell(1, 1), 20 - t->getRowHeight(1));
    t->growRow(t->getCell(2, 1), 40 - t->getRowHeight(2));
    const int last = t->getRowHeight(3);
    const int height = t->Height();
    select(t, {{1, 1}, {2, 1}});
    // The two selected rows share their sum: (20 + 40) / 2 = 30 each, so the third row and the
    // table's height do not change.
    t->equalizeRowHeights();
    EXPECT_EQ(heights(t), (QList<int>{30, 30, last}));
    EXPECT_EQ(t->Height(), height);

    // The figures below hold only with a last row of 26, so the test stops here if the starting
    // bands differ.
    ASSERT_EQ(last, 26);
    select(t, {{1, 1}, {2, 1}, {3, 1}});
    t->equalizeRowHeights(); // (30 + 30 + 26) / 3 = 28.67
    // Rounded to whole pixels, three rows of 29 add up to 87 rather than 86, so the table's height
    // is not compared here.
    EXPECT_EQ(heights(t), (QList<int>{29, 29, 29}));
}

TEST_F(TableSizesTest, ScalingGivesTheRemainderToTheLastColumn)
{
    TJTable* t = makeTable(5, 4, 400, 150);
    t->scaleToSize(400, 150, 600, 150);
    // The first three columns scale by 1.5 from 98 to 147. The last takes what is left after
    // borders and lines, 600 - 4 - 6 - 441 = 149, where scaling its 96 would give 144.
    EXPECT_EQ(widths(t), (QList<int>{147, 147, 147, 149}));
    EXPECT_EQ(t->Width(), 600);
    t->scaleToSize(600, 150, 600, 300);
    EXPECT_EQ(t->Height(), 300);
    expectSoundGrid(t);
}

TEST_F(TableSizesTest, BorderWidthKeepsTheOuterSize)
{
    TJTable* t = makeTable(2, 2, 200, 60);
    const QRect before = t->getCell(1, 1)->geometry();
    t->setBorderWidth(5);
    EXPECT_EQ(t->size(), QSize(200, 60));
    // Going from 2 to 5 moves the left and top edges of the first cell in by 3 while its right and
    // bottom edges stay, so the lines inside the table do not move.
    EXPECT_EQ(t->getCell(1, 1)->geometry(), before.adjusted(3, 3, 0, 0));
    EXPECT_EQ(t->boderTop->height(), 5);
    expectSoundGrid(t);
    // Zero and negative widths are raised to the minimum of 1.
    t->setBorderWidth(0);
    EXPECT_EQ(t->borderWidth, 1);
    t->setBorderWidth(-3);
    EXPECT_EQ(t->borderWidth, 1);
}

TEST_F(TableSizesTest, CopyAndPasteCellTexts)
{
    TJTable* t = makeTable(3, 3, 300, 90);
    EXPECT_EQ(t->cellsClipboardText(), "\r") << "nothing selected and no current cell";
    t->getCell(1, 1)->setText(QStringLiteral("a"));
    t->getCell(1, 2)->setText(QStringLiteral("b"));
    t->getCell(2, 1)->setText(QStringLiteral("c"));
    t->getCell(2, 2)->setText(QStringLiteral("d"));
    select(t, {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    // Tabs stand between the cells of a row, and each row ends with "\r", the last one too.
    EXPECT_EQ(t->cellsClipboardText(), "a\tb\rc\td\r");

    struct Case {
        // Pasting starts at the current cell. From 2,2 the four texts fit; from 3,3 only "1" has a
        // cell, and the rest is dropped without adding rows or columns.
        int row, col;
        QStringList texts; // cells 2,2 2,3 3,2 3,3
    } cases[] = {{2, 2, {"1", "2", "3", "4"}}, {3, 3, {"", "", "", "1"}}};
    for (const Case& c : cases) {
        t->clearAllCells();
        t->setCurrentCell(t->getCell(c.row, c.col));
        t->pasteText(QStringLiteral("1\t2\r\n3\t4\r\n"));
        EXPECT_EQ((QStringList{t->getCell(2, 2)->text(), t->getCell(2, 3)->text(), t->getCell(3, 2)->text(),
                               t->getCell(3, 3)->text()}),
                  c.texts);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\r"));
    t->setCurrentCell(t->getCell(1, 1));
    t->pasteCells();
    EXPECT_EQ(t->getCell(1, 2)->text(), "y");
    // Cutting copies the selected cell with its row end and then empties it.
    select(t, {{1, 1}});
    t->cutCells();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\r");
    EXPECT_EQ(t->getCell(1, 1)->text(), "");
}

TEST_F(TableSizesTest, AlignmentGoesToTheSelectionOrTheCurrentCell)
{
    TJTable* t = makeTable(1, 2, 200, 30);
    t->setCurrentCell(t->getCell(1, 1));
    t->setSelectedCellsAlign(QStringLiteral("right"));
    EXPECT_EQ(t->getCell(1, 1)->AlignCell(), "right");
    // The alignment value also carries vertical flags, so it is masked down to the horizontal part
    // before comparing.
    EXPECT_EQ(t->getCell(1, 1)->editor->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // With a selection, the change goes to the selected 1,2 and not to 1,1, which keeps its
    // "center".
    select(t, {{1, 2}});
    t->setSelectedCellsValign(QStringLiteral("top"));
    EXPECT_EQ(t->getCell(1, 2)->ValignCell(), "top");
    EXPECT_EQ(t->getCell(1, 1)->ValignCell(), "center");
}

} // namespace
