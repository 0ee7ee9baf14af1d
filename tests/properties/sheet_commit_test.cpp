/*
 * Types into the property sheet's fields, picks from its combo boxes and checks when an edit
 * reaches the selected button and when it is refused. A committed edit marks the page as changed,
 * so marked() is the usual evidence, backed by the live component, the document and the saved
 * file. Fields differ in what makes them commit: Enter, the release of a key, the press of the
 * next key or loss of focus. Tests that need several verdicts call unmark() in between, because
 * the mark stays until the page is saved.
 */
#include "properties/sheet_fixture.h"
#include "components/UnitTexts.h"
#include "utilities/UnitFunction.h"
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QToolTip>

namespace {

// A button selected on page 3, the page written and unmarked.
class SheetCommitTest : public SheetTest {
protected:
    // The order matters: the button is committed before it is selected, and the mark is checked
    // after selecting and again after showing the rows. If either step marked the page, later
    // checks of marked() would prove nothing. Clearing the records last keeps messages from the
    // setup out of messages().
    void SetUp() override
    {
        SheetTest::SetUp();
        button = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 20, 100, 30});
        commit();
        w->selectComponent(button);
        EXPECT_FALSE(marked()) << "selecting marked the page";
        showRows(QStringLiteral("类型,HtmlId,左,上,宽,高,文本,边框宽度,相对宽度,内边距,导航菜单列数,循环间隔,边框颜色,字体颜色"),
                 QStringLiteral("TJButton"), QStringLiteral("按钮"));
        EXPECT_FALSE(marked()) << "showing rows marked the page";
        platform::ui::clearRecords();
    }
    QLineEdit* field(const char* name) const { return sheet->edit(QLatin1String(name)); }
    // Types a value and presses Enter in the field, as the user does.
    void enter(const char* name, const QString& text)
    {
        // Setting the text commits nothing by itself; the Return key does.
        QLineEdit* e = field(name);
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The entry of the current tab reads "false" while the page has changes that are not yet
    // written.
    bool marked() const { return w->tabWritten[w->currentTab] == QLatin1String("false"); }
    // Saves the page, clears its mark and takes the saved bytes of page 3 as the new baseline. The
    // bytes are read last so that they include the edits just saved.
    void unmark()
    {
        w->savePage(QStringLiteral("No Redo"));
        w->markSaved(w->currentTab);
        baseline = pageBytes(3);
    }
    // Returns the text of every record whatever its kind, so an empty list means that nothing at
    // all was recorded.
    QStringList messages() const
    {
        QStringList out;
        for (const auto& r : platform::ui::records())
            out << r.text;
        return out;
    }
    TJButton* button = nullptr;
};

TEST_F(SheetCommitTest, PositionAndSizeCommitOnEnterThroughTheLiveComponent)
{
    enter("EditLeft", QStringLiteral("-5"));
    // A negative position is valid. The commit has to reach both the document and the live
    // component, which are checked separately.
    EXPECT_EQ(inDoc(button->objectName(), QStringLiteral("left")), QStringLiteral("-5"));
    EXPECT_EQ(button->x(), -5);
    EXPECT_TRUE(marked());
    enter("EditWidth", QStringLiteral("140"));
    EXPECT_EQ(inDoc(button->objectName(), QStringLiteral("width")), QStringLiteral("140"));
    EXPECT_EQ(button->width(), 140);
    // The page was marked before the next save: the edit lands in an undo snapshot.
    w->savePage(QStringLiteral("redo"));
    EXPECT_EQ(inFile(button->objectName(), QStringLiteral("width")), QStringLiteral("140"));
    EXPECT_GT(snapshotCount(), baseSnapshots);
}

