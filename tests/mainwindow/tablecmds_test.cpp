/*
 * Triggers the table, data grid and list commands by the object name of their menu action and
 * checks what reaches the component and the page document. A test builds its component on the
 * host, puts its name into the selection lists of FormMain, and then triggers the action; the
 * handler finds its target through that selection. Main menu and popup hold separate actions for
 * the same commands, so tests mix names from both. FormMain, the page document and the record of
 * dialogs are shared state, which is why the order of building, selecting and running matters.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitList.h"
#include "properties/UnitColorWin.h"
#include "components/table_support.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// A table and a data grid on a host with an open page document, and the menus built.
class TableCommandsTest : public TableTest {
protected:
    // The menus are built before a test can look up an action. The records are cleared last, so an
    // empty list later means that the test's own commands asked nothing.
    void SetUp() override
    {
        TableTest::SetUp();
        FormMain->createMainMenu();
        FormMain->initLanguageMain();
        platform::ui::clearRecords();
    }
    QMenu* menu(const char* name) { return FormMain->findChild<QMenu*>(QLatin1String(name)); }
    // A failed ASSERT in this helper leaves only the helper: the test is marked as failed but goes
    // on with its next line.
    void run(const char* item)
    {
        QAction* a = FormMain->menuItem(QLatin1String(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    // The three lists run in parallel, one entry per selected component. They are replaced
    // together so that their lengths stay equal; "0" is enough as a position here.
    void selectOnly(const QString& name)
    {
        FormMain->selectedNames = {name};
        FormMain->selectedTops = {QStringLiteral("0")};
        FormMain->selectedLefts = {QStringLiteral("0")};
    }
    // Makes a grid of 3 rows and 4 columns. It also adds an entry with the row count to the page
    // document, so a test that compares the document has to take its baseline after this call.
    TJDataGrid* makeGrid()
    {
        auto* g = new TJDataGrid(FormMain, host.get());
        g->setName(QStringLiteral("jDataGrid1"));
        g->setBounds(0, 300, 400, 200);
        g->initGrid(3, 4);
        page->documentElement()
            .child(QStringLiteral("componet"))
            .addChild(QStringLiteral("jDataGrid1"))
            .child(QStringLiteral("rowCount"))
            .setText(QStringLiteral("3"));
        return g;
    }
    // RowCount is set before buildRows, which builds that many rows. Unlike makeGrid, this writes
    // no entry to the page document.
    TJList* makeList(int rows)
    {
        auto* l = new TJList(FormMain, host.get());
        l->setName(QStringLiteral("jList1"));
        l->setBounds(0, 0, 300, 200);
        l->RowCount = rows;
        l->buildRows();
        return l;
    }
    // The stored attribute of row n of the list.
    QString rowAttribute(int n, const char* attribute)
    {
        platform::XmlNode table =
            page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jList1")).child(QStringLiteral("table"));
        const QList<platform::XmlNode> rows = table.children();
        return n <= rows.size() ? rows[n - 1].attribute(QLatin1String(attribute)) : QStringLiteral("<none>");
    }
    // Turns a menu into comparable text: "-" for a separator, "NAlignH>" for a submenu, and the
    // object name, a space and the caption for an item. A submenu's own caption is left out, so a
    // change there goes unnoticed.
    static QStringList layout(const QMenu* m)
    {
        QStringList out;
        for (const QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-")
                    : a->menu()      ? a->objectName() + QStringLiteral(">")
                                     : a->objectName() + QLatin1Char(' ') + a->text());
        return out;
    }
};

TEST_F(TableCommandsTest, SubmenusHoldTheirItemsInOrderInBothMenus)
{
    const struct {
        const char* menu;
        QStringList items;
    } cases[] = {
        {"NTable",
         {"NInsertColLeft 在左侧插入列", "NInsertColRight 在右侧插入列", "NInsertRowUp 在上方插入行",
          "NInsertRowDown 在下方插入行", "NSplitCell 拆分单元格", "NMergeCell 合并单元格", "-", "NDeleteRow 删除行",
          "NDeleteCol 删除列", "-", "NCutCell 剪切单元格", "NCopyCell 复制单元格", "NPasteCell 粘贴单元格", "-",
          "NDeleteCellContent 删除", "NClearCell 清除", "-", "NAlignH>", "NAlignV>", "-", "NRowHeight 行高",
          "NColWidth 列宽", "NRowHeightSame 平均分布行高", "NColWidthSame 平均分布列宽", "-", "NSelectAllCell 全选",
          "NCellColor 设置行颜色", "NCellColorClear 清除行颜色", "NRowTitle 设置行标题", "NRowTitleClear 清除行标题"}},
        {"NAlignH", {"NAlignHLeft 左对齐", "NAlignHCenter 居中对齐", "NAlignHRight 右对齐"}},
        {"NPopAlignV", {"NPopAlignVUp 顶端对齐", "NPopAlignVCenter 居中对齐", "NPopAlignVBottom 底部对齐"}},
        {"NPopDataTable",
         {"NPopDataTableChangeColWidth 调整列宽", "-", "NPopDataTableAddRow 增加行", "NPopDataTableInsertRow 插入行",
          "NPopDataTableAddCol 增加列", "NPopDataTableInsertCol 插入列", "-", "NPopDataTableDeleteRow 删除行",
          "NPopDataTableDeleteCol 删除列", "-", "NPopDataTableCutCell 剪切单元格", "NPopDataTableCopyCell 复制单元格",
          "NPopDataTablePasteCell 粘贴单元格", "-", "NPopDataTableDelete 删除", "NPopDataTableClear 清除", "-",
          "NPopDataTableSelectAll 全选"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        const QMenu* m = menu(c.menu);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(layout(m), c.items);
    }
    // The popup's copies keep their own names, misspelt ones included.
    for (const char* name : {"NPopInsertColLeft", "NPopRowWidthSame", "NPopRowTitleClear", "NDataTableSelectAll"})
        EXPECT_NE(FormMain->menuItem(QLatin1String(name)), nullptr) << name;
    // Only the number of entries is compared here; the order inside NPopTable is not checked.
    EXPECT_EQ(menu("NPopTable")->actions().size(), menu("NTable")->actions().size());
}

TEST_F(TableCommandsTest, RowAndColumnCommandsReachTheSelectedTable)
{
    // Rows and columns are traced from 2 x 2: a row inserted gives 3 x 2, a column 3 x 3, and
    // deleting one of each leads back to 2 x 2.
    TJTable* t = makeTable(2, 2, 200, 100);
    selectOnly(t->Name());
    t->setCurrentCell(t->getCell(1, 1));
    run("NInsertRowUp");
    EXPECT_EQ(t->RowCount, 3);
    // The cell is fetched anew after the insertion, because another cell may now stand at (1, 1).
    t->setCurrentCell(t->getCell(1, 1));
    run("NPopInsertColRight");
    EXPECT_EQ(t->ColCount, 3);
    expectSoundGrid(t);

    // 删除列 takes the fully selected columns.
    for (int r = 1; r <= t->RowCount; ++r)
        t->getCell(r, 2)->setSelected(true);
    FormMain->updateEditCommands(); // as a click on the cells does: 删除列 now applies
    run("NDeleteCol");
    EXPECT_EQ(t->ColCount, 2);
    // Selects the whole first row. ColCount is read after the column was deleted, so the loop
    // covers the two that remain.
    for (int c = 1; c <= t->ColCount; ++c)
        t->getCell(1, c)->setSelected(true);
    run("NPopDeleteRow");
    EXPECT_EQ(t->RowCount, 2);
    expectSoundGrid(t);
}

TEST_F(TableCommandsTest, AlignmentItemsPassTheirValue)
{
    TJTable* t = makeTable(1, 2, 200, 60);
    selectOnly(t->Name());
    // Only the right cell is selected and no current cell is set, so the alignment must go by the
    // selection.
    t->getCell(1, 2)->setSelected(true);
    run("NPopAlignHRight");
    run("NAlignVBottom");
    EXPECT_EQ(t->getCell(1, 2)->AlignCell(), QStringLiteral("right"));
    EXPECT_EQ(t->getCell(1, 2)->ValignCell(), QStringLiteral("bottom"));
    // The test does not fix the neighbour's default alignment, only that "right" did not spill
    // over to it.
    EXPECT_NE(t->getCell(1, 1)->AlignCell(), QStringLiteral("right"));
}

// An item of the other submenu on a component of another class once cast it blindly:
// without the class check a grid command on a table (or the reverse) would crash.
TEST_F(TableCommandsTest, CommandsLeaveComponentsOfAnotherClassAlone)
{
    TJTable* t = makeTable(2, 2, 200, 100);
    TJDataGrid* g = makeGrid();
    // Taken after both components exist, since makeGrid itself writes to the document.
    const QByteArray before = page->toText().toUtf8();

    selectOnly(t->Name());
    for (const char* item : {"NDataTableAddRow", "NPopDataTableDeleteCol", "NDataTableClear"})
        run(item);
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->ColCount(), 4);

    // Now the grid is selected and the table's commands run. The table's counts are checked too,
    // since a handler that picked any table on the host would change it.
    selectOnly(g->Name());
    for (const char* item : {"NInsertRowUp", "NInsertColLeft", "NDeleteRow", "NDeleteCol", "NMergeCell",
                             "NClearCell", "NCellColor", "NCellColorClear", "NRowTitle", "NRowTitleClear"})
        run(item);
    EXPECT_EQ(t->RowCount, 2);
    EXPECT_EQ(t->ColCount, 2);
    EXPECT_EQ(g->RowCount(), 3);
    // The list row commands on a grid open no colour or title dialog and change nothing.
    EXPECT_TRUE(platform::ui::records().isEmpty());
    EXPECT_EQ(page->toText().toUtf8(), before);

    // With nothing selected there is no target to look up. Getting through both calls is the whole
    // check.
    FormMain->selectedNames.clear();
    run("NPopInsertRowDown");
    run("NPopDataTableAddCol");
}

TEST_F(TableCommandsTest, DataGridItemsReachTheSelectedGrid)
{
    TJDataGrid* g = makeGrid();
    selectOnly(g->Name());
    // One item comes from each menu, and each adds exactly one: 3 rows become 4, and 4 columns
    // become 5.
    run("NDataTableAddRow");
    run("NPopDataTableAddCol");
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->ColCount(), 5);
}

TEST_F(TableCommandsTest, RowColourIsChosenStoredAndCleared)
{
    TJList* l = makeList(2);
    selectOnly(l->Name());
    TJListCell* row = l->getCell(2);
    ASSERT_NE(row, nullptr);
    l->setCurrentCell(row);
    // A TColor holds blue in its high byte, so the HTML text is converted instead of being written
    // as a number.
    const platform::TColor red = TFormFunction::htmlColorToColor(QStringLiteral("#FF0000"));

    // The rounds build on each other, as they act on the same row. The dialog opens with white in
    // the second round only because the cancelled first one left the colour alone, and the third
    // clears the red of the second.
    const struct {
        const char* name;
        const char* item;
        const char* picked; // nullptr: no colour dialog
        QString shownColor;
        platform::TColor color;
        QString background; // "<none>": the rows were not written
    } cases[] = {
        {"cancelled", "NCellColor", "", QStringLiteral("#FFFFFF"), platform::clWhite, QStringLiteral("<none>")},
        {"chosen", "NPopCellColor", "#FF0000", QStringLiteral("#FFFFFF"), red, QStringLiteral("#FF0000")},
        {"cleared: white is stored as no background", "NCellColorClear", nullptr, QString(), platform::clWhite,
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        // The answer has to be queued before the command runs, because the dialog opens inside it.
        // Clearing opens no dialog, so nothing is queued for it.
        if (c.picked) {
            const QString picked = QString::fromUtf8(c.picked);
            platform::ui::queueModal([&shown, picked](QDialog* d) {
                if (auto* picker = qobject_cast<TFormColorWin*>(d))
                    shown = picker->initialColor;
                // The result is Accepted in each round; it is the empty pickedColor that makes the
                // first one count as cancelled.
                FormMain->pickedColor = picked;
                return int(QDialog::Accepted);
            });
        }
        run(c.item);
        // An answer still pending would mean that the command never opened its dialog.
        EXPECT_EQ(platform::ui::pendingAnswers(), 0);
        EXPECT_EQ(shown, c.shownColor);
        EXPECT_EQ(row->Color(), c.color);
        ASSERT_NE(row->panel, nullptr);
        EXPECT_EQ(row->panel->Color(), c.color);
        EXPECT_EQ(rowAttribute(2, "background"), c.background);
    }
    // The first row was not the current one and keeps its white.
    EXPECT_EQ(l->getCell(1)->Color(), platform::clWhite);
}

TEST_F(TableCommandsTest, ListRowCommandsActOnTheCurrentRowOnly)
{
    TJList* l = makeList(2);
    selectOnly(l->Name());

    // Without a current row nothing happens and nothing is asked.
    for (const char* item : {"NCellColor", "NCellColorClear", "NRowTitle", "NRowTitleClear"})
        run(item);
    EXPECT_TRUE(platform::ui::records().isEmpty());
    EXPECT_EQ(rowAttribute(1, "rowTitle"), QStringLiteral("<none>"));

    // A titled row loses its title; the stored rows say so.
    l->setCurrentCell(l->getCell(1));
    // The title is set on the cell directly and not through a command, so whatever the document
    // holds afterwards was written by the clear command.
    l->getCell(1)->setRowTitle(QStringLiteral("标题"));
    run("NPopRowTitleClear");
    // A cleared title is the text "noTitle" and not an empty string, both in the cell and in the
    // stored row.
    EXPECT_EQ(l->getCell(1)->RowTitle(), QStringLiteral("noTitle"));
    EXPECT_EQ(rowAttribute(1, "rowTitle"), QStringLiteral("noTitle"));

    // Lists have no columns; rows are inserted at the current one.
    run("NDeleteCol");
    run("NInsertColLeft");
    run("NInsertRowDown");
    EXPECT_EQ(l->RowCount, 3);
}

} // namespace
