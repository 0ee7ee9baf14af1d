/*
 * Feeds tables extreme counts and malformed attributes and checks that they are refused or
 * replaced by defaults. There are three ways in: loading from a page marks the table as refused
 * and logs it, buildGrid() throws, and the count dialog shows a message and stays at cancel. The
 * same limit is tested on all three, with gridFits() checked directly. A refused table must also
 * leave its stored data alone when the page is written.
 */
#include <algorithm>
#include "components/UnitPropertyTabelRowColCount.h"
#include "components/table_support.h"
#include "platform/text.h"
#include "platform/ui.h"
#include <QPushButton>
#include <QSpinBox>
#include <climits>

namespace {

class TableHostileTest : public TableTest {
protected:
    // The log is stored in GBK, so it is decoded before searching.
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    TJTable* loadTable(int rows, int cols, int width = 200, int height = 60)
    {
        auto* t = new TJTable(FormMain, host.get());
        t->setName(QStringLiteral("jTable1"));
        t->setBounds(0, 0, width, height);
        // The counts are set by hand before loading, as the reader fills a grid of this size.
        t->RowCount = rows;
        t->ColCount = cols;
        t->loadFromPageXml(QStringLiteral("jTable1"));
        return t;
    }
    // Fetched anew at each call, because the cases reload the page.
    platform::XmlNode entry() const
    {
        return page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jTable1"));
    }
};

// The grid size was computed in int: 65536 x 65537 wrapped to a small buffer and the
// reader wrote past it; 9000 x 9000 walked 81 million slots for 44 s.
TEST_F(TableHostileTest, CountsPastTheCellLimitAreRefusedLoggedAndKeptAsStored)
{
    const QString stored = QStringLiteral(
        "<page><nameList/><componet><jTable1><rowCount>%1</rowCount><colCount>%2</colCount><table>"
        "<tr top=\"2\" height=\"20\"><td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"2\" "
        "width=\"30\" height=\"20\">keep</td></tr></table></jTable1></componet></page>");
    const struct {
        int rows, cols;
    } cases[] = {{65536, 65537}, {9000, 9000}, {INT_MAX, INT_MAX}, {10001, 1}, {1, 10001}, {-1, 3}, {3, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        // Each case starts without a log, so the message found below was written by this case.
        QFile::remove(nativeDir() + "log/log.txt");
        page->loadFromText(stored.arg(c.rows).arg(c.cols));
        // Taken from the loaded document, not from the source string, so both sides of the later
        // comparison went through the same writer.
        const QString before = page->toText();
        TJTable* t = loadTable(c.rows, c.cols);
        EXPECT_TRUE(t->gridRefused());
        EXPECT_EQ(t->RowCount, 0);
        EXPECT_EQ(t->ColCount, 0);
        EXPECT_TRUE(t->cells().isEmpty());
        EXPECT_NE(t->boderBottom, nullptr) << "the table itself still shows";
        EXPECT_TRUE(logText().contains(QStringLiteral("table jTable1: %1 x %2 cells refused").arg(c.rows).arg(c.cols)))
            << logText().toStdString();
        t->writeTableXml(entry());
        EXPECT_EQ(page->toText(), before) << "a refused grid is never written over the stored one";
        delete t;
    }
}

TEST_F(TableHostileTest, CellLimitHoldsForTheProductAndEachCount)
{
    EXPECT_TRUE(TJTable::gridFits(100, 100));
    EXPECT_TRUE(TJTable::gridFits(TJTable::kMaxCells, 1));
    EXPECT_TRUE(TJTable::gridFits(0, 0));
    EXPECT_FALSE(TJTable::gridFits(100, 101));
    // The product is 0 here, so a check of the product alone would let this pair through.
    EXPECT_FALSE(TJTable::gridFits(0, TJTable::kMaxCells + 1)) << "an empty dimension does not excuse a huge one";
    EXPECT_FALSE(TJTable::gridFits(65536, 65537));
    EXPECT_FALSE(TJTable::gridFits(-1, 1));
    auto* t = new TJTable(FormMain, host.get());
    t->setName(QStringLiteral("jTable1"));
    t->setBounds(0, 0, 200, 60);
    EXPECT_THROW(t->buildGrid(9000, 9000), platform::EListError);
    // The exception comes before any cell is made, so the table stays empty rather than half
    // built.
    EXPECT_TRUE(t->cells().isEmpty());
}

// One attribute that was no number stopped the reader: the rest of the table was lost.
TEST_F(TableHostileTest, NonNumericCellAttributesTakeTheirDefaultAndTheReaderGoesOn)
{
    page->loadFromText(QStringLiteral(
        "<page><nameList/><componet><jTable1><table>"
        "<tr top=\"x\"><td rowspan=\"many\" colspan=\"\" align=\"left\" valign=\"top\" left=\"2\" width=\"wide\" height=\"20\">a</td>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"1e3\" width=\"30\" height=\"99999999999\">b</td></tr>"
        "<tr top=\"24\"><td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"-5\" width=\"30\" height=\"20\">c</td>"
        "<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"top\" left=\"34\" width=\"30\" height=\"20\">d</td></tr>"
        "</table></jTable1></componet></page>"));
    TJTable* t = loadTable(2, 2, 66, 46);
    EXPECT_EQ(spans(t), "1,1 1x1 | 1,2 1x1 | 2,1 1x1 | 2,2 1x1");
    EXPECT_EQ(t->getCell(1, 1)->text(), "a");
    EXPECT_EQ(t->getCell(2, 2)->text(), "d");
    EXPECT_EQ(t->getCell(1, 1)->Top(), 0);
    EXPECT_EQ(t->getCell(1, 1)->Width(), 0);
    EXPECT_EQ(t->getCell(1, 2)->Left(), 0);
    EXPECT_EQ(t->getCell(2, 1)->Left(), 0) << "a negative position is held to the table";
    EXPECT_FALSE(t->gridRefused());
}

TEST_F(TableHostileTest, CountDialogRefusesAGridPastTheCellLimit)
{
    TFormPropertyTabelRowColCount dialog(FormMain);
    // Known values that the refused OK must leave alone; the 5 is checked afterwards.
    FormMain->newGridRows = 5;
    FormMain->newGridCols = 4;
    dialog.SpinEditRow->setValue(9000);
    dialog.SpinEditCol->setValue(9000);
    // Older records go first, so a message found later comes from this showing.
    platform::ui::clearRecords();
    platform::ui::queueModal([&](QDialog*) {
        dialog.ButtonOk->click();
        return int(QDialog::Rejected);
    });
    dialog.showModal();
    EXPECT_EQ(dialog.dialogResult, "cancel");
    EXPECT_EQ(FormMain->newGridRows, 5);
    ASSERT_FALSE(platform::ui::records().isEmpty());
    const auto records = platform::ui::records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const platform::ui::Record& r) {
        return r.kind == QLatin1String("message") && r.text.contains(QStringLiteral("10000"));
    }));

    // 100 x 100 is exactly 10000 cells, the largest product that passes. It also shows that the
    // dialog works normally after a refusal.
    dialog.SpinEditRow->setValue(100);
    dialog.SpinEditCol->setValue(100);
    platform::ui::queueModal([&](QDialog*) {
        dialog.ButtonOk->click();
        return int(QDialog::Accepted);
    });
    dialog.showModal();
    EXPECT_EQ(dialog.dialogResult, "ok");
    EXPECT_EQ(FormMain->newGridRows, 100);
}

} // namespace