TEST_F(SheetCommitTest, RejectedNumbersChangeNothingAndSayWhatIsAccepted)
{
    // Without the note the refusal looked like success.
    struct Case {
        const char* field;
        const char* text;
    };
    // One case for each reason: no number, a number beyond the 32-bit range, a column count below
    // 1, a percentage above 100, a space between digits, and an empty width. The typed text stays
    // in the field so that the user can correct it.
    const Case cases[] = {{"EditWidth", "abc"},        {"EditLeft", "99999999999"}, {"EditColNum", "0"},
                          {"EditRWidth", "101"},       {"EditLeft", "1 2"},         {"EditWidth", ""}};
    for (const Case& c : cases) {
        enter(c.field, QString::fromUtf8(c.text));
        EXPECT_FALSE(marked()) << c.field << ' ' << c.text;
        EXPECT_EQ(field(c.field)->text(), QString::fromUtf8(c.text)) << c.field;
        EXPECT_FALSE(QToolTip::text().isEmpty()) << c.field << ' ' << c.text;
        QToolTip::hideText();
    }
    EXPECT_EQ(button->geometry(), QRect(10, 20, 100, 30));
    EXPECT_TRUE(unchanged());
}

TEST_F(SheetCommitTest, AcceptanceRulesOfTheNumberFields)
{
    struct Case {
        const char* field;
        const char* text;
        bool commits;
        int key; // 0: Enter
    };
    // These cases sit on the limits: 100 is the highest relative width, and that field may be
    // empty although EditWidth may not. The border width accepts 0 and refuses -1.
    const Case cases[] = {
        {"EditColNum", "3", true, 0},      {"EditRWidth", "100", true, 0},  {"EditRWidth", "", true, 0},
        {"EditBoderLine", "0", true, Qt::Key_0}, {"EditBoderLine", "-1", false, Qt::Key_1},
    };
    for (const Case& c : cases) {
        unmark();
        QLineEdit* e = field(c.field);
        e->setText(QString::fromUtf8(c.text));
        // keyRelease() sends no key press, so the text stays as set and the commit is seen to come
        // from the release alone.
        if (c.key)
            QTest::keyRelease(e, Qt::Key(c.key));
        else
            QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(marked(), c.commits) << c.field << " '" << c.text << "'";
    }
    // An empty padding becomes "0" and commits.
    unmark();
    enter("EditBodyPadding", QString());
    EXPECT_EQ(field("EditBodyPadding")->text(), QStringLiteral("0"));
    EXPECT_TRUE(marked());
}

TEST_F(SheetCommitTest, IntervalCommitsBeforeEachKeyActsAndSaves)
{
    QLineEdit* e = field("EditInterval");
    e->clear();
    // The field commits what it holds before the pressed key changes it, so the commit runs one
    // key behind: pressing 5 commits the empty text, pressing A commits 5, and Return then finds
    // 5a.
    QTest::keyClick(e, Qt::Key_5);
    EXPECT_TRUE(marked()); // the empty text, before "5" went in
    EXPECT_EQ(e->text(), QStringLiteral("5"));
    QTest::keyClick(e, Qt::Key_A); // "5" commits, then the letter goes in
    unmark();
    QTest::keyClick(e, Qt::Key_Return); // "5a" is refused
    EXPECT_FALSE(marked());
}

TEST_F(SheetCommitTest, LeavingAFieldCommitsButWindowAndPopupFocusDoNot)
{
    field("EditLeft")->setText(QStringLiteral("33"));
    // The focus events are built by hand because the reason is what counts. sendEvent() delivers
    // them before it returns, so each effect can be checked at once. When a popup opens or another
    // window becomes active, the user has not left the field, and 33 must wait for the Tab.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field("EditLeft"), &in);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(field("EditLeft"), &popup);
    QFocusEvent window(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(field("EditLeft"), &window);
    EXPECT_EQ(button->x(), 10);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field("EditLeft"), &tab);
    EXPECT_EQ(button->x(), 33);
    EXPECT_TRUE(marked());
}

