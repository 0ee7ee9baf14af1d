/*
 * Drives the real tabs editor against a page with a three-item tab control and checks what its
 * buttons do to the page document, the page file and the property sheet. The fixture builds the
 * page, selects the control and fills ListBoxTabs, from which the dialog takes its rows as it
 * opens. Then run opens the dialog and hands it to a lambda that presses buttons and returns a
 * dialog result. Row edits reach the document at once, so tests read it between clicks; cancel has
 * to undo them and OK has to keep them. A second fixture checks the column number of a navigation
 * bar.
 */
#include "properties/UnitPropertyTabs.h"
#include "properties/editors_fixture.h"
#include "support/testutil.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Builds one item row of 16 fields separated by bars: the caption is field 1, "absolute" field 2
// and "default" field 11, the others are empty. Fields count from 1 in nthField and in the
// dialog's field(), while tree columns count from 0, so field 12 is column 11.
QString tabRow(const char* caption)
{
    return QString::fromUtf8(caption) + QStringLiteral("|absolute|||||||||default|||||");
}

// An item owns its contents by name alone: the sheet at row 1 is called page3_jTabControl1_sheet2,
// and a component lies on it when its pareant element holds that name. Inserting, deleting or
// moving an item therefore has to rename pareant values, and the tests follow the buttons through
// them.
class TabsEditorTest : public EditorsTest {
protected:
    const QString tab = QStringLiteral("page3_jTabControl1");
    void SetUp() override
    {
        EditorsTest::SetUp();
        // One button per sheet shows where that sheet went. The second sheet also holds a label
        // inside a panel, so that a delete has to reach nested components, while a move must leave
        // the label's pareant on the panel.
        openPage({{tab, QStringLiteral("TJTabControl"), QStringLiteral("jFormRoot"), {tabRow("A"), tabRow("B"), tabRow("C")}},
                  {QStringLiteral("page3_jButton1"), QStringLiteral("TJButton"), tab + QStringLiteral("_sheet1"), {}},
                  {QStringLiteral("page3_jButton2"), QStringLiteral("TJButton"), tab + QStringLiteral("_sheet2"), {}},
                  {QStringLiteral("page3_jPanel1"), QStringLiteral("TJPanel"), tab + QStringLiteral("_sheet2"), {}},
                  {QStringLiteral("page3_jLabel1"), QStringLiteral("TJLabel"), QStringLiteral("page3_jPanel1"), {}},
                  {QStringLiteral("page3_jButton3"), QStringLiteral("TJButton"), tab + QStringLiteral("_sheet3"), {}}});
        selectOnly(tab);
        // The rows in the sheet's list have to match the items given to the document in number and
        // order: the dialog shows these rows, but the buttons shift sheets in the document by row
        // position.
        FormProperty->ListBoxTabs->clear();
        for (const char* c : {"A", "B", "C"})
            TFormFunction::addListRow(FormProperty->ListBoxTabs, tabRow(c));
        // The type text decides the caption of added items: 选项 for a tab control, 菜单 for the
        // navigation bar further down.
        FormProperty->EditType->setText(QStringLiteral("选项卡"));
    }
    QString pareantOf(const QString& name) const { return inDocument(name, "pareant"); }
    // Returns a marker for a component that is not in the document, so that a deleted component
    // can't be mistaken for one whose element is empty.
    QString inDocument(const QString& name, const char* element) const
    {
        const platform::XmlNode e =
            w->XMLDocumentPage->documentElement().findChild(QStringLiteral("componet")).findChild(name);
        return e.isNull() ? QStringLiteral("<gone>") : platform::childTextOf(e, QLatin1String(element));
    }
    // Reads the captions from the stored list and not from the dialog's tree, which shows that a
    // button changed the document and not just the display.
    QStringList captionsInDocument() const
    {
        QStringList out;
        const platform::XmlNode list = w->XMLDocumentPage->documentElement()
                                           .findChild(QStringLiteral("componet"))
                                           .findChild(tab)
                                           .findChild(QStringLiteral("list"));
        for (const platform::XmlNode& n : list.children())
            out << TFormFunction::nthField(n.text(), QLatin1Char('|'), 1);
        return out;
    }
    // The document keeps component names in a section of their own beside the component data; a
    // delete has to clear both, or a name without a component stays behind.
    QStringList nameList() const
    {
        QStringList out;
        for (const platform::XmlNode& n : w->XMLDocumentPage->documentElement().findChild(QStringLiteral("nameList")).children())
            out << n.text();
        return out;
    }
    // Sheets count from 1 and rows from 0, so the item at row r owns sheet(r + 1).
    QString sheet(int k) const { return tab + QStringLiteral("_sheet") + QString::number(k); }
    // Makes the row current, which is what the row buttons act on.
    static void pick(TFormPropertyTabs* d, int row) { d->ListBox->setCurrentItem(d->ListBox->topLevelItem(row)); }
};

