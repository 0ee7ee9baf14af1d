/*
 * Drives the page script editor against a small page: one button with a click event, one script
 * component and three used files. The event tests pick a node of the tree, type into the event
 * text and look at the history, the buttons or the saved page file. The script tab tests cover
 * searching, the stored choices and the list of used files. Text has "\n" line ends in the widgets
 * but "\r\n" in the page, so expected strings differ between the two sides.
 */
#include "properties/sheet_fixture.h"
#include "components/UnitTexts.h"
#include "platform/ini.h"
#include "properties/UnitScript.h"
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class PageScriptTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        add<TJButton>(QStringLiteral("page3_jButton1"), {10, 20, 100, 30});
        platform::XmlNode root = w->pageDocument().documentElement();
        platform::XmlNode entry = root.child(QStringLiteral("componet")).child(QStringLiteral("page3_jButton1"));
        entry.child(QStringLiteral("htmlId")).setText(QStringLiteral("btn"));
        platform::XmlNode ev = entry.child(QStringLiteral("events")).addChild(QStringLiteral("event"));
        ev.child(QStringLiteral("eventType")).setText(QStringLiteral("click"));
        ev.child(QStringLiteral("eventText")).setText(QStringLiteral("go();\r\nstop();"));
        pagedoc::appendEntry(root, QStringLiteral("page3_jScript1"), QStringLiteral("TJScript"), QStringLiteral("jFormRoot"), {});
        root.child(QStringLiteral("scriptUses")).setText(QStringLiteral("a.js|js;b.css|css;c.js|js"));
        commit();
        // Built and shown after the page is complete, because the tree is expected to list what
        // was added above.
        editor = std::make_unique<TFormScript>(w);
        editor->FormShow();
    }
    void TearDown() override
    {
        // The editor was constructed on w, so it goes before the base fixture takes its own things
        // down.
        editor.reset();
        SheetTest::TearDown();
    }
    // Without a child index it returns the top item itself. With one, the top item must exist, as
    // it is dereferenced unchecked.
    QTreeWidgetItem* node(int top, int child = -1) const
    {
        QTreeWidgetItem* t = editor->TreeViewEvent->topLevelItem(top);
        return child < 0 ? t : t->child(child);
    }
    std::unique_ptr<TFormScript> editor;
};

// The page has two components but the tree shows only the button, under its htmlId "btn" and not
// its component name. With no node chosen yet, the text is read-only and Save is off.
TEST_F(PageScriptTest, TreeListsBodyAndComponentsButNotScripts)
{
    ASSERT_EQ(editor->TreeViewEvent->topLevelItemCount(), 2);
    EXPECT_EQ(node(0)->text(0), QStringLiteral("body"));
    EXPECT_EQ(node(1)->text(0), QStringLiteral("btn"));
    EXPECT_EQ(node(1, 0)->text(0), QStringLiteral("click"));
    EXPECT_FALSE(w->pageDocument().documentElement().findChild(QStringLiteral("bodyEvents")).isNull()); // created empty
    EXPECT_TRUE(editor->RichEditEvent->isReadOnly());
    EXPECT_FALSE(editor->SpeedButtonSave->isEnabled());
}

TEST_F(PageScriptTest, SavingAnEventDropsOneLineBreakAndWritesThePageFile)
{
    editor->TreeViewEvent->setCurrentItem(node(1, 0));
    EXPECT_EQ(editor->RichEditEvent->toPlainText(), QStringLiteral("go();\nstop();"));
    editor->RichEditEvent->setPlainText(QStringLiteral("a\n\n"));
    editor->RichEditEvent->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->RichEditEvent, Qt::Key_Backspace); // "a\n" and Save on
    ASSERT_TRUE(editor->SpeedButtonSave->isEnabled());
    editor->SpeedButtonSave->click();
    // Reads the file back from disk, so a save that only changed the document in memory would
    // fail. The widget's "a\n" arrives as "a\r\n".
    platform::XmlDocument doc;
    doc.loadFromFile(pageFile(3));
    EXPECT_EQ(doc.documentElement().findChild(QStringLiteral("componet")).findChild(QStringLiteral("page3_jButton1"))
                  .findChild(QStringLiteral("events")).childAt(0).findChild(QStringLiteral("eventText")).text(),
              QStringLiteral("a\r\n"));
    EXPECT_FALSE(editor->SpeedButtonSave->isEnabled());
}

TEST_F(PageScriptTest, OwnHistoryUndoesToTheLoadedTextAndRedoesBack)
{
    editor->TreeViewEvent->setCurrentItem(node(1, 0));
    QPlainTextEdit* e = editor->RichEditEvent;
    e->moveCursor(QTextCursor::End);
    QTest::keyClicks(e, QStringLiteral("x y"));
    const QString typed = e->toPlainText();
    // "y" is not followed by a space, so this undo has to record "x y" itself before stepping
    // back. The history is then the loaded text, "x " and "x y".
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("go();\nstop();x ")); // the space recorded an entry
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("go();\nstop();"));
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier); // at the start: nothing
    EXPECT_EQ(e->toPlainText(), QStringLiteral("go();\nstop();"));
    EXPECT_FALSE(editor->SpeedButtonUndo->isEnabled());
    // Two steps forward from the loaded text: first "x ", then "x y".
    QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), typed);
    EXPECT_FALSE(editor->SpeedButtonRedo->isEnabled());
}

