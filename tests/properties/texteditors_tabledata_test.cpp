/*
 * Presses the button of the data-table dialog and reads the grid back, then opens the property
 * help and looks at the address its browser was asked for. The help dialog is modal, so its
 * handler is queued first and runs while openEditor is under way.
 */
#include "platform/webview.h"
#include "properties/UnitPropertyHelp.h"
#include "properties/UnitPropertyTableData.h"
#include "properties/texteditors_fixture.h"
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QWebEnginePage>

namespace {

using DataTableDialogTest = TextEditorsTest;

TEST_F(DataTableDialogTest, ApplyLaysOutTheTitleRowAndNumbers)
{
    TFormPropertyDataTable d;
    d.ButtonChange->click();
    EXPECT_EQ(d.gridRows(), 7);
    EXPECT_EQ(d.gridCols(), 5);
    // cell takes the column first and the row second. Below the title row, column 0 shows the row
    // index less one, so row 6, the last of seven, shows 5.
    EXPECT_EQ(d.cell(0, 1), "标题");
    EXPECT_EQ(d.cell(0, 2), "1");
    EXPECT_EQ(d.cell(0, 6), "5");
    EXPECT_EQ(d.cell(4, 0), "4");
    EXPECT_EQ(d.StringGrid->rowHeight(0), 0);

    d.SpinEditRow->setValue(1);
    d.SpinEditCol->setValue(1);
    d.ButtonChange->click();
    EXPECT_EQ(d.gridRows(), 2);
    EXPECT_EQ(d.gridCols(), 2);
    EXPECT_EQ(d.cell(0, 1), "标题");
    // Row 2 lies past the end of the two-row grid, and cell is expected to give an empty text
    // there.
    EXPECT_EQ(d.cell(0, 2), "");

    // The largest grid is held by what it shows, not cell by cell.
    d.SpinEditRow->setValue(9000);
    d.SpinEditCol->setValue(9000);
    d.ButtonChange->click();
    EXPECT_EQ(d.gridRows(), 9001);
    EXPECT_EQ(d.cell(0, 9000), "8999");
}

TEST_F(DataTableDialogTest, HelpShowsTheHelpPageAtTheRowsAnchor)
{
    QUrl shown;
    platform::ui::queueModal([&](QDialog* dialog) {
        auto* help = qobject_cast<TFormPropertHelp*>(dialog);
        if (help)
            shown = help->WebBrowser->page()->requestedUrl();
        return int(QDialog::Rejected);
    });
    TFormPropertHelp::openEditor(QStringLiteral("LabelWidth"));
    EXPECT_EQ(shown.fragment(), "LabelWidth");
    EXPECT_TRUE(shown.path().endsWith(QStringLiteral("/help/index_propert.html"))) << shown.toString().toStdString();
}

} // namespace
