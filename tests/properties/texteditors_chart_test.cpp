/*
 * Exercises the chart data editor, a grid of three columns whose row 0 is a header strip and whose
 * data starts at row 1. Some tests load lists stored in the page entry, others fill the grid
 * directly; then they copy, paste, delete, insert or accept and compare rows as "|"-joined text.
 * Block operations work on the tracked cells, set by trackCells or by dragging, while pasting and
 * inserting start at the grid's current cell. The clipboard is shared by the application, so the
 * paste tests set it first.
 */
#include "properties/UnitPropertyChartData.h"
#include "properties/texteditors_fixture.h"
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

class ChartDataEditorTest : public TextEditorsTest {
protected:
    void SetUp() override
    {
        TextEditorsTest::SetUp();
        chart = addEntry(QStringLiteral("page3_jChart1"), QStringLiteral("TJChart"), QStringLiteral("chart1"));
    }
    // chartData with the given value lists; a null list is left out.
    void store(const QStringList& first, const QStringList& second, const QStringList& third)
    {
        platform::XmlNode data = chart.child(QStringLiteral("chartData"));
        const auto list = [&](const char* name, const QStringList& values) {
            platform::XmlNode n = data.child(QLatin1String(name));
            for (const QString& v : values)
                n.addChild(QStringLiteral("value")).setText(v);
        };
        // Titles, roles and types are fixed, the second title being empty; only the values vary,
        // and the three lists may differ in length.
        list("columnTitle", {"销量", "", "利润"});
        list("columnType", {"x", "value", "y"});
        list("dataType", {"string", "float", "int"});
        list("column1", first);
        list("column2", second);
        list("column3", third);
    }
    // Fills grid rows from 1 with "|"-separated rows.
    static void fill(TFormPropertyChartData& d, const QStringList& rows)
    {
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cells = rows[r].split(QLatin1Char('|'));
            // Empty parts are kept by the split, so "7||" writes three cells, while "1" writes the
            // first and leaves the others alone.
            for (int c = 0; c < cells.size(); ++c)
                d.setCell(c, r + 1, cells[c]);
        }
    }
    static QString row(const TFormPropertyChartData& d, int r)
    {
        // cell and setCell take the column first; trackCells and setCurrentCell take the row
        // first.
        return d.cell(0, r) + QLatin1Char('|') + d.cell(1, r) + QLatin1Char('|') + d.cell(2, r);
    }
    static void mouse(QWidget* on, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Follows Qt's convention: a move has no causing button but the left one held, a release
        // has the left one as cause and none held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, on->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, mods);
        QApplication::sendEvent(on, &e);
    }
    platform::XmlNode chart;
};

TEST_F(ChartDataEditorTest, ShowsTheStoredRolesTypesTitlesAndRows)
{
    store({"一月", "二月"}, {"1.5", "2"}, {"10", "20"});
    TFormPropertyChartData d;
    d.loadChartData();
    EXPECT_EQ(d.ComboBox1->currentText(), "x");
    EXPECT_EQ(d.ComboBox2->currentText(), "value");
    EXPECT_EQ(d.ComboBoxType2->currentText(), "float");
    EXPECT_EQ(d.Edit1->text(), "销量");
    EXPECT_EQ(d.Edit3->text(), "利润");
    EXPECT_EQ(row(d, 1), "一月|1.5|10");
    EXPECT_EQ(row(d, 2), "二月|2|20");
    EXPECT_EQ(d.lastDataRow(), 2);
}

// The grid holds 998 data rows; a longer series must not lose its tail on reading, and short
// second or third lists read as empty cells instead of failing.
TEST_F(ChartDataEditorTest, ReadsTwelveHundredRowsAndShortColumnsWithoutLoss)
{
    QStringList first, second;
    for (int i = 1; i <= 1200; ++i) {
        first << QString::number(i);
        if (i <= 700)
            second << QStringLiteral("v%1").arg(i);
    }
    store(first, second, {});
    TFormPropertyChartData d;
    d.loadChartData();
    // 1200 data rows and the header; an editor that loaded nothing has 999.
    EXPECT_EQ(d.gridRowCount(), 1201);
    EXPECT_EQ(row(d, 1), "1|v1|");
    EXPECT_EQ(row(d, 700), "700|v700|");
    EXPECT_EQ(row(d, 701), "701||");
    EXPECT_EQ(row(d, 1200), "1200||");
    EXPECT_EQ(d.lastDataRow(), 1200);
}

