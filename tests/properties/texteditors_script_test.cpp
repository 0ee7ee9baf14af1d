/*
 * Drives the component script editor against the property sheet, from which it loads a script or a
 * script file name and into which it stores the result. The fixture puts one script entry on the
 * page, and the tests build the editor through showEditor() and then call its methods directly
 * instead of running it modally. They cover the font and wrap settings, the history behind undo
 * and redo, searching and replacing, storing, and copying a chosen file into the project. The
 * sheet's fields must be set before showEditor(), because loading reads them at that moment.
 */
#include "properties/UnitPropertyScript.h"
#include "properties/UnitScript.h"
#include "properties/texteditors_fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class ComponentScriptEditorTest : public TextEditorsTest {
protected:
    void SetUp() override
    {
        TextEditorsTest::SetUp();
        addEntry(QStringLiteral("page3_jScript1"), QStringLiteral("TJScript"), QStringLiteral("script1"));
    }
    void TearDown() override
    {
        editor.reset(); // before the main window, its parent, goes
        TextEditorsTest::TearDown();
    }
    // The sheet's script fields as the binding fills them.
    void sheet(const QString& script, bool file, const QString& type = QStringLiteral("text/javascript"),
               const QString& language = QStringLiteral("javascript"))
    {
        // One field serves both uses: it holds the script text, or the file name when the check
        // box below is set.
        FormProperty->EditScript->setText(script);
        FormProperty->CheckBoxScriptUses->setChecked(file);
        FormProperty->EditScriptType->setText(type);
        FormProperty->EditScriptLanguage->setText(language);
    }
    QString text() const { return editor->RichEditScript->toPlainText(); }
    void ctrl(int k) { key(editor->RichEditScript, k, Qt::ControlModifier); }
    void showEditor()
    {
        // Assigning a new editor destroys the previous one, so a test can reopen it to check what
        // the sheet now gives. The dialog is not shown, which is why visibility is asked with
        // isVisibleTo().
        editor = std::make_unique<TFormPropertyScript>(w);
        editor->loadScript();
    }
    std::unique_ptr<TFormPropertyScript> editor;
};

TEST_F(ComponentScriptEditorTest, FontSizeAndWordWrapComeFromTheSettings)
{
    struct Case {
        const char* size;    // nullptr: no key
        const char* wrap;    // nullptr: no key
        const char* shown;   // size item chosen
        const char* written; // ScriptFontSize after showing
        bool wraps;
    };
    // A missing size and "8" both end as 10, while 12 and 14 are kept. Of the wrap values here,
    // "1" turns wrapping off; no key, "0" and "7" leave it on.
    for (const Case& c : {Case{nullptr, nullptr, "10", "10", true}, Case{"8", "1", "10", "10", false},
                          Case{"14", "0", "14", "14", true}, Case{"12", "7", "12", "12", true}}) {
        platform::TIniFile ini(w->configFile);
        // Showing the editor writes the size to the settings, so the keys are removed first to
        // keep one case's value out of the next.
        ini.DeleteKey(QStringLiteral("System"), QStringLiteral("ScriptFontSize"));
        ini.DeleteKey(QStringLiteral("System"), QStringLiteral("ScriptWordWarp"));
        if (c.size)
            ini.WriteString(QStringLiteral("System"), QStringLiteral("ScriptFontSize"), QLatin1String(c.size));
        if (c.wrap)
            ini.WriteString(QStringLiteral("System"), QStringLiteral("ScriptWordWarp"), QLatin1String(c.wrap));
        sheet(QStringLiteral("alert(1);"), false);
        showEditor();
        const QString label = QStringLiteral("%1/%2").arg(QLatin1String(c.size ? c.size : "-"), QLatin1String(c.wrap ? c.wrap : "-"));
        EXPECT_EQ(editor->ComboBoxFontSize->currentText(), QLatin1String(c.shown)) << label.toStdString();
        EXPECT_EQ(editor->RichEditScript->font().pointSize(), QString::fromLatin1(c.shown).toInt()) << label.toStdString();
        EXPECT_EQ(setting(QStringLiteral("ScriptFontSize")), QLatin1String(c.written)) << label.toStdString();
        EXPECT_EQ(editor->ComboBoxWordWrap->currentText(), c.wraps ? "自动折行" : "不折行") << label.toStdString();
        EXPECT_EQ(editor->RichEditScript->lineWrapMode() == QPlainTextEdit::WidgetWidth, c.wraps) << label.toStdString();
    }
}

