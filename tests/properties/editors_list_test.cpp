/*
 * Checks the list item editor by clicking its buttons and typing into its fields, then reading
 * back its widgets and the property sheet's lists. The dialog holds the rows in one tree and each
 * row's link, target and action in three lists tied to it by index, so a change to the rows has to
 * touch all four. Rows come from the sheet when the dialog opens and go back on Ok. The last test
 * needs no dialog: it checks how a stored entry becomes display text.
 */
#include "properties/UnitPropertyList.h"
#include "properties/editors_display.h"
#include "properties/editors_fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ListEditorTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // The anchor gives entries something to point at, as in open|page3_jAnchor1; the other
        // three are selected by the tests.
        openPage({{QStringLiteral("page3_jListBox1"), QStringLiteral("TJListBox"), QStringLiteral("jFormRoot"), {}},
                  {QStringLiteral("page3_jComboBox1"), QStringLiteral("TJComboBox"), QStringLiteral("jFormRoot"), {}},
                  {QStringLiteral("page3_jTextLi1"), QStringLiteral("TJTextLi"), QStringLiteral("jFormRoot"), {}},
                  {QStringLiteral("page3_jAnchor1"), QStringLiteral("TJAnchor"), QStringLiteral("jFormRoot"), {}}});
        // The dialog opens with what these sheet widgets hold, so they start empty for each test.
        for (QListWidget* l : {FormProperty->ListBoxLink, FormProperty->ListBoxTarget, FormProperty->ListBoxAction})
            l->clear();
        FormProperty->ListBoxList->clear();
        FormProperty->ListBoxList->setColumnCount(2);
    }
    // Rows and entries are matched by index alone, so a differing count means some row has another
    // row's entry or none.
    static void expectParallel(TFormPropertyList* d)
    {
        const int n = d->ListBox->topLevelItemCount();
        EXPECT_EQ(d->ListBoxLink->count(), n);
        EXPECT_EQ(d->ListBoxTarget->count(), n);
        EXPECT_EQ(d->ListBoxAction->count(), n);
    }
};

TEST_F(ListEditorTest, RowButtonsKeepTheThreeEntryListsAsLongAsTheRows)
{
    selectOnly(QStringLiteral("page3_jListBox1"));
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        EXPECT_EQ(d->ListBox->columnCount(), 2);
        EXPECT_EQ(d->LabelName->text(), QStringLiteral("标签："));
        EXPECT_EQ(d->LabelName2->text(), QStringLiteral("值："));
        d->ButtonDelete->click(); // empty list: nothing happens
        d->ButtonUp->click();
        d->ButtonDown->click();
        d->ButtonInsert->click(); // the first row, at the top
        EXPECT_EQ(rows(d->ListBox), QStringList({"列表|列表2"}));
        // For this component Insert filled the second column with 列表2, while Add leaves it empty.
        d->ButtonAdd->click();
        EXPECT_EQ(rows(d->ListBox), QStringList({"列表|列表2", "列表|"}));
        EXPECT_EQ(d->selectedRow(), 1);
        expectParallel(d);
        // Only row 1 gets a link, so the link's place in the list shows where the entry went after
        // each move.
        d->ListBoxLink->item(1)->setText(QStringLiteral("url|b.html"));
        d->ButtonUp->click(); // the entries move with their row
        EXPECT_EQ(texts(d->ListBoxLink), QStringList({"url|b.html", ""}));
        EXPECT_EQ(d->selectedRow(), 0);
        // The field follows the selection to row 0 and shows the link without its url| prefix.
        EXPECT_EQ(d->EditLink->text(), QStringLiteral("b.html"));
        d->ButtonDown->click();
        EXPECT_EQ(texts(d->ListBoxLink), QStringList({"", "url|b.html"}));
        d->ButtonDelete->click(); // the last: the new last row is selected
        EXPECT_EQ(texts(d->ListBoxLink), QStringList({""}));
        EXPECT_EQ(d->selectedRow(), 0);
        expectParallel(d);
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(FormProperty->ListBoxList->topLevelItemCount(), 0); // cancel writes nothing back
}

// The text of a new row depends on the component and its columns: 列表| for the combo box, 列表 for
// one column, 列表|列表2 for two.
TEST_F(ListEditorTest, ComboBoxAndOneColumnListsInsertPlainRows)
{
    selectOnly(QStringLiteral("page3_jComboBox1"));
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        d->ButtonInsert->click();
        d->ButtonAdd->click();
        EXPECT_EQ(rows(d->ListBox), QStringList({"列表|", "列表|"}));
        return int(QDialog::Rejected);
    });
    selectOnly(QStringLiteral("page3_jTextLi1"));
    // Adding to an emptied combo box selects index 0, so the next dialog opens with 1 chosen and
    // shows one column; index 1 further down gives two.
    FormProperty->ComboBoxColNumber->clear();
    FormProperty->ComboBoxColNumber->addItems({QStringLiteral("1"), QStringLiteral("2")});
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        EXPECT_EQ(d->ListBox->columnCount(), 1);
        EXPECT_FALSE(d->EditName2->isVisibleTo(d));
        EXPECT_EQ(d->LabelName->text(), QStringLiteral("名称："));
        d->ButtonInsert->click();
        EXPECT_EQ(rows(d->ListBox), QStringList({"列表"}));
        return int(QDialog::Rejected);
    });
    FormProperty->ComboBoxColNumber->setCurrentIndex(1);
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        EXPECT_EQ(d->ListBox->columnCount(), 2);
        EXPECT_EQ(d->LabelName->text(), QStringLiteral("第一列："));
        EXPECT_EQ(d->LabelName2->text(), QStringLiteral("第二列："));
        d->ButtonAdd->click();
        EXPECT_EQ(rows(d->ListBox), QStringList({"列表|列表2"}));
        return int(QDialog::Rejected);
    });
}

