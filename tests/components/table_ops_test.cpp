/*
 * Runs the operations that change a table's structure (merge, split, insert, delete) and checks
 * the spans, the counts and the geometry they leave. It also follows the page document, where
 * components nested in a cell refer to it by its name: they must be renamed with a moving cell and
 * removed with an absorbed one. Each test shapes a table through select() and setCurrentCell(),
 * runs the operation and compares. The split command is driven through its dialog, answered by a
 * queued handler.
 */
#include "components/UnitPropertyTabelCellSplit.h"
#include "platform/ui.h"
#include "table_support.h"
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

namespace {

using TableOpsTest = TableTest;

// Each case builds a table, shapes it, runs one operation and states the spans after it.
TEST_F(TableOpsTest, StructureOperationsKeepTheGridModel)
{
    // An empty spans text stands for a table without cells. The counts are stated separately
    // because a table that loses all its rows still keeps its column count, as in "delete all
    // rows", which ends at 0 by 2.
    struct Case {
        const char* name;
        int rows, cols;
        std::function<void(TJTable*)> run;
        const char* spans;
        int rowCount, colCount;
    } cases[] = {
        {"merge 2x2 into one", 2, 2, [](TJTable* t) { select(t, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}); t->mergeCells(); },
         "1,1 2x2", 2, 2},
        {"merge one cell changes nothing", 2, 2, [](TJTable* t) { select(t, {{2, 2}}); t->mergeCells(); },
         "1,1 1x1 | 1,2 1x1 | 2,1 1x1 | 2,2 1x1", 2, 2},
        {"an L-shaped selection is not merged", 2, 2, [](TJTable* t) { select(t, {{1, 1}, {1, 2}, {2, 1}}); t->mergeCells(); },
         "1,1 1x1 | 1,2 1x1 | 2,1 1x1 | 2,2 1x1", 2, 2},
        {"split a plain cell into 3 rows", 3, 2, [](TJTable* t) { t->splitCellRows(t->getCell(2, 1), 3); },
         "1,1 1x1 | 1,2 1x1 | 2,1 1x1 | 2,2 3x1 | 3,1 1x1 | 4,1 1x1 | 5,1 1x1 | 5,2 1x1", 5, 2},
        {"split a 3-row cell into 2", 3, 2,
         [](TJTable* t) {
             // Three rows are already there, so no row is added. The split shares them out as 2
             // and 1, with the larger part on top. Splitting a one-row cell into 3 has to add two
             // rows instead, and the neighbour 2,2 stretches to 3x1.
             select(t, {{1, 1}, {2, 1}, {3, 1}});
             t->mergeCells();
             t->splitCellRows(t->getCell(1, 1), 2);
         },
         "1,1 2x1 | 1,2 1x1 | 2,2 1x1 | 3,1 1x1 | 3,2 1x1", 3, 2},
        {"split a cell into 2 columns", 1, 2, [](TJTable* t) { t->splitCellCols(t->getCell(1, 2), 2); },
         "1,1 1x1 | 1,2 1x1 | 1,3 1x1", 1, 3},
        {"insert above a row with a 2-row cell", 3, 2,
         [](TJTable* t) {
             // Cell 2,1 starts in the row of the current cell and covers rows 2-3. It stretches
             // over the new row and keeps its start at row 2, while the one-row cell 2,2 moves
             // down to 3,2 and a new 2,2 appears above it.
             select(t, {{2, 1}, {3, 1}});
             t->mergeCells();
             t->setCurrentCell(t->getCell(2, 2));
             t->insertRowAbove();
         },
         "1,1 1x1 | 1,2 1x1 | 2,1 3x1 | 2,2 1x1 | 3,2 1x1 | 4,2 1x1", 4, 2},
        {"insert below a row where a cell above ends", 3, 2,
         [](TJTable* t) {
             // The merged cell ends in the row of the current cell and another row follows, so it
             // keeps its 2 rows. The new row gets a cell of its own in column 1.
             select(t, {{1, 1}, {2, 1}});
             t->mergeCells();
             t->setCurrentCell(t->getCell(2, 2));
             t->insertRowBelow();
         },
         "1,1 2x1 | 1,2 1x1 | 2,2 1x1 | 3,1 1x1 | 3,2 1x1 | 4,1 1x1 | 4,2 1x1", 4, 2},
        {"insert below the last row", 2, 2,
         [](TJTable* t) {
             // The same shape at the bottom of the table behaves differently: with no row below,
             // the merged cell stretches from 2 to 3 rows and the new row gets a cell in column 2
             // only.
             select(t, {{1, 1}, {2, 1}});
             t->mergeCells();
             t->setCurrentCell(t->getCell(2, 2));
             t->insertRowBelow();
         },
         "1,1 3x1 | 1,2 1x1 | 2,2 1x1 | 3,2 1x1", 3, 2},
        {"a 2-column cell gets a 2-column cell in the new row", 2, 3,
         [](TJTable* t) {
             // The new row copies the column spans of the row it is inserted beside: 1,1 is 1x2
             // again and 1,3 stays single. The old cells move to row 2.
             select(t, {{1, 1}, {1, 2}});
             t->mergeCells();
             t->setCurrentCell(t->getCell(1, 1));
             t->insertRowAbove();
         },
         "1,1 1x2 | 1,3 1x1 | 2,1 1x2 | 2,3 1x1 | 3,1 1x1 | 3,2 1x1 | 3,3 1x1", 3, 3},
        {"insert a column left", 2, 2,
         [](TJTable* t) {
             // Inserting left of column 2 pushes the old column 2 to 3 and puts new cells in
             // column 2 of both rows.
             t->setCurrentCell(t->getCell(1, 2));
             t->insertColLeft();
         },
         "1,1 1x1 | 1,2 1x1 | 1,3 1x1 | 2,1 1x1 | 2,2 1x1 | 2,3 1x1", 2, 3},
        {"insert without a current cell changes nothing", 1, 2, [](TJTable* t) { t->insertColRight(); },
         "1,1 1x1 | 1,2 1x1", 1, 2},
        {"delete all rows", 2, 2, [](TJTable* t) { t->selectAllCells(); t->deleteRows(); }, "", 0, 2},
        {"delete with a partial row does nothing", 2, 2, [](TJTable* t) { select(t, {{1, 1}}); t->deleteRows(); },
         "1,1 1x1 | 1,2 1x1 | 2,1 1x1 | 2,2 1x1", 2, 2},
        {"delete a middle column", 2, 3, [](TJTable* t) { select(t, {{1, 2}, {2, 2}}); t->deleteCols(); },
         "1,1 1x1 | 1,2 1x1 | 2,1 1x1 | 2,2 1x1", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size grows with the counts, so each case starts with similar bands of about 100 by
        // 30 pixels.
        TJTable* t = makeTable(c.rows, c.cols, 100 * c.cols, 30 * c.rows);
        c.run(t);
        EXPECT_EQ(spans(t), c.spans);
        EXPECT_EQ(t->RowCount, c.rowCount);
        EXPECT_EQ(t->ColCount, c.colCount);
        // A table without rows has no cells or lines to check against its height, so the grid
        // check is left out for it.
        if (t->RowCount > 0)
            expectSoundGrid(t);
        // The next case makes a table with the same name, so this one and its cells must be gone
        // first. The selection is cleared for the same reason: it could still name the old table.
        delete t;
        FormMain->selectedNames.clear();
    }
}

TEST_F(TableOpsTest, SplittingAddsRowsOfTheCellsHeight)
{
    TJTable* t = makeTable(3, 2, 200, 90);
    const int height = t->Height();
    const int rowHeight = t->getRowHeight(2);
    t->splitCellRows(t->getCell(2, 1), 3);
    EXPECT_EQ(t->getRowHeight(3), rowHeight);
    EXPECT_EQ(t->getRowHeight(4), rowHeight);
    // The cell keeps its height and the two extra rows copy it. Each of them also brings one line,
    // hence the thickness counted twice.
    EXPECT_EQ(t->Height(), height + 2 * (rowHeight + t->lineThickness));
}

TEST_F(TableOpsTest, MergingRemovesTheOtherCellsAndWhatIsNestedInThem)
{
    TJTable* t = makeTable(2, 2, 200, 60);
    // The entries cover each way a component can depend on an absorbed cell: directly (jButton1),
    // through a container (jLabel1 in jPanel1), and by reference to a picture (jHotOval1). The
    // last has jPage as its parent and names jImage1 only in ParentImageName, so following parents
    // alone would miss it.
    addEntry(QStringLiteral("jButton1"), QStringLiteral("jTable1_cell_1_2"));
    addEntry(QStringLiteral("jPanel1"), QStringLiteral("jTable1_cell_2_2"), QStringLiteral("TJPanel"));
    addEntry(QStringLiteral("jLabel1"), QStringLiteral("jPanel1"));
    addEntry(QStringLiteral("jImage1"), QStringLiteral("jTable1_cell_2_2"), QStringLiteral("TJImage"));
    addEntry(QStringLiteral("jHotOval1"), QStringLiteral("jPage"), QStringLiteral("TJHotOval"));
    page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jHotOval1"))
        .child(QStringLiteral("ParentImageName")).setText(QStringLiteral("jImage1"));
    // The top left cell survives the merge, so what is nested in it and its text must stay.
    addEntry(QStringLiteral("jKeep"), QStringLiteral("jTable1_cell_1_1"));
    t->getCell(1, 1)->setText(QStringLiteral("kept"));
    t->getCell(1, 2)->setText(QStringLiteral("lost"));
    select(t, {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    t->mergeCells();
    for (const char* gone : {"jButton1", "jPanel1", "jLabel1", "jImage1", "jHotOval1"})
        EXPECT_EQ(parentOf(QLatin1String(gone)), "<gone>") << gone;
    EXPECT_EQ(parentOf(QStringLiteral("jKeep")), "jTable1_cell_1_1");
    // Names must leave nameList along with their entries. Of the six added, just jKeep remains.
    EXPECT_EQ(page->documentElement().child(QStringLiteral("nameList")).childCount(), 1);
    EXPECT_EQ(t->getCell(1, 1)->text(), "kept");
    // The merged cell fills the inside of the borders: 200 - 2 * 2 = 196 wide and 60 - 2 * 2 = 56
    // high.
    EXPECT_EQ(t->getCell(1, 1)->geometry(), QRect(2, 2, 196, 56));
}

TEST_F(TableOpsTest, NestedComponentsFollowTheirCellWhenRowsMove)
{
    // Entries start in row 3. One more row above makes that row 4, and one row fewer makes it row
    // 2; the parent names have to follow.
    struct Case {
        const char* name;
        std::function<void(TJTable*)> run;
        const char* parent;
    } cases[] = {
        {"row inserted above row 1",
         [](TJTable* t) {
             t->setCurrentCell(t->getCell(1, 1));
             t->insertRowAbove();
         },
         "jTable1_cell_4_1"},
        {"row 2 deleted",
         [](TJTable* t) {
             select(t, {{2, 1}, {2, 2}});
             t->deleteRows();
         },
         "jTable1_cell_2_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, or the entries of the first case would be found again
        // under the same names.
        page->loadFromText(QStringLiteral("<page><nameList></nameList><componet></componet></page>"));
        TJTable* t = makeTable(3, 2, 200, 90);
        addEntry(QStringLiteral("jButton1"), QStringLiteral("jTable1_cell_3_1"));
        addEntry(QStringLiteral("jButton2"), QStringLiteral("jTable1_cell_3_2"));
        c.run(t);
        EXPECT_EQ(parentOf(QStringLiteral("jButton1")), c.parent);
        // The row count must agree with the cells: the last row has to have a cell that can be
        // found by its number.
        EXPECT_NE(t->getCell(t->RowCount, 1), nullptr);
        delete t;
    }
}

TEST_F(TableOpsTest, FreedCellsLeaveCurrentCellAndSelectedCellsKeepTheirEdges)
{
    TJTable* t = makeTable(2, 2, 200, 60);
    // The current cell is one that the merge frees. Keeping the pointer would leave the table with
    // a deleted cell, so it has to become null.
    t->setCurrentCell(t->getCell(2, 2));
    select(t, {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    t->mergeCells();
    EXPECT_EQ(t->CurrentCell(), nullptr);
    EXPECT_TRUE(t->getCell(1, 1)->Selected());

    // makeTable() names its table jTable1, and that table still exists, so the second one is built
    // by hand under another name.
    auto* u = new TJTable(FormMain, host.get());
    u->setName(QStringLiteral("jTable2"));
    u->setBounds(0, 100, 100, 60);
    u->buildGrid(2, 1);
    // The selected cell is not the current one: 2,1 is selected, and the insertion above 1,1
    // pushes it to 3,1.
    select(u, {{2, 1}});
    u->setCurrentCell(u->getCell(1, 1));
    u->insertRowAbove();
    TJCell* moved = u->getCell(3, 1);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->Selected());
    // The edge drawn around a selected cell is a named component of its own, with the cell's name
    // in front. It must be renamed with the cell, and nothing may stay behind under the old name.
    EXPECT_NE(FormMain->findComponent(QStringLiteral("jTable2_cell_3_1_leftSelected")), nullptr);
    EXPECT_EQ(FormMain->findComponent(QStringLiteral("jTable2_cell_2_1_leftSelected")), nullptr);
}

TEST_F(TableOpsTest, SplitCommandUsesTheDialog)
{
    // The dialog is a global made once and kept for later tests, so it is created only when none
    // exists yet.
    if (!FormPropertyTabelCellSplit)
        FormPropertyTabelCellSplit = new TFormPropertyTabelCellSplit(FormMain);
    TJTable* t = makeTable(1, 1, 100, 30);
    t->setCurrentCell(t->getCell(1, 1));
    // The handler must be queued before splitCell(), which opens the dialog and returns only when
    // it is answered. The cast relies on the split dialog being the next one to open.
    platform::ui::queueModal([](QDialog* d) {
        auto* split = static_cast<TFormPropertyTabelCellSplit*>(d);
        split->RadioButtonCol->click();
        split->SpinEditNum->setValue(3);
        split->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    t->splitCell();
    EXPECT_EQ(t->ColCount, 3);
    platform::ui::queueModal([](QDialog* d) {
        static_cast<TFormPropertyTabelCellSplit*>(d)->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
    t->splitCell();
    // A cancelled dialog leaves the 3 columns of the first split.
    EXPECT_EQ(t->ColCount, 3);
    select(t, {{1, 1}, {1, 2}});
    // Splitting works on one cell, so with two cells selected it is not offered.
    EXPECT_FALSE(t->canSplitCell());
}

} // namespace