TEST_F(TabsEditorTest, DeletingAnItemTakesItsSheetContentsAndMovesTheLaterSheetsDown)
{
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        pick(d, 1);
        d->ButtonDelete->click();
        EXPECT_EQ(rows(d->ListBox).size(), 2);
        EXPECT_EQ(d->selectedRow(), 1); // the row now at that place: C
        EXPECT_EQ(captionsInDocument(), QStringList({"A", "C"}));
        // B's button and its panel with the label inside are gone from both sections.
        for (const char* gone : {"page3_jButton2", "page3_jPanel1", "page3_jLabel1"}) {
            EXPECT_EQ(inDocument(QLatin1String(gone), "name"), "<gone>") << gone;
            EXPECT_FALSE(nameList().contains(QLatin1String(gone))) << gone;
        }
        // A stood before the deleted row and keeps its sheet; C moves from row 2 to row 1, so its
        // button goes from sheet 3 to sheet 2.
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton1")), sheet(1));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton3")), sheet(2));
        d->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    // OK rebuilt the control from the document: C's button sits on the second sheet.
    QWidget* moved = w->getComponent(QStringLiteral("page3_jButton3"));
    // ASSERT stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->parentWidget(), nullptr);
    EXPECT_EQ(moved->parentWidget()->objectName(), sheet(2));
    EXPECT_EQ(w->getComponent(QStringLiteral("page3_jButton2")), nullptr);
    // Rebuilding replaces the widgets, yet the selection still has to name the tab control.
    EXPECT_EQ(w->selectedNames.value(0), tab);
    // OK also hands the remaining rows back to the sheet with all their fields, not just the
    // captions.
    EXPECT_EQ(rows(FormProperty->ListBoxTabs), QStringList({tabRow("A"), tabRow("C")}));
}

// OK writes the page file; when that fails the user is told and the dialog stays, instead
// of closing as if the edit were stored while document and canvas went apart.
TEST_F(TabsEditorTest, OkThatCannotWriteThePageSaysSoAndStaysOpen)
{
    const QString file = platform::fs::native(dir + QStringLiteral("pages\\page3.xml"));
    // Starts at a value that is no dialog result, so a lambda that did not run can't look like a
    // rejected dialog.
    int result = -1;
    bool stayed = false;
    // The dialog is made within it: Qt keeps a guard on its button, taken as the dialog is
    // made, that the failure passes with.
    [[maybe_unused]] const testutil::FailureThroughQt failure;
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        // Shown explicitly, since isVisible below can tell an open dialog from a closed one only
        // if it was visible before the click.
        d->show();
        pick(d, 1);
        d->ButtonDelete->click();
        // A folder in the page file's place: no write succeeds, not even as root.
        EXPECT_TRUE(QFile::remove(file));
        EXPECT_TRUE(QDir().mkdir(file));
        // Sent as mouse events, so the failing handler runs inside Qt's event delivery as it does
        // for a user.
        QTest::mouseClick(d->ButtonOk, Qt::LeftButton);
        QCoreApplication::processEvents(); // the message follows the failed click
        stayed = d->isVisible();
        result = d->result();
        // Frees the path again before the dialog's result is returned, so nothing after this runs
        // into the folder.
        QDir().rmdir(file);
        return result;
    });
    EXPECT_TRUE(stayed);
    EXPECT_NE(result, int(QDialog::Accepted));
    bool told = false;
    // Searches all the records and not just the last, because opened dialogs are recorded beside
    // messages.
    for (const platform::ui::Record& r : platform::ui::records())
        told = told || r.text.startsWith(QStringLiteral("操作失败："));
    EXPECT_TRUE(told) << "the failed write went unreported";
}