TEST_F(ComponentScriptEditorTest, UndoWalksBackToTheOpeningTextAndRedoForward)
{
    sheet(QString(), false);
    showEditor();
    EXPECT_FALSE(editor->SpeedButtonUndo->isEnabled());
    // Enter records the text before it, so the history holds the empty opening text and "one". The
    // first undo also keeps the unrecorded "one\ntwo", which is how the second redo can return to
    // it.
    type(editor->RichEditScript, QStringLiteral("one\ntwo"));
    ASSERT_EQ(text(), "one\ntwo");
    ctrl(Qt::Key_Z);
    EXPECT_EQ(text(), "one") << "the text just before the Enter";
    ctrl(Qt::Key_Z);
    EXPECT_EQ(text(), "") << "the text as shown on opening";
    EXPECT_FALSE(editor->SpeedButtonUndo->isEnabled());
    ctrl(Qt::Key_Y);
    EXPECT_EQ(text(), "one");
    ctrl(Qt::Key_Y);
    EXPECT_EQ(text(), "one\ntwo") << "the text when undo was first pressed";
    EXPECT_FALSE(editor->SpeedButtonRedo->isEnabled());
    EXPECT_TRUE(editor->SpeedButtonUndo->isEnabled());
}

// Once an undo has run, typing after the last snapshot would be lost by the next undo:
// redo must still bring it back.
TEST_F(ComponentScriptEditorTest, TypingAfterAnUndoCanBeRedoneAfterTheNextUndo)
{
    sheet(QString(), false);
    showEditor();
    // The space records "a" as a step, which is where the first undo lands.
    type(editor->RichEditScript, QStringLiteral("a b"));
    ctrl(Qt::Key_Z);
    ASSERT_EQ(text(), "a");
    // No space or Enter follows, so "axyz" is in no snapshot until the next undo stores it before
    // going back to "a".
    type(editor->RichEditScript, QStringLiteral("xyz"));
    ctrl(Qt::Key_Z);
    EXPECT_EQ(text(), "a");
    ctrl(Qt::Key_Y);
    EXPECT_EQ(text(), "axyz");
}

TEST_F(ComponentScriptEditorTest, ANewSnapshotDropsTheRedoStepsAndAFullHistoryRecordsNothing)
{
    sheet(QStringLiteral("s"), false);
    showEditor();
    for (const char* t : {"s1", "s2", "s3"}) {
        editor->RichEditScript->setPlainText(QLatin1String(t));
        editor->takeSnapshot();
    }
    editor->undoStep();
    editor->undoStep();
    // Taken after two undo steps, this snapshot becomes the newest itself and the steps beyond it
    // go, so the redo that follows has nowhere to move.
    editor->takeSnapshot();
    editor->redoStep();
    EXPECT_EQ(editor->current, editor->newest);
    EXPECT_FALSE(editor->SpeedButtonRedo->isEnabled());

    // The text does not change in this loop, which ends because takeSnapshot() records equal texts
    // too. kHistory - 1 is the last usable position.
    while (editor->current < TFormPropertyScript::kHistory - 1)
        editor->takeSnapshot();
    editor->RichEditScript->setPlainText(QStringLiteral("late"));
    editor->takeSnapshot();
    EXPECT_EQ(editor->current, TFormPropertyScript::kHistory - 1);
    EXPECT_NE(editor->history().back().text, "late");
    editor->undoStep();
    EXPECT_EQ(editor->current, TFormPropertyScript::kHistory - 2);
}

TEST_F(ComponentScriptEditorTest, FindStartsOverFromTheEndAndReplaceAllIsOneUndoStep)
{
    sheet(QStringLiteral("var Ab = 1;\r\nab = ab + AB;"), false);
    showEditor();
    QTextCursor end = editor->RichEditScript->textCursor();
    end.movePosition(QTextCursor::End);
    editor->RichEditScript->setTextCursor(end);
    // Nothing lies after the cursor, so the search goes on from the top and finds Ab at 4, behind
    // the four characters of "var ".
    editor->findNext(QStringLiteral("ab"), TFormScript::FindDown);
    EXPECT_EQ(editor->RichEditScript->textCursor().selectionStart(), 4);
    EXPECT_EQ(editor->RichEditScript->textCursor().selectedText(), "Ab");
    // The first line has 11 characters and its break counts as one, so the second line starts at
    // 12. The search goes on behind the current match.
    editor->findNext(QStringLiteral("ab"), TFormScript::FindDown | TFormScript::FindMatchCase);
    EXPECT_EQ(editor->RichEditScript->textCursor().selectionStart(), 12) << "on the second line";
    editor->findNext(QStringLiteral("zz"), TFormScript::FindDown);
    EXPECT_EQ(messages(), QStringList{"找不到\"zz\""});

    // Without the match-case flag Ab, ab, ab and AB are all replaced, and a single undo brings the
    // four back.
    editor->replaceAll(QStringLiteral("ab"), QStringLiteral("n"), TFormScript::FindDown);
    EXPECT_EQ(text(), "var n = 1;\nn = n + n;");
    editor->undoStep();
    EXPECT_EQ(text(), "var Ab = 1;\nab = ab + AB;");
    editor->redoStep();
    editor->replaceAll(QStringLiteral("N"), QStringLiteral("m"), TFormScript::FindDown | TFormScript::FindMatchCase);
    EXPECT_EQ(text(), "var n = 1;\nn = n + n;");
}

