/*
 * Runs the small table dialogs without a user. A handler queued with queueModal() stands in for
 * the user during the next showModal(): it sets fields, clicks a button or closes the window, so
 * it has to be queued first. The outcome is then read from dialogResult, from the dialog's own
 * number or from FormMain. Several tests show the same dialog twice, to pin what is kept and what
 * is reset between showings.
 */
#include "components/UnitPropertyTabelCellSplit.h"
#include "components/UnitPropertyTabelColWidth.h"
#include "components/UnitPropertyTabelRowColCount.h"
#include "components/UnitPropertyTabelRowHeight.h"
#include "mainwindow/main.h"
#include "platform/ui.h"
#include "support/harness.h"
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using TableDialogsTest = ProgramFolderTest;

TEST_F(TableDialogsTest, CountDialogCaptionFollowsTheKindAndOkSetsTheCounts)
{
    TFormPropertyTabelRowColCount dialog(FormMain);
    EXPECT_EQ(dialog.windowTitle(), "插入列表") << "before the first showing without a kind";
    EXPECT_EQ(dialog.size(), QSize(388, 133));
    struct Case {
        const char* kind;
        const char* caption;
    } cases[] = {{"TJList", "插入列表"}, {"TJListTable", "插入图文表格"}, {"TJDataGrid", "插入数据表格"},
                 {"TJTable", "插入表格"}, {"TJOther", "插入表格"}};
    for (const Case& c : cases) {
        dialog.gridKind = QLatin1String(c.kind);
        // Starts empty and is filled in the handler, so a handler that did not run makes the
        // comparison fail.
        QString seen;
        platform::ui::queueModal([&](QDialog* d) {
            seen = d->windowTitle();
            return int(QDialog::Rejected);
        });
        dialog.showModal();
        EXPECT_EQ(seen, c.caption) << c.kind;
        EXPECT_EQ(dialog.dialogResult, "cancel");
    }
    dialog.SpinEditRow->setValue(5);
    dialog.SpinEditCol->setValue(4);
    platform::ui::queueModal([&](QDialog*) {
        dialog.ButtonOk->click();
        return int(QDialog::Accepted);
    });
    dialog.showModal();
    EXPECT_EQ(dialog.dialogResult, "ok");
    EXPECT_EQ(FormMain->newGridRows, 5);
    EXPECT_EQ(FormMain->newGridCols, 4);
}

TEST_F(TableDialogsTest, SplitDialogKeepsItsChoiceButResetsTheNumber)
{
    TFormPropertyTabelCellSplit dialog(FormMain);
    platform::ui::queueModal([&](QDialog*) {
        dialog.RadioButtonCol->click();
        dialog.SpinEditNum->setValue(5);
        dialog.ButtonOk->click();
        return int(QDialog::Accepted);
    });
    dialog.showModal();
    EXPECT_EQ(dialog.splitCount, 5);
    EXPECT_EQ(dialog.LabelRowNum->text(), "列数：");
    platform::ui::queueModal([&](QDialog*) {
        // The number is back at 2 although 5 was accepted, while the column choice and its label
        // remain.
        EXPECT_EQ(dialog.SpinEditNum->value(), 2);
        EXPECT_TRUE(dialog.RadioButtonCol->isChecked());
        EXPECT_EQ(dialog.LabelRowNum->text(), "列数：");
        dialog.close(); // the window's close button
        return int(QDialog::Rejected);
    });
    dialog.showModal();
    EXPECT_EQ(dialog.dialogResult, "cancel") << "closing after an earlier OK must not leave ok";
}

TEST_F(TableDialogsTest, SizeDialogsKeepTheLastNumber)
{
    TFormPropertyTabelRowHeight height(FormMain);
    TFormPropertyTabelColWidth width(FormMain);
    EXPECT_EQ(height.SpinEditNum->value(), 22);
    EXPECT_EQ(width.SpinEditNum->value(), 80);
    EXPECT_EQ(height.windowTitle(), "行高");
    EXPECT_EQ(width.LabelName->text(), "列宽：");
    platform::ui::queueModal([&](QDialog*) {
        height.SpinEditNum->setValue(37);
        height.ButtonOk->click();
        return int(QDialog::Accepted);
    });
    height.showModal();
    EXPECT_EQ(height.rowHeight, 37);
    // Zero differs from the expected 37, so a second showing whose handler did not run is noticed.
    int shown = 0;
    platform::ui::queueModal([&](QDialog*) {
        shown = height.SpinEditNum->value();
        height.close();
        return int(QDialog::Rejected);
    });
    height.showModal();
    EXPECT_EQ(shown, 37);
    // The earlier OK had its own result; closing the second showing must replace it, though the
    // number 37 stays in the field.
    EXPECT_EQ(height.dialogResult, "cancel");
}

} // namespace
