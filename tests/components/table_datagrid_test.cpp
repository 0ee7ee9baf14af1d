/*
 * Checks the data grid: storing and loading its table, row operations, the clipboard, selection of
 * whole columns and sizing with the mouse. On screen row 0 is a thin fixed row added by
 * toggleFixedRow(), so the data starts at grid row 1, while the stored table and the rowCount
 * entry leave the fixed row out. Cells are addressed as column first, then row, in calls and in
 * points. Row operations change the grid and the counter in the page document together, which is
 * why the fixture also loads a page with an entry for the grid.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitDialogBase.h"
#include "table_support.h"
#include <QClipboard>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

class DataGridTest : public TableTest {
protected:
    TJDataGrid* makeGrid(int rows, int cols)
    {
        auto* g = new TJDataGrid(FormMain, host.get());
        g->setName(QStringLiteral("jDataGrid1"));
        g->setBounds(0, 0, 400, 200);
        g->initGrid(rows, cols);
        // Adds the fixed row on top, so RowCount() is rows + 1 from here on.
        g->toggleFixedRow();
        // The stored counts are fixed at 3 and 4 whatever size is asked for. Only a test with a 3
        // x 4 grid can compare the counters with the grid.
        page->loadFromText(QStringLiteral(
            "<page><nameList/><componet><jDataGrid1><rowCount>3</rowCount><colCount>4</colCount></jDataGrid1></componet></page>"));
        return g;
    }
    // Looked up afresh at each call, so a caller sees the page as it is now.
    platform::XmlNode entry() { return page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jDataGrid1")); }
    // A mouse event sent to the widget as the window system would deliver it.
    static void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held = Qt::NoButton)
    {
        // button is the one that caused the event and held the ones down at that time. A move
        // therefore passes NoButton with the left button held, and a release leaves held empty.
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    static QStringList column(const TJDataGrid* g, int col)
    {
        QStringList out;
        // The fixed row is included, so the first string belongs to row 0.
        for (int r = 0; r < g->RowCount(); ++r)
            out << g->cell(col, r);
        return out;
    }
};

TEST_F(DataGridTest, NewGridHasAThinFixedRowAndSurvivesARoundTrip)
{
    TJDataGrid* g = makeGrid(3, 4);
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->rowHeight(0), 5);
    EXPECT_EQ(g->rowHeight(1), 21);
    g->setCell(0, 1, QStringLiteral("名称"));
    g->setCell(3, 3, QStringLiteral("z"));
    g->grid->setColumnWidth(2, 77);
    g->writeXml(entry());
    platform::XmlNode table = entry().child(QStringLiteral("datatable"));
    // Four grid rows give three stored ones, so childAt(0) is grid row 1. Column widths are stored
    // on that first row alone, as the checks on childAt(0) and childAt(1) show.
    ASSERT_EQ(table.childCount(), 3);
    EXPECT_EQ(table.childAt(0).childCount(), 4);
    EXPECT_EQ(table.childAt(0).childAt(2).attribute(QStringLiteral("width")), "77");
    EXPECT_FALSE(table.childAt(1).childAt(2).hasAttribute(QStringLiteral("width")));
    EXPECT_EQ(table.childAt(0).attribute(QStringLiteral("height")), "21");

    auto* again = new TJDataGrid(FormMain, host.get());
    // The counts are set before loading because the loader goes by them, not by the number of
    // stored rows; the grid with 5 rows below fails on this same table of 3. The fixed row is
    // added after loading, or the data would not line up.
    again->setRowCount(3);
    again->setColCount(4);
    again->loadFromXml(table);
    again->toggleFixedRow();
    EXPECT_EQ(again->cell(0, 1), "名称");
    EXPECT_EQ(again->cell(3, 3), "z");
    EXPECT_EQ(again->colWidth(2), 77);
    EXPECT_EQ(again->rowHeight(0), 5);
    // The second toggle takes the fixed row away again, and the data moves up from row 1 to row 0.
    again->toggleFixedRow();
    EXPECT_EQ(again->RowCount(), 3);
    EXPECT_EQ(again->cell(0, 0), "名称");

    auto* damaged = new TJDataGrid(FormMain, host.get());
    damaged->setRowCount(5);
    damaged->setColCount(4);
    EXPECT_THROW(damaged->loadFromXml(table), platform::ETarvik) << "a short element reaches the loader as an error";
}

TEST_F(DataGridTest, RowOperationsMoveContentsAndAdjustTheCount)
{
    TJDataGrid* g = makeGrid(3, 4);
    for (int r = 1; r <= 3; ++r)
        g->setCell(0, r, QString::number(r));
    g->setFocusCell(0, 2);
    // The blank row goes in at the focus row, pushing "2" from row 2 to row 3. The counter rises
    // from 3 to 4, without the fixed row.
    g->insertRow();
    EXPECT_EQ(column(g, 0), (QStringList{"", "1", "", "2", "3"}));
    EXPECT_EQ(entry().child(QStringLiteral("rowCount")).text(), "4");
    // Anchor and current give the rows 3 to 4; their columns do not matter, as whole rows go. That
    // removes "2" and "3" and takes the counter from 4 to 2.
    g->anchor = QPoint(0, 3);
    g->current = QPoint(2, 4);
    g->deleteRows();
    EXPECT_EQ(column(g, 0), (QStringList{"", "1", ""}));
    EXPECT_EQ(entry().child(QStringLiteral("rowCount")).text(), "2");
}

TEST_F(DataGridTest, CopyAndPasteKeepTheBlockShape)
{
    TJDataGrid* g = makeGrid(4, 4);
    const char* texts = "abcdef";
    for (int i = 0; i < 6; ++i)
        g->setCell(i % 3, 1 + i / 3, QString(QLatin1Char(texts[i])));
    g->anchor = QPoint(0, 1);
    g->current = QPoint(2, 2);
    g->copyCells();
    // Tabs separate the fields and a carriage return ends each row, the last one included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\tb\tc\rd\te\tf\r");
    struct Case {
        const char* clip;
    } cases[] = {{"a\tb\tc\rd\te\tf\r"}, {"a\tb\tc\r\nd\te\tf\r\n"}};
    for (const Case& c : cases) {
        // Pasting starts at column 2 of 4, so "a" and "b" fit and "c" would need column 4.
        g->setFocusCell(2, 3);
        g->pasteText(QString::fromLatin1(c.clip));
        EXPECT_EQ((QStringList{g->cell(2, 3), g->cell(3, 3), g->cell(2, 4), g->cell(3, 4)}),
                  (QStringList{"a", "b", "d", "e"}))
            << "fields past the last column are dropped";
    }
    g->pasteText(QString());
    EXPECT_EQ(g->cell(2, 3), "") << "an empty clipboard empties the focus cell";

    // With two components selected, the key is still reported as handled but the clipboard stays
    // untouched.
    FormMain->selectedNames = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    EXPECT_TRUE(g->keyDown(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(DataGridTest, PressOnTheFixedRowSelectsWholeColumns)
{
    TJDataGrid* g = makeGrid(4, 5);
    host->show(); // the cell under a point is found on screen
    const auto at = [&](int col, int row) {
        // The offsets keep the point inside the cell: the fixed row is only 5 high, so 2 down is
        // still in it.
        return QPoint(g->grid->columnViewportPosition(col) + 3, g->grid->rowViewportPosition(row) + 2);
    };
    const auto selectedCols = [&] {
        QList<int> cols;
        for (const QTableWidgetSelectionRange& r : g->grid->selectedRanges()) {
            EXPECT_EQ(r.topRow(), 1);
            EXPECT_EQ(r.bottomRow(), 4);
            for (int c = r.leftColumn(); c <= r.rightColumn(); ++c)
                cols << c;
        }
        return cols;
    };
    g->mouseDown(Qt::LeftButton, Qt::NoModifier, at(2, 0));
    EXPECT_EQ(selectedCols(), QList<int>{2});
    g->mouseMove(at(4, 0));
    g->mouseUp(Qt::LeftButton, at(4, 0));
    EXPECT_EQ(selectedCols(), (QList<int>{2, 3, 4}));
    // The press was on row 0, yet the range starts at row 1. QRect built from two points includes
    // both corners.
    EXPECT_EQ(g->range(), QRect(QPoint(2, 1), QPoint(4, 4))) << "the operations work on the data rows";
    EXPECT_FALSE(g->selecting);
}

// The grid's headers are hidden, so no border could be dragged: its sizes could not be
// changed with the mouse although its options say they can.
TEST_F(DataGridTest, DraggingABorderSizesTheColumnOrRowAndTheWriterStoresIt)
{
    host->show();
    TJDataGrid* g = makeGrid(3, 4);
    QWidget* view = g->grid->viewport();
    const int width = g->colWidth(1);
    // The first pixel past column 1, which is where column 2 begins; y = 2 lies in the fixed row.
    const QPoint border(g->grid->columnViewportPosition(1) + width, 2); // in the fixed row
    mouse(view, QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, border + QPoint(30, 1), Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, border + QPoint(30, 1), Qt::LeftButton);
    EXPECT_EQ(g->colWidth(1), width + 30);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"jDataGrid1"});
    g->writeXml(entry());
    EXPECT_EQ(entry().child(QStringLiteral("datatable")).childAt(0).childAt(1).attribute(QStringLiteral("width")),
              QString::number(width + 30));

    const int height = g->rowHeight(2);
    const QPoint lower(1, g->grid->rowViewportPosition(2) + height); // at the left edge
    mouse(view, QEvent::MouseButtonPress, lower, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, lower + QPoint(0, 9), Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, lower + QPoint(0, 9), Qt::LeftButton);
    EXPECT_EQ(g->rowHeight(2), height + 9);
    EXPECT_EQ(g->rowHeight(0), 5) << "the fixed row keeps its height";

    // Inside a cell the press still starts a cell selection.
    const QPoint inside(g->grid->columnViewportPosition(2) + 10, g->grid->rowViewportPosition(3) + 8);
    mouse(view, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
    EXPECT_EQ(g->anchor, QPoint(2, 3));
}

// A right click in a cell being edited showed the editor's own menu, not the canvas
// popup of the grid.
TEST_F(DataGridTest, ARightClickWhileACellIsEditedOpensTheCanvasPopup)
{
    host->show();
    TJDataGrid* g = makeGrid(3, 4);
    g->grid->editItem(g->grid->item(2, 1));
    // The open editor is a child widget of the viewport, so it receives the mouse press itself and
    // the grid has to catch the click there.
    auto* editor = g->grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The list of popups outlives single clicks; emptying it leaves just the entry of the press
    // below.
    canvasservices::openedPopupKinds().clear();
    mouse(editor, QEvent::MouseButtonPress, QPoint(4, 4), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"component"});
    EXPECT_EQ(FormMain->selectedNames, QStringList{"jDataGrid1"});
}

} // namespace