TEST_F(TabsEditorTest, InsertShiftsTheLaterSheetsAndMovesExchangeThem)
{
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        pick(d, 1);
        d->ButtonInsert->click(); // before B
        // The new item takes row 1 and sheet 2, so B's contents go from sheet 2 to 3 and C's from
        // 3 to 4. Later sheets have to be renamed from the end backwards or in one pass, or B's
        // contents would be renamed twice.
        EXPECT_EQ(captionsInDocument(), QStringList({"A", "选项", "B", "C"}));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton1")), sheet(1));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton2")), sheet(3));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jPanel1")), sheet(3));
        // The label moves along with its panel: its pareant names the panel, not a sheet, and
        // stays as it was.
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jLabel1")), QStringLiteral("page3_jPanel1"));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton3")), sheet(4));

        // Row 3 is C now, after the insert above.
        pick(d, 3);
        d->ButtonUp->click(); // C before B
        EXPECT_EQ(captionsInDocument(), QStringList({"A", "选项", "C", "B"}));
        // The selection follows the moved item, which is why ButtonDown can take C back below
        // without another pick.
        EXPECT_EQ(d->selectedRow(), 2);
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton3")), sheet(3));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton2")), sheet(4));
        d->ButtonDown->click(); // and back
        EXPECT_EQ(captionsInDocument(), QStringList({"A", "选项", "B", "C"}));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton3")), sheet(4));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton2")), sheet(3));

        d->ListBox->clearSelection();
        d->ButtonInsert->click(); // no selection: at the top
        // Inserting at row 0 shifts the sheets of all four items: A's button goes from sheet 1 to
        // 2 and C's from 4 to 5.
        EXPECT_EQ(captionsInDocument(), QStringList({"选项", "A", "选项", "B", "C"}));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton1")), sheet(2));
        EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton3")), sheet(5));
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
}

TEST_F(TabsEditorTest, CancelAfterSeveralStepsPutsBackPageFileAndDocumentByteForByte)
{
    QByteArray fileAtOpening;
    QString documentAtOpening;
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        // Taken inside the lambda, after the dialog has opened, so whatever the opening itself
        // writes belongs to the state that cancel has to restore.
        fileAtOpening = pageBytes(3);
        documentAtOpening = w->XMLDocumentPage->toText();
        pick(d, 0);
        d->ButtonInsert->click();
        // After the insert the rows are 选项, A, B, C, so row 2 is B, and the delete takes its
        // button and panel too. Then C is at row 2 and moves above A. Undoing this means bringing
        // back deleted components, not just reversing the order.
        pick(d, 2);
        d->ButtonDelete->click();
        pick(d, 2);
        d->ButtonUp->click(); // writes the page file on the way
        d->ButtonAdd->click();
        // Makes sure the file did change; otherwise the comparison after cancel would pass without
        // anything having been restored.
        EXPECT_NE(pageBytes(3), fileAtOpening);
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(pageBytes(3), fileAtOpening);
    EXPECT_EQ(w->XMLDocumentPage->toText(), documentAtOpening);
    EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton2")), sheet(2));
    EXPECT_EQ(rows(FormProperty->ListBoxTabs).size(), 3);
}

// With one shared snapshot file, a second designer opening its tabs editor overwrote the
// copy, and this one's cancel then wrote the other page over this page file.
TEST_F(TabsEditorTest, CancelPutsBackThisOpeningsCopyWhateverTheSharedTempFileHolds)
{
    const QString shared = nativeDir() + QStringLiteral("temp/tabcontrolTemp.xml");
    QByteArray fileAtOpening;
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        // Read before the foreign page is written to the shared path, as the content that has to
        // come back.
        fileAtOpening = pageBytes(3);
        testsupport::writeBytes(shared, QByteArrayLiteral("<page><other/></page>"));
        pick(d, 0);
        d->ButtonDelete->click();
        return int(QDialog::Rejected); // the close box: no button ran
    });
    EXPECT_EQ(pageBytes(3), fileAtOpening);
    // The button lay on the deleted first sheet, so finding it there again shows that the document
    // was restored along with the file.
    EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton1")), sheet(1));
}

