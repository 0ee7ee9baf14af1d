/*
 * Checks the table grid: how a size is divided into cells, the exact page format, reading with
 * spanning cells, linked tables, cell selection and the writing of open tabs back to their
 * documents. Rows and columns count from 1, and getCell() takes the row first. Tables come about
 * in two ways: makeTable() builds an even grid, while the reading tests set RowCount and ColCount
 * and then place stored cells into that grid. Geometry keeps 2 pixels around and between cells,
 * which explains most of the expected numbers.
 */
#include "table_support.h"

namespace {

using TableGridTest = TableTest;

// The expected numbers follow from a step of (size - 2) / count, rounded, with cells 2 smaller
// than the step. For 207 and two columns, 205 / 2 = 102.5 goes to the even 102: the first cell is
// 100 wide and the second starts at 104. For 400 and four columns, 398 / 4 = 99.5 goes to 100.
TEST_F(TableGridTest, BuildGridSplitsTheSizeWithHalvesToEven)
{
    struct Case {
        int rows, cols, width, height;
        QList<int> tops, heights, lefts, widths;
    } cases[] = {
        {5, 4, 400, 150, {2, 32, 62, 92, 122}, {28, 28, 28, 28, 26}, {2, 102, 202, 302}, {98, 98, 98, 96}},
        {2, 2, 207, 60, {2, 31}, {27, 27}, {2, 104}, {100, 101}},
    };
    for (const Case& c : cases) {
        TJTable* t = makeTable(c.rows, c.cols, c.width, c.height);
        for (int r = 1; r <= c.rows; ++r) {
            EXPECT_EQ(t->getRowTop(r), c.tops[r - 1]);
            EXPECT_EQ(t->getRowHeight(r), c.heights[r - 1]);
        }
        for (int col = 1; col <= c.cols; ++col) {
            EXPECT_EQ(t->getColLeft(col), c.lefts[col - 1]);
            EXPECT_EQ(t->getColWidth(col), c.widths[col - 1]);
        }
        TJCell* first = t->getCell(1, 1);
        EXPECT_EQ(first->AlignCell(), "left");
        EXPECT_EQ(first->ValignCell(), "center");
        EXPECT_EQ(first->editor->geometry().left(), 2);
        // The editor keeps 2 pixels free at the left and at the right, hence 4 less than the cell.
        EXPECT_EQ(first->editor->width(), first->Width() - 4);
        expectSoundGrid(t);
        EXPECT_EQ(t->className(), "TJTable");
        // The table is removed before the next case builds its own in the same host.
        delete t;
    }
}

TEST_F(TableGridTest, PageFormatIsWrittenExactly)
{
    TJTable* t = makeTable(2, 2, 207, 60);
    t->getCell(1, 1)->setText(QStringLiteral("a"));
    t->getCell(2, 2)->setText(QStringLiteral("中文"));
    t->getCell(1, 2)->setAlignCell(QStringLiteral("right"));
    platform::XmlDocument doc;
    // The entry starts with a wrong row count and an old table. Writing has to correct the count
    // where it stands, replace the table rather than add a second one, and append the missing
    // column count at the end.
    doc.loadFromText(QStringLiteral("<page><componet><jTable1><rowCount>9</rowCount><table><tr/></table></jTable1></componet></page>"));
    t->writeTableXml(doc.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1")));
    const QString text = doc.toText();
    // The geometry is that of the 207 x 60 case above. Attribute order and the written-out empty
    // td belong to the format, as the whole text is compared.
    const QString expected = QStringLiteral(
        "<page><componet><jTable1><rowCount>2</rowCount><table>"
        "<tr height=\"27\" top=\"2\">"
        "<td colspan=\"1\" rowspan=\"1\" align=\"left\" valign=\"center\" left=\"2\" width=\"100\" height=\"27\">a</td>"
        "<td colspan=\"1\" rowspan=\"1\" align=\"right\" valign=\"center\" left=\"104\" width=\"101\" height=\"27\"></td>"
        "</tr>"
        "<tr height=\"27\" top=\"31\">"
        "<td colspan=\"1\" rowspan=\"1\" align=\"left\" valign=\"center\" left=\"2\" width=\"100\" height=\"27\"></td>"
        "<td colspan=\"1\" rowspan=\"1\" align=\"left\" valign=\"center\" left=\"104\" width=\"101\" height=\"27\">中文</td>"
        "</tr></table><colCount>2</colCount></jTable1></componet></page>");
    EXPECT_EQ(text.trimmed(), expected);
}

TEST_F(TableGridTest, ReaderPlacesCellsInTheFreeSlotsAndSurvivesARoundTrip)
{
    // Row 2's first cell lands in column 2 beside the spanning cell; row 3's cells take columns 1 and 3,
    // because column 2 of row 3 is held by the spanning cell that starts in row 2.
    page->loadFromText(QStringLiteral(
        "<page><nameList/><componet><jTable1><table>"
        "<tr top=\"2\" height=\"20\"><td rowspan=\"2\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"2\" width=\"30\" height=\"42\">x</td>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"center\" valign=\"center\" left=\"34\" width=\"30\" height=\"20\"/>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"center\" left=\"66\" width=\"30\" height=\"20\"/></tr>"
        "<tr top=\"24\" height=\"20\"><td rowspan=\"2\" colspan=\"1\" align=\"left\" valign=\"center\" left=\"34\" width=\"30\" height=\"42\"/>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"bottom\" left=\"66\" width=\"30\" height=\"20\"> </td></tr>"
        "<tr top=\"46\" height=\"20\"><td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"center\" left=\"2\" width=\"30\" height=\"20\"/>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"right\" valign=\"center\" left=\"66\" width=\"30\" height=\"20\">z</td></tr>"
        "</table></jTable1></componet></page>"));
    auto* t = new TJTable(FormMain, host.get());
    t->setName(QStringLiteral("jTable1"));
    // The size matches the stored cells: three of 30 with four gaps of 2 make 98, and three of 20
    // with the same gaps make 68. A cell over two rows is 20 + 2 + 20 = 42 high.
    t->setBounds(0, 0, 98, 68);
    t->RowCount = 3;
    t->ColCount = 3;
    t->loadFromPageXml(QStringLiteral("jTable1"));
    // The listing reads row, column, then row span x column span. The slots (3,2) and (2,1) are
    // missing because spanning cells cover them.
    EXPECT_EQ(spans(t), "1,1 2x1 | 1,2 1x1 | 1,3 1x1 | 2,2 2x1 | 2,3 1x1 | 3,1 1x1 | 3,3 1x1");
    EXPECT_EQ(t->getCell(1, 1)->text(), "x");
    EXPECT_EQ(t->getCell(3, 3)->AlignCell(), "right");
    // The single child is the table itself: loading must not write the counts into the page.
    EXPECT_EQ(page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1"))
                  .childCount(), 1) << "reading adds nothing to the document";
    EXPECT_TRUE(FormMain->selectedNames.isEmpty());
    expectSoundGrid(t);

    platform::XmlDocument again;
    again.loadFromText(QStringLiteral("<page><componet><jTable1/></componet></page>"));
    t->writeTableXml(again.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1")));
    // The third row stores just two cells, so its second element is the cell of column 3 at left
    // 66.
    EXPECT_EQ(again.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1"))
                  .child(QStringLiteral("table")).childAt(2).childAt(1).attribute(QStringLiteral("left")),
              "66");
}

// The grid has one row and two columns, but the page asks for a 5 x 9 span, a further cell and a
// further row. The span is cut to 1 x 2, which fills the grid, and the rest finds no slot.
TEST_F(TableGridTest, ReaderStaysInsideTheGridWithSurplusCells)
{
    page->loadFromText(QStringLiteral(
        "<page><nameList/><componet><jTable1><table>"
        "<tr top=\"2\"><td rowspan=\"5\" colspan=\"9\" align=\"left\" valign=\"top\" left=\"2\" width=\"30\" height=\"20\"/>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"2\" width=\"30\" height=\"20\"/></tr>"
        "<tr top=\"30\"><td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"2\" width=\"30\" height=\"20\"/></tr>"
        "</table></jTable1></componet></page>"));
    auto* t = new TJTable(FormMain, host.get());
    t->setName(QStringLiteral("jTable1"));
    t->setBounds(0, 0, 70, 24);
    t->RowCount = 1;
    t->ColCount = 2;
    t->loadFromPageXml(QStringLiteral("jTable1"));
    EXPECT_EQ(spans(t), "1,1 1x2");
}

TEST_F(TableGridTest, LinkedPageCellsGetAnEditorOnlyForText)
{
    page->loadFromText(QStringLiteral(
        "<page><nameList/><componet><jTable1><table><tr top=\"2\">"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"2\" width=\"30\" height=\"20\">  </td>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"34\" width=\"30\" height=\"20\">b</td>"
        "</tr></table></jTable1></componet></page>"));
    auto* t = new TJTable(FormMain, host.get());
    t->setName(QStringLiteral("jTable1"));
    t->setBounds(0, 0, 66, 24);
    t->RowCount = 1;
    t->ColCount = 2;
    t->loadFromPageXml(QStringLiteral("jTable1"));
    EXPECT_NE(t->getCell(1, 1)->editor, nullptr) << "an editable table gives every cell an editor";
    // The first table goes before another with the same name is created, since components are
    // looked up by name.
    delete t;

    t = new TJTable(FormMain, host.get());
    t->setName(QStringLiteral("jTable1"));
    t->setBounds(0, 0, 66, 24);
    t->RowCount = 1;
    t->ColCount = 2;
    // The flag is set before reading because it decides, cell by cell, whether an editor is made
    // and whether it is read-only.
    t->linkedPageFlag = QStringLiteral("ok");
    t->readGrid(*page, QStringLiteral("jTable1"), true);
    EXPECT_EQ(t->getCell(1, 1)->editor, nullptr) << "blank text gives no editor in a linked page";
    ASSERT_NE(t->getCell(1, 2)->editor, nullptr);
    EXPECT_TRUE(t->getCell(1, 2)->editor->isReadOnly());
    EXPECT_EQ(t->getCell(1, 2)->text(), "b");
    // With a single row there is no dividing line below the cell, but there is one between its two
    // columns.
    EXPECT_TRUE(t->getDownLine(1, 1) == nullptr && t->getRightLine(1, 1) != nullptr);
    delete t;
}

TEST_F(TableGridTest, SelectionEdgesComeOnceAndGoWithTheFlag)
{
    TJTable* t = makeTable(2, 2, 200, 60);
    TJCell* cell = t->getCell(1, 2);
    // An edge is a component of its own, named after its cell, so a lookup by name shows whether
    // it exists.
    const QString edge = cell->Name() + QStringLiteral("_topSelected");
    // Deselecting a cell that was not selected must do nothing, in particular not create edges.
    cell->setSelected(false);
    EXPECT_EQ(FormMain->findComponent(edge), nullptr);
    cell->setSelected(true);
    // The repeated call must leave one set of edges; a second set would remain after the selection
    // is cleared.
    cell->setSelected(true);
    EXPECT_NE(FormMain->findComponent(edge), nullptr);
    EXPECT_EQ(t->selectedCellCount(), 1);
    t->clearCellSelection();
    EXPECT_EQ(FormMain->findComponent(edge), nullptr);
    EXPECT_EQ(t->selectedCellCount(), 0);
}

TEST_F(TableGridTest, ValignPlacesTheEditor)
{
    TJTable* t = makeTable(1, 1, 100, 44);
    TJCell* cell = t->getCell(1, 1); // 40 high, editor 18
    // With 40 for the cell and 18 for the editor, "top" keeps the 2 pixel margin, "center" gives
    // (40 - 18) / 2 = 11 and "bottom" 40 - 18 - 2 = 20. The word "middle" is not taken as "center"
    // but placed like "bottom".
    struct Case {
        const char* valign;
        int top;
    } cases[] = {{"top", 2}, {"center", 11}, {"bottom", 20}, {"middle", 20}};
    for (const Case& c : cases) {
        cell->setValignCell(QLatin1String(c.valign));
        EXPECT_EQ(cell->editor->y(), c.top) << c.valign;
    }
}

TEST_F(TableGridTest, FlushTablesWritesTheTabsDocumentAndSkipsLinkedTables)
{
    // A tab whose form holds the table.
    auto* form = new platform::TForm(nullptr, host.get());
    form->setObjectName(QStringLiteral("pageForm1"));
    auto* t = new TJTable(FormMain, form);
    t->setName(QStringLiteral("jTable1"));
    t->setBounds(0, 0, 200, 60);
    t->buildGrid(2, 3);
    // The form and document name lists run in parallel: the same index ties a tab's form to the
    // document its tables are written to. Both hold names, so the holder must be registered with
    // FormMain to be found.
    FormMain->tabFormNames = QStringList{QStringLiteral("pageForm1")};
    auto* holder = new TFormMain::PageDocument(FormMain);
    holder->setObjectName(QStringLiteral("XMLDocumentT1"));
    FormMain->insertComponent(holder);
    holder->document.loadFromText(QStringLiteral("<page><componet><jTable1/></componet></page>"));
    FormMain->tabDocNames = QStringList{QStringLiteral("XMLDocumentT1")};
    FormMain->flushTables();
    platform::XmlNode entry = holder->document.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1"));
    EXPECT_EQ(entry.child(QStringLiteral("colCount")).text(), "3");
    EXPECT_EQ(entry.child(QStringLiteral("table")).childCount(), 2);

    t->linkedPageFlag = QStringLiteral("ok");
    // The table now has a column more than was written, and the page is reset to an empty entry. A
    // flush that ignored the flag would therefore leave a table element behind.
    t->insertColRight();
    holder->document.loadFromText(QStringLiteral("<page><componet><jTable1/></componet></page>"));
    FormMain->flushTables();
    // The reload replaced the document's content, so the entry is looked up again instead of using
    // the earlier node.
    entry = holder->document.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1"));
    EXPECT_FALSE(entry.hasChild(QStringLiteral("table")));
    // The names go before the document does, so FormMain is not left listing a tab whose document
    // is gone.
    FormMain->tabFormNames.clear();
    FormMain->tabDocNames.clear();
    delete holder;
}

TEST_F(TableGridTest, AdjustCountsAddToTheEntry)
{
    page->loadFromText(QStringLiteral("<page><componet><jList1><rowCount>3</rowCount></jList1></componet></page>"));
    FormMain->adjustRowCount(QStringLiteral("jList1"), 2);
    // The entry has no colCount, so the -1 has nothing to act on and no counter is created.
    FormMain->adjustColCount(QStringLiteral("jList1"), -1);
    platform::XmlNode e = page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jList1"));
    EXPECT_EQ(e.child(QStringLiteral("rowCount")).text(), "5");
    EXPECT_EQ(e.child(QStringLiteral("colCount")).text(), ""); // no counter to add to: left as it was
}

} // namespace