TEST_F(ComponentScriptEditorTest, OkStoresTheScriptOrTheFileNameInTheSheetAndSavesThePage)
{
    commit();
    // text/tcl and php differ from the defaults of sheet(), so finding them after applyScript()
    // shows that they were carried through.
    sheet(QStringLiteral("a();\r\nb();"), false, QStringLiteral("text/tcl"), QStringLiteral("php"));
    showEditor();
    EXPECT_EQ(text(), "a();\nb();");
    EXPECT_EQ(editor->ComboBoxScriptLanguage->currentText(), "php");
    EXPECT_TRUE(editor->ComboBoxScriptLanguage->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->ComboBoxScriptType->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->EditFileName->isEnabled());
    editor->RichEditScript->setPlainText(QStringLiteral("x();\ny();\n"));
    editor->applyScript();
    // Storing turns \n into \r\n and drops the break at the end, so the two typed lines come back
    // with nothing after the second.
    EXPECT_EQ(FormProperty->EditScript->text(), "x();\r\ny();");
    EXPECT_FALSE(FormProperty->CheckBoxScriptUses->isChecked());
    EXPECT_EQ(FormProperty->EditScriptType->text(), "text/tcl");
    EXPECT_EQ(FormProperty->EditScriptLanguage->text(), "php");
    EXPECT_EQ(newSnapshots(), 1);

    showEditor();
    editor->RichEditScript->clear();
    editor->applyScript();
    EXPECT_EQ(FormProperty->EditScript->text(), "");

    sheet(QStringLiteral("app.js"), true);
    showEditor();
    EXPECT_TRUE(editor->RadioButtonFile->isChecked());
    EXPECT_EQ(editor->EditFileName->text(), "app.js");
    EXPECT_FALSE(editor->RichEditScript->isEnabled());
    EXPECT_TRUE(editor->ComboBoxScriptType->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->ComboBoxScriptType->x(), editor->ComboBoxWordWrap->x() + editor->ComboBoxWordWrap->width());
    editor->applyScript();
    EXPECT_EQ(FormProperty->EditScript->text(), "app.js");
    EXPECT_TRUE(FormProperty->CheckBoxScriptUses->isChecked());
}

// A chosen script file must reach "files" (made when missing); a copy that fails is reported
// and the name is not taken, so the page never points at a file that is not there.
TEST_F(ComponentScriptEditorTest, AChosenFileIsCopiedIntoFilesOrTheFailureIsReported)
{
    sheet(QString(), true);
    showEditor();
    const QString outside = nativeDir() + QStringLiteral("elsewhere/lib.js");
    testsupport::writeBytes(outside, "var lib = 1;");
    QDir(native(QStringLiteral("files"))).removeRecursively();
    platform::ui::queueText(outside);
    editor->chooseScriptFile();
    EXPECT_EQ(editor->EditFileName->text(), "lib.js");
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("files/lib.js"))), "var lib = 1;");

    // Source and target are the same file here; that counts as success, without a message.
    platform::ui::queueText(native(QStringLiteral("files/lib.js")));
    editor->chooseScriptFile();
    EXPECT_EQ(editor->EditFileName->text(), "lib.js");
    EXPECT_TRUE(messages().isEmpty());

    testsupport::writeBytes(nativeDir() + QStringLiteral("elsewhere/other.js"), "x");
    QDir(native(QStringLiteral("files"))).removeRecursively();
    // A plain file named files keeps the folder from being made, so this copy fails and the
    // previous name lib.js must stay.
    testsupport::writeBytes(native(QStringLiteral("files")), "a file where the folder belongs");
    platform::ui::queueText(nativeDir() + QStringLiteral("elsewhere/other.js"));
    editor->chooseScriptFile();
    EXPECT_EQ(editor->EditFileName->text(), "lib.js");
    EXPECT_EQ(messages(), QStringList{"文件复制失败：other.js"});
}

} // namespace