TEST_F(TabsEditorTest, AnOpenerWithItsOwnCopyHandsItInAndCancelPutsThatBack)
{
    // Brings the page file up to date with the document first, because the copy made below is
    // taken from the file.
    w->savePage(QStringLiteral("No Redo"));
    const QByteArray atOpening = pageBytes(3);
    const QString copy = nativeDir() + QStringLiteral("temp/tabs-copy.xml");
    testsupport::writeBytes(copy, atOpening);
    // The first argument opens nothing here; the dialog comes from the openWithBackup call in the
    // last one, which gets the path of the copy and the caption for new items.
    run<TFormPropertyTabs>([] {}, [&](TFormPropertyTabs* d) {
        d->ButtonAdd->click();
        EXPECT_EQ(d->ListBox->topLevelItem(3)->text(0), QStringLiteral("菜单"));
        // Up on the first row has nothing to exchange with. The next Up, from row 1, swaps A and
        // B, so A's button leaves sheet 1 until cancel puts it back.
        pick(d, 0);
        d->ButtonUp->click();
        pick(d, 1);
        d->ButtonUp->click(); // writes the page file
        EXPECT_NE(pageBytes(3), atOpening);
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    }, [&] { TFormPropertyTabs::openWithBackup(platform::fs::designer(copy), QStringLiteral("菜单")); });
    EXPECT_EQ(pageBytes(3), atOpening);
    EXPECT_EQ(pareantOf(QStringLiteral("page3_jButton1")), sheet(1));
}

TEST_F(TabsEditorTest, RowButtonsRefuseWhatWouldLeaveNoItemOrSplitARow)
{
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        // One pick is enough for the deletes: the selection stays at the same place, where the
        // next item has moved up.
        pick(d, 0);
        d->ButtonDelete->click();
        d->ButtonDelete->click();
        EXPECT_TRUE(messageTexts().isEmpty());
        d->ButtonDelete->click(); // the last one stays
        EXPECT_EQ(messageTexts(), QStringList({"必须至少有一个选项！"}));
        EXPECT_EQ(rows(d->ListBox).size(), 1);
        // A "|" in the caption would shift every field of the row: refused as in the list editor.
        d->ListBox->topLevelItem(0)->setText(0, QStringLiteral("x|y"));
        EXPECT_EQ(d->ListBox->topLevelItem(0)->text(0), QStringLiteral("xy"));
        EXPECT_EQ(messageTexts().last(), QStringLiteral("不能使用字符“|”"));
        EXPECT_EQ(TFormFunction::fieldCount(TFormFunction::getListRow(d->ListBox, 0), QLatin1Char('|')), 16);
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
}

TEST_F(TabsEditorTest, NewRowsTakeTheShownExtFieldsAndFieldEditsReachOnlyTheirField)
{
    FormProperty->ListBoxTabs->clear();
    // Layout and spacing are set in fields 2 and 4, while fields 5 to 7 are left empty on purpose
    // for the check on the added row.
    TFormFunction::addListRow(FormProperty->ListBoxTabs, QStringLiteral("A|vbox||5|||||||default|||||"));
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        EXPECT_EQ(d->selectedRow(), 0);
        EXPECT_EQ(d->ComboBoxLayout->currentText(), QStringLiteral("vbox"));
        EXPECT_EQ(d->EditSpacing->text(), QStringLiteral("5"));
        d->ButtonAdd->click();
        // The new row has start, top and true in fields 5 to 7, where the first row stores
        // nothing: the values come from what the controls show, not from a copy of the selected
        // row's text.
        EXPECT_EQ(TFormFunction::getListRow(d->ListBox, 1),
                  QStringLiteral("选项|vbox||5|start|top|true||||default|||||"));
        // The badge is stored as it is typed, without Return, and lands in row 1 because the added
        // row is now selected.
        QTest::keyClicks(d->EditBadge, QStringLiteral("9"));
        EXPECT_EQ(d->field(1, 10), QStringLiteral("9"));
        // The colour is checked on Return. A refused value must not reach the row, so field 14
        // stays empty until a full six-digit colour is entered.
        d->EditFontColor->setText(QStringLiteral("#12"));
        QTest::keyClick(d->EditFontColor, Qt::Key_Return);
        EXPECT_EQ(d->field(1, 14), QString()); // refused with the format message
        EXPECT_FALSE(messageTexts().isEmpty());
        d->EditFontColor->setText(QStringLiteral("#FF0000"));
        QTest::keyClick(d->EditFontColor, Qt::Key_Return);
        EXPECT_EQ(d->field(1, 14), QStringLiteral("#FF0000"));
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
}

