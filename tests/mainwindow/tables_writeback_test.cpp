/*
 * Checks what flushTables and flushDataGrids write from live controls into the page document. Each
 * test queues an answer for the size dialog, drops a new component on the page, edits it, flushes,
 * and reads the component's entry back from the document. Until the flush the edits live only in
 * the control, so the document is read after it. Expected sizes are taken from the control itself,
 * which keeps the tests independent of the layout's actual pixels.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitTable.h"
#include "drop/drop_fixture.h"

// Tables and data grids edited on the canvas reach the page document before it is written.

namespace {

class WriteBackTest : public DropTest {
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        openProject(QStringLiteral("Jquery"));
    }
    // Lists the attributes in the order in which they are stored, so comparisons with it check the
    // order as well as the names.
    static QStringList attributeNames(const platform::XmlNode& node)
    {
        QStringList out;
        for (pugi::xml_attribute a = node.raw().first_attribute(); a; a = a.next_attribute())
            out << QString::fromUtf8(a.name());
        return out;
    }
};

TEST_F(WriteBackTest, A2x2TableWithAMergedFirstRow)
{
    // The answer is queued first because dropping a table asks for its rows and columns.
    answerGridDialog(2, 2);
    const QString name = dropNew(QStringLiteral("表格"), page(), QPoint(300, 300));
    auto* table = qobject_cast<TJTable*>(control(name));
    ASSERT_NE(table, nullptr);
    // Starts from an empty selection, so the merge takes just the two cells of the first row.
    table->clearCellSelection();
    table->getCell(1, 1)->setSelected(true);
    table->getCell(1, 2)->setSelected(true);
    ASSERT_TRUE(table->canMergeCells());
    table->mergeCells();
    table->createCellEditor(table->getCell(2, 1), QStringLiteral("x"));

    w->flushTables();
    const platform::XmlNode e = entry(name);
    EXPECT_EQ(docread::childText(e, "rowCount"), "2");
    EXPECT_EQ(docread::childText(e, "colCount"), "2");
    const platform::XmlNode grid = e.findChild("table");
    ASSERT_EQ(grid.childCount(), 2);
    const platform::XmlNode first = grid.childAt(0), second = grid.childAt(1);
    EXPECT_EQ(attributeNames(first), QStringList({"height", "top"}));
    // The merged row stores one cell with colspan 2; the covered cell gets no node of its own.
    ASSERT_EQ(first.childCount(), 1);
    const platform::XmlNode merged = first.childAt(0);
    EXPECT_EQ(attributeNames(merged), QStringList({"colspan", "rowspan", "align", "valign", "left", "width", "height"}));
    EXPECT_EQ(merged.attribute("colspan"), "2");
    EXPECT_EQ(merged.attribute("rowspan"), "1");
    EXPECT_EQ(merged.attribute("width"), QString::number(table->getCell(1, 1)->width()));
    ASSERT_EQ(second.childCount(), 2);
    EXPECT_EQ(second.attribute("top"), QString::number(table->getCell(2, 1)->y()));
    EXPECT_EQ(second.childAt(0).text(), "x");
    EXPECT_EQ(second.childAt(1).text(), ""); // never edited: no editor, no text

    // A copy shown in a frame holder is never written back.
    table->linkedPageFlag = QStringLiteral("ok");
    // The control now has 3 rows, yet the document still says 2 after the flush.
    table->insertRowBelow();
    w->flushTables();
    EXPECT_EQ(docread::childText(entry(name), "rowCount"), "2");
}

TEST_F(WriteBackTest, ADataGridWritesItsRowsBelowTheFixedOneWithWidthsOnTheFirst)
{
    answerGridDialog(2, 2);
    const QString name = dropNew(QStringLiteral("数据表格"), page(), QPoint(300, 300));
    auto* grid = qobject_cast<TJDataGrid*>(control(name));
    ASSERT_NE(grid, nullptr) << name.toStdString() << " " << (control(name) ? control(name)->metaObject()->className() : "none");
    // The column comes first here: this is column 1 of the last row.
    grid->setCell(1, grid->RowCount() - 1, QStringLiteral("last"));
    for (const int fixed : {1, 0}) {
        SCOPED_TRACE(fixed);
        // The toggle runs only when the grid is not yet in the wanted state, so each round gets
        // its own fixed row count whatever the grid started with.
        if (grid->FixedRows() != fixed)
            grid->toggleFixedRow();
        w->flushDataGrids();
        const platform::XmlNode rows = entry(name).findChild("datatable");
        ASSERT_EQ(rows.childCount(), grid->RowCount() - fixed);
        EXPECT_EQ(attributeNames(rows.childAt(0).childAt(0)), QStringList({"width"}));
        EXPECT_EQ(rows.childAt(0).childAt(1).attribute("width"), QString::number(grid->colWidth(1)));
        EXPECT_FALSE(rows.childAt(1).childAt(0).hasAttribute("width"));
        // Grid row `fixed` is the first one stored: row 1 when row 0 is fixed, and row 0 when none
        // is.
        EXPECT_EQ(rows.childAt(0).attribute("height"), QString::number(grid->rowHeight(fixed)));
        EXPECT_EQ(rows.childAt(rows.childCount() - 1).childAt(1).text(), grid->cell(1, grid->RowCount() - 1));
    }
}

} // namespace
