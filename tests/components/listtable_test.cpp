/*
 * Checks the cell grid of TJListTable against a small page document held in memory. The fixture
 * hands that document to the main window behind the global FormMain, make() builds a named table
 * on a host widget, and addEntry() writes components whose parent may be one of the cells. A test
 * then lays out, loads, inserts, deletes or clicks, and reads the outcome back as a geometry()
 * string, from the XML or through parentOf(). The document pointer and the selection lists belong
 * to the shared window, so they are set up before a test and cleared after it.
 */
#include "components/UnitDialogBase.h"
#include "components/UnitListTable.h"
#include "mainwindow/main.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

namespace {

using platform::XmlNode;

class ListTableTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        if (!FormMain->TreeViewList)
            FormMain->createPanes(); // selecting reaches the component list
        host = std::make_unique<QWidget>();
        host->resize(900, 900);
        page = std::make_unique<platform::XmlDocument>();
        // Loads into page, so the document has to exist by now. The main window then gets only a
        // raw pointer; the fixture stays the owner.
        reset();
        FormMain->XMLDocumentPage = page.get();
    }
    void TearDown() override
    {
        // The host goes first: tables that a test left on it are its child widgets and are
        // destroyed here, while the main window still points to a live document.
        host.reset();
        FormMain->XMLDocumentPage = nullptr;
        FormMain->selectedNames.clear();
        FormMain->selectedTops.clear();
        FormMain->selectedLefts.clear();
        ProgramFolderTest::TearDown();
    }
    // Empties the name list, the component list and the selection, so that a loop can start its
    // next case without entries of the previous one. The element names componet and pareant are
    // spelled like this throughout, and lookups depend on that spelling.
    void reset()
    {
        page->loadFromText(QStringLiteral("<page><nameList></nameList><componet></componet></page>"));
        FormMain->selectedNames.clear();
        FormMain->selectedTops.clear();
        FormMain->selectedLefts.clear();
    }

    // buildGrid() comes last, once name, bounds and counts are set. The name is fixed, so a loop
    // that makes several tables deletes one before it makes the next.
    TJListTable* make(int rows, int cols, int width, int height)
    {
        auto* g = new TJListTable(FormMain, host.get());
        g->setName(QStringLiteral("jListTable1"));
        g->setBounds(10, 10, width, height);
        g->RowCount = rows;
        g->ColCount = cols;
        g->buildGrid();
        return g;
    }
    // Registers a component in both places where the page keeps it: its name in nameList and an
    // element of that name under componet. child() is called here for elements that do not exist
    // yet, so it creates them.
    void addEntry(const QString& name, const QString& parent, const QString& type = QStringLiteral("TJButton"),
                  const QString& image = QString())
    {
        XmlNode root = page->documentElement();
        root.child(QStringLiteral("nameList")).addChild(QStringLiteral("name")).setText(name);
        XmlNode e = root.child(QStringLiteral("componet")).addChild(name);
        e.child(QStringLiteral("name")).setText(name);
        e.child(QStringLiteral("pareant")).setText(parent);
        e.child(QStringLiteral("type")).setText(type);
        if (!image.isEmpty())
            e.child(QStringLiteral("ParentImageName")).setText(image);
    }
    // Searches with findChild(), which gives a null node for a missing entry. The marker text
    // returned then keeps a deleted component apart from one whose parent is empty.
    QString parentOf(const QString& name)
    {
        XmlNode e = page->documentElement().child(QStringLiteral("componet")).findChild(name);
        return e.isNull() ? QStringLiteral("<gone>") : e.findChild(QStringLiteral("pareant")).text();
    }
    // Row tops with heights, column lefts with widths (from row 1), separators; also
    // checks that every cell's name, numbers and band agree.
    static QString geometry(const TJListTable* g)
    {
        QStringList rows, cols, h, v;
        for (int r = 1; r <= g->RowCount; ++r)
            for (int c = 1; c <= g->ColCount; ++c) {
                TJListTableCell* cell = g->getCell(r, c);
                // A missing cell is reported and skipped, so the rest of the grid is still
                // compared.
                if (!cell) {
                    ADD_FAILURE() << "missing cell " << r << "," << c;
                    continue;
                }
                EXPECT_EQ(cell->Row, r);
                EXPECT_EQ(cell->Col, c);
                // Cells of a row must share one top and cells of a column one left, which lets the
                // string name a single top per row and a single left per column.
                EXPECT_EQ(cell->Top(), g->getCell(r, 1)->Top());
                EXPECT_EQ(cell->Left(), g->getCell(1, c)->Left());
                if (c == 1)
                    rows << QString("%1+%2").arg(cell->Top()).arg(cell->Height());
                if (r == 1)
                    cols << QString("%1+%2").arg(cell->Left()).arg(cell->Width());
            }
        // One past the last row or column must give null; a cell left behind by a deletion would
        // show up here.
        EXPECT_EQ(g->getCell(g->RowCount + 1, 1), nullptr);
        EXPECT_EQ(g->getCell(1, g->ColCount + 1), nullptr);
        // Runs one beyond the count and keeps whatever separators exist, so a surplus one changes
        // the string. Three rows have two of them, at 44 and 88.
        for (int n = 1; n <= g->RowCount + 1; ++n)
            if (TJListTableLineH* s = g->getRowSeparator(n))
                h << QString::number(s->Top());
        for (int n = 1; n <= g->ColCount + 1; ++n)
            if (TJListTableLineV* s = g->getColumnSeparator(n))
                v << QString::number(s->Left());
        // A separator fills the one pixel between neighbours: row 1 covers 1+43 and ends at 44,
        // the separator lies at 44, and row 2 starts at 45.
        return rows.join(' ') + " / " + cols.join(' ') + " | " + h.join(' ') + " / " + v.join(' ');
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<platform::XmlDocument> page;
};