// Typing after an undo is recorded by the next undo, as in the component script editor;
// without it the next undo threw the typing away and redo could not bring it back.
TEST_F(PageScriptTest, TypingAfterAnUndoCanBeRedoneAfterTheNextUndo)
{
    editor->TreeViewEvent->setCurrentItem(node(1, 0));
    QPlainTextEdit* e = editor->RichEditEvent;
    e->moveCursor(QTextCursor::End);
    QTest::keyClicks(e, QStringLiteral("x y"));
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(e->toPlainText(), QStringLiteral("go();\nstop();x "));
    // Goes to the end explicitly, so the test does not depend on where the undo left the cursor.
    e->moveCursor(QTextCursor::End);
    QTest::keyClicks(e, QStringLiteral("zz"));
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("go();\nstop();x "));
    // Redo must give "x zz"; the "x y" undone earlier has been replaced by the new typing.
    QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("go();\nstop();x zz"));
}

TEST_F(PageScriptTest, FindUpAndDownInTheCrLfText)
{
    editor->PageControl->setCurrentIndex(1);
    QPlainTextEdit* e = editor->RichEditScript;
    // Matches start at 0, 3 and 6 when a line break counts as one character. Counting "\r\n" as
    // two would give 0, 4 and 8 and select the wrong letters.
    e->setPlainText(QStringLiteral("ab\nAB\nab"));
    QTextCursor c = e->textCursor();
    c.setPosition(0);
    e->setTextCursor(c);
    ASSERT_TRUE(editor->findNext(QStringLiteral("ab"), TFormScript::FindDown | TFormScript::FindMatchCase));
    EXPECT_EQ(e->textCursor().selectionStart(), 0);
    // Searching again continues after the current match instead of finding it a second time.
    ASSERT_TRUE(editor->findNext(QStringLiteral("ab"), TFormScript::FindDown | TFormScript::FindMatchCase));
    EXPECT_EQ(e->textCursor().selectionStart(), 6); // "AB" is skipped with the case
    ASSERT_TRUE(editor->findNext(QStringLiteral("ab"), 0)); // up, any case
    EXPECT_EQ(e->textCursor().selectionStart(), 3);
    // Earlier messages are cleared, so the single record counted below comes from the failed
    // search.
    platform::ui::clearRecords();
    EXPECT_FALSE(editor->findNext(QStringLiteral("zz"), TFormScript::FindDown));
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records()[0].text, QStringLiteral("找不到\"zz\""));
}

TEST_F(PageScriptTest, ScriptTabStoresItsChoicesAndUsesListMoves)
{
    editor->PageControl->setCurrentIndex(1);
    editor->ComboBoxInOut->setCurrentIndex(0); // "js文件后": position and language are stored empty
    editor->RichEditScript->setPlainText(QStringLiteral("var a;"));
    editor->save(1);
    const platform::XmlNode root = w->pageDocument().documentElement();
    EXPECT_EQ(root.findChild(QStringLiteral("scriptPageIn")).text(), QStringLiteral("js文件后"));
    EXPECT_EQ(root.findChild(QStringLiteral("scriptPosition")).text(), QString());
    EXPECT_EQ(root.findChild(QStringLiteral("scriptText")).text(), QStringLiteral("var a;"));

    ASSERT_EQ(editor->ListViewUses->topLevelItemCount(), 3);
    editor->ListViewUses->setCurrentItem(editor->ListViewUses->topLevelItem(2));
    // c.js changes places with b.css, and the new order is in the document at once, without a call
    // to save.
    editor->moveUseUp();
    EXPECT_EQ(w->pageDocument().documentElement().findChild(QStringLiteral("scriptUses")).text(),
              QStringLiteral("a.js|js;c.js|js;b.css|css"));
    editor->ListViewUses->setCurrentItem(editor->ListViewUses->topLevelItem(2));
    // b.css is last now, so moving it down does nothing and deleteUse removes it. Row 2 is gone
    // then, and the selection falls back to row 1.
    editor->moveUseDown(); // the last row stays
    editor->deleteUse();
    EXPECT_EQ(editor->ListViewUses->currentItem(), editor->ListViewUses->topLevelItem(1));
    EXPECT_EQ(w->pageDocument().documentElement().findChild(QStringLiteral("scriptUses")).text(), QStringLiteral("a.js|js;c.js|js"));
}

TEST_F(PageScriptTest, SettingsAreReadAndWrittenBack)
{
    platform::TIniFile ini(w->configFile);
    ini.WriteString(QStringLiteral("System"), QStringLiteral("ScriptWordWarp"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("ScriptFontSize"), QStringLiteral("12"));
    // A second editor is needed: the fixture's one was constructed before these settings were
    // written.
    TFormScript again(w);
    // The stored "1" turns wrapping off.
    EXPECT_EQ(again.RichEditScript->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(again.RichEditScript->font().pointSize(), 12);
    again.ComboBoxFontSize->setCurrentText(QStringLiteral("16"));
    // Choosing a size writes it immediately; a new TIniFile reads it back, not the object used
    // above.
    EXPECT_EQ(platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), QStringLiteral("ScriptFontSize"), QString()),
              QStringLiteral("16"));
}

} // namespace