// The bar separates the columns in a row's text, as in ab|v, so it can't be part of a caption.
TEST_F(ListEditorTest, BarIsRefusedOnceAndTheCaptionFollowsTheNextKey)
{
    selectOnly(QStringLiteral("page3_jListBox1"));
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        d->ButtonAdd->click();
        d->EditName->clear();
        // Keys arrive one at a time: a is kept, the bar is refused with one message, and b still
        // lands, leaving ab.
        QTest::keyClicks(d->EditName, QStringLiteral("a|b"));
        EXPECT_EQ(messageTexts(), QStringList({"不能使用字符“|”"}));
        EXPECT_EQ(d->EditName->text(), QStringLiteral("ab"));
        EXPECT_EQ(d->ListBox->topLevelItem(0)->text(0), QStringLiteral("ab"));
        QTest::keyClicks(d->EditName2, QStringLiteral("v"));
        EXPECT_EQ(TFormFunction::getListRow(d->ListBox, 0), QStringLiteral("ab|v"));
        return int(QDialog::Rejected);
    });
}

TEST_F(ListEditorTest, OkCopiesRowsAndEntriesIntoTheSheetAndSavesThePage)
{
    selectOnly(QStringLiteral("page3_jListBox1"));
    TFormFunction::addListRow(FormProperty->ListBoxList, QStringLiteral("甲|1"));
    FormProperty->ListBoxLink->addItem(QStringLiteral("goback"));
    FormProperty->ListBoxTarget->addItem(QStringLiteral("_blank"));
    FormProperty->ListBoxAction->addItem(QString());
    // Counted before the dialog so that Ok can be seen to add exactly one snapshot, however many
    // lists it copies.
    const int snapshotsBefore = int(snapshots(QStringLiteral("page3")).size());
    run<TFormPropertyList>(&TFormPropertyList::openFromSheet, [&](TFormPropertyList* d) {
        EXPECT_EQ(d->selectedRow(), 0); // shown with the first row selected
        EXPECT_EQ(d->EditLink->text(), QStringLiteral("上一个页面"));
        EXPECT_EQ(d->EditTarget->text(), QStringLiteral("_blank"));
        d->ButtonAdd->click();
        d->ListBoxAction->item(1)->setText(QStringLiteral("open|page3_jAnchor1"));
        d->SpeedButtonLinkFree->click(); // row 1 has no link to clear; nothing else moves
        d->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(rows(FormProperty->ListBoxList), QStringList({"甲|1", "列表|"}));
    // Row 0 comes back as it was stored, goback and not the caption 上一个页面 shown in the field; row
    // 1 has an empty link.
    EXPECT_EQ(texts(FormProperty->ListBoxLink), QStringList({"goback", ""}));
    EXPECT_EQ(texts(FormProperty->ListBoxTarget), QStringList({"_blank", ""}));
    EXPECT_EQ(texts(FormProperty->ListBoxAction), QStringList({"", "open|page3_jAnchor1"}));
    EXPECT_EQ(int(snapshots(QStringLiteral("page3")).size()), snapshotsBefore + 1);
}

TEST_F(ListEditorTest, EntriesShowByTheirForm)
{
    selectOnly(QStringLiteral("page3_jListBox1"));
    struct Case {
        const char* entry;
        const char* link;
        const char* target;
        const char* action;
    };
    // The same entry reads differently in each field. With 3|x, link and target give 详情-x and
    // action gives 3-; a third part, as in 3|x|2区, leaves link empty, adds -2区 to target and
    // another dash to action. A bare 3 becomes 详情 only as a link.
    const Case cases[] = {
        {"", "", "", ""},
        {"url|a.html", "a.html", "-a.html", "url-"},
        {"goback", "上一个页面", "goback", "goback"},
        {"3", "详情", "3", "3"},
        {"page3_jAnchor1", "jAnchor1", "page3_jAnchor1", "page3_jAnchor1"},
        {"3|x", "详情-x", "详情-x", "3-"},
        {"3|x|2区", "", "详情-x-2区", "3--"},
        {"open|page3_jAnchor1", "-page3_jAnchor1", "-page3_jAnchor1", "open-jAnchor1"},
    };
    for (const Case& c : cases) {
        const QString e = QString::fromUtf8(c.entry);
        EXPECT_EQ(editordisplay::linkText(e, QLatin1Char('|')), QString::fromUtf8(c.link)) << c.entry;
        EXPECT_EQ(editordisplay::targetText(e, QLatin1Char('|')), QString::fromUtf8(c.target)) << c.entry;
        EXPECT_EQ(editordisplay::actionText(e, QLatin1Char('|')), QString::fromUtf8(c.action)) << c.entry;
    }
}

} // namespace