TEST_F(ListTableTest, BuildsAndLaysOutColumnsToAnEqualStep)
{
    struct Case {
        int rows, cols, width, height;
        const char* built;
        const char* laidOut;
    };
    // When built, the last column takes what is left: at width 300 it starts at 201 and gets 98,
    // which stops one pixel before the edge. layoutCells() gives it the common 99 instead. At
    // width 299 with three columns it is the other way round, 99 built and 98 laid out.
    const Case cases[] = {
        {3, 3, 300, 133, "1+43 45+43 89+43 / 1+99 101+99 201+98 | 44 88 / 100 200",
         "1+43 45+43 89+43 / 1+99 101+99 201+99 | 44 88 / 100 200"},
        {1, 3, 301, 45, "1+43 / 1+99 101+99 201+99 |  / 100 200", "1+43 / 1+99 101+99 201+99 |  / 100 200"},
        {2, 1, 299, 89, "1+43 45+43 / 1+297 | 44 / ", "1+43 45+43 / 1+298 | 44 / "},
        {1, 3, 299, 45, "1+43 / 1+98 100+98 199+99 |  / 99 198", "1+43 / 1+98 100+98 199+98 |  / 99 198"},
    };
    for (const Case& c : cases) {
        TJListTable* g = make(c.rows, c.cols, c.width, c.height);
        EXPECT_EQ(geometry(g), c.built);
        g->layoutCells();
        EXPECT_EQ(geometry(g), c.laidOut);
        delete g;
    }
}

TEST_F(ListTableTest, WritesCountsRowHeightsAndCellWidths)
{
    TJListTable* g = make(2, 3, 300, 89);
    // Only the first cell of row 2 grows, and the row element must then carry 60. The widths stay
    // as built, with 98 in the last column, because layoutCells() is not called.
    g->getCell(2, 1)->setHeight(60);
    g->writeTableXml();
    XmlNode entry = page->documentElement().child("componet").child("jListTable1");
    QStringList rows;
    for (const XmlNode& tr : entry.child("table").children()) {
        QStringList tds;
        for (const XmlNode& td : tr.children())
            tds << td.nodeName() + "=" + td.attribute("width");
        rows << tr.attribute("height") + ":" + tds.join(',');
    }
    EXPECT_EQ(entry.child("rowCount").text(), "2");
    EXPECT_EQ(entry.child("colCount").text(), "3");
    EXPECT_EQ(rows.join(' '), "43:td=99,td=99,td=98 60:td=99,td=99,td=98");
}

TEST_F(ListTableTest, LoadingStacksRowsOfDifferentHeights)
{
    TJListTable* g = make(3, 2, 200, 133);
    XmlNode table = page->documentElement().child("componet").child("jListTable1").child("table");
    // Two row elements for three rows: row 3 has no saved height and stays at its built top of 89.
    // Row 2 starts under the 30 pixel row, at 1+30+1=32. The cell widths 5 and 500 have no effect;
    // the columns keep the 98 and 99 that follow from the table width of 200.
    for (const char* height : {"30", "70"}) {
        XmlNode tr = table.addChild("tr");
        tr.setAttribute("height", height);
        tr.addChild("td").setAttribute("width", "5");
        tr.addChild("td").setAttribute("width", "500");
    }
    g->loadFromPageXml("jListTable1");
    EXPECT_EQ(geometry(g), "1+30 32+70 89+43 / 1+98 100+99 | 31 88 / 99");
}