TEST_F(ChartDataEditorTest, CopiesTheTrackedCellsAsTabAndCrTextAndPastesAtTheFocus)
{
    TFormPropertyChartData d;
    fill(d, {"a1|b1|c1", "a2|b2|c2"});
    d.trackCells(1, 1, 2, 2);
    d.copyCells();
    // Each row ends in CR, the last one too. The paste below must not take that final CR for
    // another row, hence the check that row 7 is empty.
    EXPECT_EQ(QApplication::clipboard()->text(), "b1\tc1\rb2\tc2\r");

    d.StringGrid->setCurrentCell(5, 1);
    d.pasteCells();
    EXPECT_EQ(row(d, 5), "|b1|c1");
    EXPECT_EQ(row(d, 6), "|b2|c2");
    EXPECT_EQ(row(d, 7), "||");
}

TEST_F(ChartDataEditorTest, PastesSpreadsheetLinesWithoutStrayCharacters)
{
    struct Case {
        const char* clipboard;
        const char* what;
    };
    for (const Case& c : {Case{"1\t 2 \r\n3\t4\r\n", "CR LF"}, Case{"1\t 2 \r3\t4\r", "CR"},
                          Case{"1\t 2 \n3\t4\n", "LF, as spreadsheets here copy"}}) {
        // A new editor for each line ending, so rows pasted by the previous case cannot satisfy
        // the checks.
        TFormPropertyChartData d;
        d.StringGrid->setCurrentCell(2, 1);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        d.pasteCells();
        EXPECT_EQ(row(d, 2), "|1|2") << c.what;
        EXPECT_EQ(row(d, 3), "|3|4") << c.what;
        EXPECT_EQ(row(d, 4), "||") << c.what;
    }
    // Past the third column and the last row values are dropped; an empty clipboard empties the focus.
    TFormPropertyChartData d;
    d.StringGrid->setCurrentCell(998, 2);
    QApplication::clipboard()->setText(QStringLiteral("x\ty\rz\r"));
    // Only x has a place: y would go to a fourth column and z to row 999. The grid must not grow
    // to take them.
    d.pasteCells();
    EXPECT_EQ(row(d, 998), "||x");
    EXPECT_EQ(d.gridRowCount(), 999);
    QApplication::clipboard()->setText(QString());
    d.pasteCells();
    EXPECT_EQ(d.cell(2, 998), "");
}

TEST_F(ChartDataEditorTest, DeletingRowsMovesTheRowsBelowUp)
{
    TFormPropertyChartData d;
    fill(d, {"1|a|x", "2|b|y", "3|c|z", "4|d|w", "5|e|v"});
    d.trackCells(2, 0, 3, 0); // rows 2-3, one column tracked: whole rows go
    d.deleteRows();
    EXPECT_EQ(row(d, 1), "1|a|x");
    EXPECT_EQ(row(d, 2), "4|d|w");
    EXPECT_EQ(row(d, 3), "5|e|v");
    EXPECT_EQ(row(d, 4), "||");
    EXPECT_EQ(row(d, 5), "||");
    // The two deleted rows are made up for at the bottom, so the grid keeps its size.
    EXPECT_EQ(d.gridRowCount(), 999);

    // Cells move only in the tracked columns; tracked rows reaching the last data row just empty.
    d.trackCells(1, 1, 1, 1);
    // Only column 1 closes up: a, d, e becomes d, e and an empty cell, while the columns beside it
    // stay.
    d.deleteCells();
    EXPECT_EQ(row(d, 1), "1|d|x");
    EXPECT_EQ(row(d, 2), "4|e|w");
    EXPECT_EQ(row(d, 3), "5||v");
    // Rows 2 to 9 reach past the last filled row 3, so nothing is left below to move up and only
    // row 1 keeps data.
    d.trackCells(2, 0, 9, 2);
    d.deleteCells();
    EXPECT_EQ(row(d, 2), "||");
    EXPECT_EQ(d.lastDataRow(), 1);
}