TEST_F(TabsEditorTest, LinkTargetAndActionShowThroughTheBangForms)
{
    FormProperty->ListBoxTabs->clear();
    // Bars separate the fields of a row, so a value made of several parts uses "!" between them.
    // Link, target and action are fields 12, 13 and 16; the editor shows them without the url
    // prefix, with 详情 for page 3 and without the page3_ prefix.
    TFormFunction::addListRow(FormProperty->ListBoxTabs,
                              QStringLiteral("A|||||||||||url!a.html|3!frame1!2区|||open!page3_jButton1"));
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        EXPECT_EQ(d->EditLink->text(), QStringLiteral("a.html"));
        EXPECT_EQ(d->EditTarget->text(), QStringLiteral("详情-frame1-2区"));
        EXPECT_EQ(d->EditAction->text(), QStringLiteral("open-jButton1"));
        // Clearing a link has to empty both the stored field and the box, or the two would
        // disagree.
        d->SpeedButtonLinkFree->click();
        EXPECT_EQ(d->field(0, 12), QString());
        EXPECT_EQ(d->EditLink->text(), QString());
        d->ButtonCancel->click();
        return int(QDialog::Rejected);
    });
}

// The parameter pairs the item count at OK with the expected column number, where 0 means that the
// number must stay untouched.
class NavigationColumnsTest : public EditorsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NavigationColumnsTest, OkSetsTheColumnNumberWhenTheItemCountChanged)
{
    // Starts from six items in each case; just the target count comes from the parameter. For {8,
    // 4} the lambda adds two items and expects four columns.
    const auto [from, to] = std::pair<int, int>{6, GetParam().first};
    QStringList items;
    for (int i = 0; i < from; ++i)
        items << QStringLiteral("菜单%1|||||||||||||||").arg(i);
    const QString nav = QStringLiteral("page3_jNavigation1");
    openPage({{nav, QStringLiteral("TJNavigation"), QStringLiteral("jFormRoot"), items}});
    selectOnly(nav);
    FormProperty->ListBoxTabs->clear();
    for (const QString& r : items)
        TFormFunction::addListRow(FormProperty->ListBoxTabs, r);
    FormProperty->EditType->setText(QStringLiteral("导航菜单"));
    // A text that is no number can't be the result of a calculation, so finding it afterwards
    // proves that nothing was written.
    FormProperty->EditColNum->setText(QStringLiteral("kept"));
    // Selecting the bar again shows its stored column count.
    FormMain->XMLDocumentPage->documentElement()
        .child(QStringLiteral("componet"))
        .child(nav)
        .child(QStringLiteral("colNum"))
        .setText(QStringLiteral("kept"));
    run<TFormPropertyTabs>(&TFormPropertyTabs::openFromSheet, [&](TFormPropertyTabs* d) {
        for (int i = from; i < to; ++i)
            d->ButtonAdd->click();
        // Looks at the last row: an added one is called 菜单, while with no addition it is still the
        // sixth original, 菜单5.
        EXPECT_EQ(TFormFunction::nthField(TFormFunction::getListRow(d->ListBox, d->ListBox->topLevelItemCount() - 1),
                                          QLatin1Char('|'), 1),
                  to > from ? QStringLiteral("菜单") : QStringLiteral("菜单5"));
        d->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    const int expected = GetParam().second;
    EXPECT_EQ(FormProperty->EditColNum->text(), expected ? QString::number(expected) : QStringLiteral("kept"));
}

// The pair {6, 0} adds no item and covers the unchanged count; the others cover even and odd
// totals.
INSTANTIATE_TEST_SUITE_P(Counts, NavigationColumnsTest,
                         ::testing::Values(std::pair{8, 4}, std::pair{10, 5}, std::pair{7, 6}, std::pair{6, 0},
                                           std::pair{12, 6}));

} // namespace