TEST_F(SheetCommitTest, ColourFieldsCheckTheTextAndSetTheSwatchFirst)
{
    enter("EditBoderColor", QStringLiteral("#12"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("格式不正确！正确格式：#FFF000或rgba(255,255,0,0.8)！")});
    EXPECT_FALSE(marked());
    enter("EditBoderColor", QStringLiteral("#zzzzzz")); // would be stored and read as black
    EXPECT_FALSE(marked());

    enter("EditBoderColor", QStringLiteral(""));
    // An empty colour is accepted and gives the swatch a default colour. The page stays marked
    // from here on, so the next colour is judged by its swatch.
    EXPECT_EQ(ctl(QStringLiteral("PanelBoderColor"))->palette().color(QPalette::Window), QColor(0x9B, 0xCD, 0xFF));
    EXPECT_TRUE(marked());
    enter("EditFontColor", QStringLiteral("#00ff00"));
    EXPECT_EQ(ctl(QStringLiteral("PanelFontColor"))->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(SheetCommitTest, IdPrefixIsDemandedOnce)
{
    QLineEdit* e = field("EditHtmlId");
    e->setText(QStringLiteral("abc"));
    // The missing prefix is put in front of the typed text and the result is committed, so the
    // next key release finds page3_abc and has nothing to demand.
    QTest::keyRelease(e, Qt::Key_C);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("前缀必须是page3_")});
    EXPECT_EQ(e->text(), QStringLiteral("page3_abc"));
    EXPECT_TRUE(marked());
    platform::ui::clearRecords();
    QTest::keyRelease(e, Qt::Key_Right);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SheetCommitTest, TwoSelectedOrNoSelectionCommitNothing)
{
    add<TJButton>(QStringLiteral("page3_jButton2"), {10, 100, 100, 30});
    // The rectangle covers both buttons, and the count is asserted because with a single selection
    // the edits below would commit.
    w->pageMultiSelect(0, 0, 400, 400);
    ASSERT_EQ(w->selectedNames.size(), 2);
    enter("EditLeft", QStringLiteral("50"));
    field("EditText")->setText(QStringLiteral("x"));
    QTest::keyRelease(field("EditText"), Qt::Key_X);
    EXPECT_FALSE(marked());
    EXPECT_EQ(field("EditLeft")->text(), QStringLiteral("50")); // the control keeps what was typed
    EXPECT_EQ(button->x(), 10);
}

TEST_F(SheetCommitTest, ChoicesCommitOnActivatedOnlyAndFontSizeRefusesLetters)
{
    showRows(QStringLiteral("边框,字号,滑块类型"), QStringLiteral("TJButton"));
    QComboBox* border = sheet->combo(QStringLiteral("ComboBoxBorder"));
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user. The
    // sheet can therefore fill its boxes without marking the page.
    border->setCurrentIndex(1); // a fill, not a pick
    EXPECT_FALSE(marked());
    emit border->activated(0);
    EXPECT_TRUE(marked());

    unmark();
    QComboBox* size = sheet->combo(QStringLiteral("ComboBoxFontSize"));
    size->setEditText(QStringLiteral("1x"));
    // In an editable combo box the typing goes to its inner line edit, so the key is sent there.
    // The letter x keeps the text from being a size, whichever side of the key press is looked at.
    QTest::keyClick(size->lineEdit(), Qt::Key_2);
    EXPECT_FALSE(marked());
    size->setEditText(QString());
    QTest::keyClick(size->lineEdit(), Qt::Key_2);
    EXPECT_TRUE(marked());

    // The slider type exchanges width and height at every pick.
    sheet->EditWidth->setText(QStringLiteral("100"));
    sheet->EditHeight->setText(QStringLiteral("30"));
    QComboBox* slider = sheet->combo(QStringLiteral("ComboBoxSliderType"));
    // The first pick turns 100 by 30 into 30 by 100, and the second turns it back.
    emit slider->activated(1);
    EXPECT_EQ(sheet->EditWidth->text(), QStringLiteral("30"));
    emit slider->activated(0);
    EXPECT_EQ(sheet->EditWidth->text(), QStringLiteral("100"));
}

TEST_F(SheetCommitTest, ToolbarPickSetsTheSwapFlagFirst)
{
    // The flag is emptied so that the "0" found afterwards must come from the pick.
    sheet->separatorSwapFlag.clear();
    emit sheet->combo(QStringLiteral("ComboBoxToolbarType"))->activated(1);
    EXPECT_EQ(sheet->separatorSwapFlag, QStringLiteral("0"));
}

} // namespace