TEST_F(ChartDataEditorTest, InsertingARowMovesTheFocusedRowDown)
{
    TFormPropertyChartData d;
    fill(d, {"1", "2", "3", "4"});
    d.StringGrid->setCurrentCell(3, 0);
    d.insertRow();
    // Unlike a paste at the end, an insertion adds a grid row: 999 becomes 1000.
    EXPECT_EQ(d.gridRowCount(), 1000);
    EXPECT_EQ(d.cell(0, 2), "2");
    EXPECT_EQ(d.cell(0, 3), "");
    EXPECT_EQ(d.cell(0, 4), "3");
    EXPECT_EQ(d.cell(0, 5), "4");
}

TEST_F(ChartDataEditorTest, PressOnTheHeaderStripAndReleaseOverColumnThreeTracksWholeColumns)
{
    TFormPropertyChartData d;
    d.resize(651, 474);
    // The header positions below are taken from the grid's real layout, so the window gets a size
    // and is shown first.
    d.show();
    fill(d, {"1|2|3"});
    QWidget* view = d.StringGrid->viewport();
    const QRect head0 = d.StringGrid->visualRect(d.StringGrid->model()->index(0, 0));
    const QRect head2 = d.StringGrid->visualRect(d.StringGrid->model()->index(0, 2));
    mouse(view, QEvent::MouseButtonPress, head0.center());
    mouse(view, QEvent::MouseMove, head2.center());
    mouse(view, QEvent::MouseButtonRelease, head2.center());
    // In this rectangle x is the column and y the row: columns 0 to 2, rows 1 to 998, without the
    // header.
    EXPECT_EQ(d.trackedRect(), QRect(QPoint(0, 1), QPoint(2, 998)));
    EXPECT_EQ(d.StringGrid->selectionModel()->selectedIndexes().size(), 3 * 998);
    d.copyCells();
    const QString copied = QApplication::clipboard()->text();
    // Empty rows are copied as well, each as two tabs and a CR.
    EXPECT_EQ(copied.count(QLatin1Char('\r')), 998);
    EXPECT_TRUE(copied.startsWith(QStringLiteral("1\t2\t3\r\t\t\r")));
}

TEST_F(ChartDataEditorTest, DeleteActsOnTheTrackedCellsAlsoWhileACellIsEdited)
{
    TFormPropertyChartData d;
    d.resize(651, 474);
    d.show();
    fill(d, {"1|2|3", "4|5|6", "7|8|9"});
    d.trackCells(1, 0, 2, 1);
    d.StringGrid->setCurrentCell(3, 2);
    d.StringGrid->editItem(d.StringGrid->item(3, 2));
    // The open cell editor is a child of the viewport and receives the key, yet the tracked rows 1
    // and 2 must be emptied.
    auto* editor = d.StringGrid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    key(editor, Qt::Key_Delete);
    EXPECT_EQ(row(d, 1), "||3");
    EXPECT_EQ(row(d, 2), "||6");
    // Compares only up to the second separator, leaving out the cell being edited.
    EXPECT_EQ(row(d, 3).left(4), "7|8|");
}

TEST_F(ChartDataEditorTest, OkCountsTheRowsUpToTheLastFilledOneAndSavesThePage)
{
    commit();
    TFormPropertyChartData d;
    fill(d, {"1|2|3", "|| ", "7||", " \t|\t|  "});
    d.applyChartData();
    // Row 2 is blank but counts, because row 3 below it holds a 7; the blank row 4 after it does
    // not.
    EXPECT_EQ(d.dataRowCount, 3) << "rows of blanks and tabs only are not data";
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(newSnapshots(), 1);
}

TEST_F(ChartDataEditorTest, TheSheetOpensTheEditorForTheSelectedChart)
{
    store({"甲"}, {"1"}, {"2"});
    QString shown;
    // The queued function runs while openEditor has the dialog open. It copies what it sees into
    // shown, because the checks come after the dialog has been closed.
    platform::ui::queueModal([&](QDialog* dialog) {
        auto* d = qobject_cast<TFormPropertyChartData*>(dialog);
        // The global pointer must name the open dialog during the call and be null again
        // afterwards.
        if (!d || FormPropertyChartData != d)
            return int(QDialog::Rejected);
        shown = row(*d, 1) + QLatin1Char('|') + d->windowTitle();
        d->ButtonCancel->click();
        return d->result();
    });
    EXPECT_EQ(TFormPropertyChartData::openEditor(), int(QDialog::Rejected));
    EXPECT_EQ(shown, "甲|1|2|图表数据");
    EXPECT_EQ(FormPropertyChartData, nullptr);
}

} // namespace