TEST_F(ListTableTest, InsertingRowsAndColumnsKeepsNamesParentsAndBands)
{
    struct Case {
        const char* op;
        int r, c;
        int width, height;
        const char* geometry;
        const char* movedParent;
    };
    // A new row adds 43+1 to the height, from 133 to 177, and a new column 99+1 to the width.
    // jButton1 starts in cell 1,2: a row above row 1 pushes it to 2,2 and a column left of column
    // 2 pushes it to 1,3, while insertions after it leave its parent alone.
    const Case cases[] = {
        {"rowAbove", 1, 1, 300, 177, "1+43 45+43 89+43 133+43 / 1+99 101+99 201+99 | 44 88 132 / 100 200",
         "jListTable1_cell_2_2"},
        {"rowBelow", 3, 1, 300, 177, "1+43 45+43 89+43 133+43 / 1+99 101+99 201+99 | 44 88 132 / 100 200",
         "jListTable1_cell_1_2"},
        {"colLeft", 1, 2, 400, 133, "1+43 45+43 89+43 / 1+99 101+99 201+99 301+99 | 44 88 / 100 200 300",
         "jListTable1_cell_1_3"},
        {"colRight", 2, 3, 400, 133, "1+43 45+43 89+43 / 1+99 101+99 201+99 301+99 | 44 88 / 100 200 300",
         "jListTable1_cell_1_2"},
    };
    for (const Case& c : cases) {
        reset();
        TJListTable* g = make(3, 3, 300, 133);
        g->layoutCells();
        addEntry("jButton1", "jListTable1_cell_1_2");
        g->setCurrentCell(g->getCell(c.r, c.c));
        // As a QString, the comparisons below look at the text and not at char pointers.
        const QString op = c.op;
        if (op == "rowAbove")
            g->insertRowAbove();
        else if (op == "rowBelow")
            g->insertRowBelow();
        else if (op == "colLeft")
            g->insertColLeft();
        else
            g->insertColRight();
        SCOPED_TRACE(c.op);
        EXPECT_EQ(g->Width(), c.width);
        EXPECT_EQ(g->Height(), c.height);
        EXPECT_EQ(geometry(g), c.geometry);
        EXPECT_EQ(parentOf("jButton1"), c.movedParent);
        EXPECT_NE(g->CurrentCell(), nullptr);
        // Column separators must grow with the table, so a height of 177 asks for 175.
        EXPECT_EQ(g->getColumnSeparator(1)->Height(), c.height - 2);
        delete g;
    }
}

TEST_F(ListTableTest, RowBelowATallLastRowStartsUnderIt)
{
    TJListTable* g = make(3, 3, 300, 150);
    XmlNode table = page->documentElement().child("componet").child("jListTable1").child("table");
    // Row 3 starts at 89 and ends at 149, where the new separator goes, so the new row begins at
    // 150. Counting in fixed steps of 44 would put it at 133, inside the tall row.
    for (const char* height : {"43", "43", "60"}) {
        XmlNode tr = table.addChild("tr");
        tr.setAttribute("height", height);
        for (int i = 0; i < 3; ++i)
            tr.addChild("td");
    }
    g->loadFromPageXml("jListTable1");
    g->setCurrentCell(g->getCell(3, 2));
    g->insertRowBelow();
    EXPECT_EQ(geometry(g), "1+43 45+43 89+60 150+43 / 1+99 101+99 201+99 | 44 88 149 / 100 200");
}

TEST_F(ListTableTest, DeletingRemovesTheCellsContentAndClosesTheGap)
{
    TJListTable* g = make(3, 3, 300, 133);
    g->layoutCells();
    // Four entries depend on row 2: an image, an oval that sits on the page but names that image
    // in ParentImageName, and a panel with a button inside. They must go with the row. jButton2
    // moves up from row 3, and jButton3 in row 1 stays.
    addEntry("jImage1", "jListTable1_cell_2_1", "TJImage");
    addEntry("jHotOval1", "page1", "TJHotOval", "jImage1");
    addEntry("jPanel1", "jListTable1_cell_2_3", "TJPanel");
    addEntry("jButton1", "jPanel1");
    addEntry("jButton2", "jListTable1_cell_3_3");
    addEntry("jButton3", "jListTable1_cell_1_3");
    g->setCurrentCell(g->getCell(2, 2));
    g->deleteRow();
    EXPECT_EQ(g->Height(), 89);
    EXPECT_EQ(geometry(g), "1+43 45+43 / 1+99 101+99 201+99 | 44 / 100 200");
    EXPECT_EQ(parentOf("jButton2"), "jListTable1_cell_2_3");
    QStringList listed;
    for (const XmlNode& n : page->documentElement().child("nameList").children())
        listed << n.text();
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(listed, (QStringList{"jButton2", "jButton3"}));
    EXPECT_EQ(g->CurrentCell(), nullptr);

    // Without a pressed cell every command does nothing.
    g->deleteCol();
    g->insertColRight();
    EXPECT_EQ(g->ColCount, 3);

    // This column holds jButton3, so its entry must disappear too.
    g->setCurrentCell(g->getCell(1, 3));
    g->deleteCol(); // the last column takes the separator left of it
    EXPECT_EQ(g->Width(), 200);
    EXPECT_EQ(geometry(g), "1+43 45+43 / 1+99 101+99 | 44 / 100");
    EXPECT_EQ(parentOf("jButton3"), "<gone>");
}

TEST_F(ListTableTest, RightClickSelectsTheGridAndOpensItsCellMenu)
{
    TJListTable* g = make(2, 2, 200, 89);
    // The list of opened popups is shared, so it is emptied before the click.
    canvasservices::openedPopupKinds().clear();
    QWidget* cell = g->getCell(2, 1);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), cell->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the results can be checked right after it. The click lands
    // on a cell, yet the selection must name the table.
    QApplication::sendEvent(cell, &e);
    EXPECT_EQ(g->CurrentCell(), cell);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"jListTable1"});
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"listTableCell"});
}

} // namespace
