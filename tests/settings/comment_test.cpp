/*
 * Tests the dialog that attaches comments to the components of a page. The fixture builds a small
 * page, opens the dialog on it and offers short helpers to pick a tree node, type, and dump the
 * tree or the comments as text. Choosing a node loads its comment into the editor, typing enables
 * the save button, and saving writes to the page file, which the tests load again to see what
 * really arrived. Answers to questions and handlers for modal dialogs must be queued before the
 * step that triggers them.
 */
#include "canvas/canvas_fixture.h"
#include "components/UnitContainers.h"
#include "components/UnitImages.h"
#include "components/UnitTexts.h"
#include "settings/UnitComment.h"
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace comment_test {

using platform::ui::Answer;

// Page 3 holding a panel with a child and a child on one of its parts, a picture with a
// hot spot, a component whose parent is not on the page and one without an htmlId.
class CommentTest : public CanvasEditTest {
protected:
    // The base fixture has to run first, since it provides the page the components go on. The
    // comments are written straight into the page document, so the tests start from known data
    // that did not come from the dialog.
    void SetUp() override
    {
        CanvasEditTest::SetUp();
        auto* panel = add<TJPanel>(QStringLiteral("Panel1"), {10, 10, 300, 200});
        add<TJButton>(QStringLiteral("Btn1"), {5, 5, 80, 24}, panel, QStringLiteral("Panel1"));
        // The parent name is a part of the panel, not the panel itself; the tree is still expected
        // to show Btn2 under Panel1.
        add<TJButton>(QStringLiteral("Btn2"), {5, 40, 80, 24}, panel, QStringLiteral("Panel1_2"));
        add<TJImages>(QStringLiteral("Img1"), {320, 10, 200, 150});
        add<TJHotRectangle>(QStringLiteral("Hot1"), {330, 20, 40, 40});
        add<TJButton>(QStringLiteral("Lost1"), {10, 300, 80, 24}, nullptr, QStringLiteral("Nowhere"));
        add<TJButton>(QStringLiteral("NoId"), {10, 340, 80, 24});
        // Pairs of component name and htmlId. The two differ, so a test can tell whether the tree
        // shows the id or the name. NoId is left out on purpose.
        const QStringList ids{"Panel1", "p1", "Btn1", "b1", "Btn2", "b2", "Img1", "i1", "Hot1", "h1", "Lost1", "l1"};
        for (int k = 0; k < ids.size(); k += 2)
            set(ids[k], QStringLiteral("htmlId"), ids[k + 1]);
        set(QStringLiteral("Hot1"), QStringLiteral("ParentImageName"), QStringLiteral("Img1"));
        platform::XmlNode comments = w->pageDocument().documentElement().child(QStringLiteral("comments"));
        comments.removeAllChildren();
        addComment(QStringLiteral("Btn1"), QStringLiteral("first line\nsecond"));
        addComment(QStringLiteral("Panel1"), QStringLiteral("  \n "));
        commit();
    }
    void TearDown() override
    {
        // The dialog was built on the main window w, so it goes before the base fixture takes its
        // own things down.
        dlg.reset();
        CanvasEditTest::TearDown();
    }

    // Writes to the page document only, not to the component on the canvas. The element name
    // "componet" is the spelling the page uses and must be kept.
    void set(const QString& name, const QString& element, const QString& value)
    {
        w->pageDocument().documentElement().child(QStringLiteral("componet")).child(name).child(element).setText(value);
    }
    void addComment(const QString& name, const QString& text)
    {
        platform::XmlNode c = w->pageDocument().documentElement().child(QStringLiteral("comments")).addChild(QStringLiteral("comment"));
        c.addChild(QStringLiteral("commentName")).setText(name);
        c.addChild(QStringLiteral("commentText")).setText(text);
    }
    // The comments of the page file as "name=text" in document order.
    QStringList commentsInFile() const
    {
        // Loads the file from disk instead of asking the window's document, so a comment held only
        // in memory does not count as saved.
        platform::XmlDocument doc;
        doc.loadFromFile(pageFile(3));
        QStringList out;
        for (const platform::XmlNode& c : doc.documentElement().findChild(QStringLiteral("comments")).children())
            out << platform::childTextOf(c, QStringLiteral("commentName")) + QLatin1Char('=')
                       + platform::childTextOf(c, QStringLiteral("commentText"));
        return out;
    }

    TFormComment* open()
    {
        // The assignment builds the new dialog before it destroys the old one. A test that opens
        // twice therefore resets dlg first, so that two dialogs never exist together.
        dlg = std::make_unique<TFormComment>(w);
        dlg->show();
        return dlg.get();
    }
    // Searches by the component name kept with the node, as the visible text is the htmlId and can
    // be empty. Gives null when the component is not in the tree.
    QTreeWidgetItem* node(const QString& name) const
    {
        for (QTreeWidgetItemIterator it(dlg->TreeView); *it; ++it)
            if (TFormComment::nodeName(*it) == name)
                return *it;
        return nullptr;
    }
    void choose(const QString& name) { dlg->TreeView->setCurrentItem(node(name)); }
    // The tree as "text[image](children)" with nodes separated by commas.
    static QString dump(QTreeWidgetItem* item)
    {
        // The number in brackets is the node's picture: 1 with a comment, 0 without. A panel b1
        // and b2 belong to becomes p1[0](b1[1],b2[0]).
        QString s = item->text(0) + QLatin1Char('[') + QString::number(TFormComment::nodeImage(item)) + QLatin1Char(']');
        if (item->childCount() > 0) {
            QStringList kids;
            for (int k = 0; k < item->childCount(); ++k)
                kids << dump(item->child(k));
            s += QLatin1Char('(') + kids.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return s;
    }
    QString tree() const
    {
        QStringList tops;
        for (int k = 0; k < dlg->TreeView->topLevelItemCount(); ++k)
            tops << dump(dlg->TreeView->topLevelItem(k));
        return tops.join(QLatin1Char(','));
    }
    QString text() const { return dlg->RichEdit->toPlainText(); }
    // Sends real key events, so the dialog's own key handling runs; setPlainText, used elsewhere,
    // puts text in without any keys.
    void type(const QString& s) { QTest::keyClicks(dlg->RichEdit, s); }
    void keyIn(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(dlg->RichEdit, Qt::Key(k), mods); }
    void caretTo(int pos)
    {
        QTextCursor c = dlg->RichEdit->textCursor();
        c.setPosition(pos);
        dlg->RichEdit->setTextCursor(c);
    }
    // Joined as "kind:text", for example "question:...", or empty when nothing was recorded. Only
    // the latest record counts, hence the clearRecords calls before some steps.
    QString lastMessage() const
    {
        const auto& r = platform::ui::records();
        return r.isEmpty() ? QString() : r.last().kind + QLatin1Char(':') + r.last().text;
    }

    // Owns the dialog; the pointer open() returns is only borrowed and ends with the next reset.
    std::unique_ptr<TFormComment> dlg;
};

TEST_F(CommentTest, TreeNestsComponentsUnderContainersAndHotSpotsUnderTheirPicture)
{
    open();
    // Lost1's parent is not on the page; NoId shows with an empty text; Panel1's blank comment counts as none.
    EXPECT_EQ(tree(), QStringLiteral("p1[0](b1[1],b2[0]),i1[0](h1[0]),[0]"));
    EXPECT_EQ(node(QStringLiteral("Lost1")), nullptr);
    EXPECT_TRUE(dlg->TreeView->isExpanded(dlg->TreeView->model()->index(0, 0)));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("批注"));
    EXPECT_TRUE(dlg->hasComment(QStringLiteral("Btn1")));
    EXPECT_FALSE(dlg->hasComment(QStringLiteral("Panel1")));
    EXPECT_FALSE(dlg->hasComment(QStringLiteral("Btn2")));
}

TEST_F(CommentTest, DuplicateNameOfAContainerDoesNotRecurseForever)
{
    // Without the guard the second "Panel1" entry, held by the first, is its own child forever.
    platform::XmlNode twin = w->pageDocument().documentElement().child(QStringLiteral("componet")).addChild(QStringLiteral("Twin"));
    // The element is called Twin, but its name child says Panel1 and so does its parent. The tree
    // must come out exactly as it does without the twin.
    twin.addChild(QStringLiteral("name")).setText(QStringLiteral("Panel1"));
    twin.addChild(QStringLiteral("type")).setText(QStringLiteral("TJPanel"));
    twin.addChild(QStringLiteral("pareant")).setText(QStringLiteral("Panel1"));
    open();
    EXPECT_EQ(tree(), QStringLiteral("p1[0](b1[1],b2[0]),i1[0](h1[0]),[0]"));
}

TEST_F(CommentTest, OpeningFollowsTheCanvasSelectionAndChoosingSelectsOnTheCanvas)
{
    // Selected before the dialog is built, since the dialog takes its first node from the canvas
    // selection. Later the influence runs the other way, from the tree to the canvas.
    w->selectComponent(w->getComponent(QStringLiteral("Btn1")));
    open();
    ASSERT_NE(dlg->TreeView->currentItem(), nullptr);
    EXPECT_EQ(TFormComment::nodeName(dlg->TreeView->currentItem()), QStringLiteral("Btn1"));
    EXPECT_EQ(text(), QStringLiteral("first line\nsecond"));
    EXPECT_TRUE(dlg->treeReady);
    // Loading a comment changes the editor's text too, yet must not count as an edit.
    EXPECT_FALSE(dlg->SpeedButtonSave->isEnabled());
    choose(QStringLiteral("Img1"));
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("Img1")});
    EXPECT_EQ(text(), QString());
}

TEST_F(CommentTest, OpeningWithNothingSelectedChoosesTheFirstNode)
{
    w->clearSelection();
    open();
    EXPECT_EQ(TFormComment::nodeName(dlg->TreeView->currentItem()), QStringLiteral("Panel1"));
    EXPECT_EQ(text(), QString()); // a blank comment loads as none
}

TEST_F(CommentTest, SaveWritesTheCommentToThePageFileAndUpdatesTheSameElementLater)
{
    open();
    choose(QStringLiteral("Btn2"));
    type(QStringLiteral("abc"));
    ASSERT_TRUE(dlg->SpeedButtonSave->isEnabled());
    // Preset to "true" so that the change to "false" below can only come from saving the comment.
    w->tabSaved[w->currentTab] = QStringLiteral("true");
    dlg->SpeedButtonSave->click();
    EXPECT_FALSE(dlg->SpeedButtonSave->isEnabled());
    // The new comment is added after the existing ones. Panel1's blank text, made of spaces and a
    // line break, reads back as empty.
    EXPECT_EQ(commentsInFile(), (QStringList{"Btn1=first line\nsecond", "Panel1=", "Btn2=abc"}));
    EXPECT_EQ(w->tabSaved[w->currentTab], QStringLiteral("false"));
    EXPECT_EQ(TFormComment::nodeImage(node(QStringLiteral("Btn2"))), 1);
    EXPECT_EQ(snapshotCount(), baseSnapshots); // no page undo step for a comment

    keyIn(Qt::Key_Return);
    type(QStringLiteral("def"));
    dlg->saveComment();
    // Still three entries: a second save for the same component rewrites its element instead of
    // adding another.
    EXPECT_EQ(commentsInFile(), (QStringList{"Btn1=first line\nsecond", "Panel1=", "Btn2=abc\ndef"}));

    // Clear only empties the editor and enables save; the file changes with the next save. The
    // element then stays with an empty text, and the node's picture returns to 0.
    dlg->SpeedButtonClear->click();
    EXPECT_TRUE(dlg->SpeedButtonSave->isEnabled());
    dlg->saveComment();
    EXPECT_EQ(commentsInFile(), (QStringList{"Btn1=first line\nsecond", "Panel1=", "Btn2="}));
    EXPECT_EQ(TFormComment::nodeImage(node(QStringLiteral("Btn2"))), 0);
}

TEST_F(CommentTest, SaveCreatesTheCommentsSectionWhenThePageHasNone)
{
    platform::XmlNode root = w->pageDocument().documentElement();
    // Removes the whole section, not just its entries, so saving has to create it again before it
    // can add the comment.
    root.removeChild(root.findChild(QStringLiteral("comments")));
    open();
    choose(QStringLiteral("NoId"));
    type(QStringLiteral("x"));
    dlg->saveComment();
    // The node has no htmlId; the comment still goes to its own component.
    EXPECT_EQ(commentsInFile(), QStringList{QStringLiteral("NoId=x")});
}

TEST_F(CommentTest, LeavingANodeWithUnsavedTextAsks)
{
    struct Case {
        Answer answer;
        QStringList expected;
    };
    // No comes first because it leaves the page as it was; after the Yes case Btn2 would already
    // have a comment.
    const Case cases[] = {
        {Answer::No, {"Btn1=first line\nsecond", "Panel1="}},
        {Answer::Yes, {"Btn1=first line\nsecond", "Panel1=", "Btn2=typed"}},
    };
    for (const Case& c : cases) {
        open();
        choose(QStringLiteral("Btn2"));
        type(QStringLiteral("typed"));
        platform::ui::clearRecords();
        // The question appears inside the choose call below, so its answer has to be waiting by
        // then.
        platform::ui::queueAnswer(c.answer);
        choose(QStringLiteral("Img1"));
        EXPECT_EQ(lastMessage().section(QLatin1Char(':'), 1), QStringLiteral("是否保存？"));
        EXPECT_EQ(commentsInFile(), c.expected);
        EXPECT_EQ(TFormComment::nodeName(dlg->TreeView->currentItem()), QStringLiteral("Img1")); // the move goes ahead
        EXPECT_FALSE(dlg->SpeedButtonSave->isEnabled());
        // The next round opens a new dialog, so this one has to be gone before that.
        dlg.reset();
        commit();
    }
}

TEST_F(CommentTest, ClosingWithUnsavedTextAsksAndYesSaves)
{
    open();
    choose(QStringLiteral("Btn2"));
    type(QStringLiteral("bye"));
    platform::ui::queueAnswer(Answer::Yes);
    dlg->reject();
    EXPECT_EQ(commentsInFile().last(), QStringLiteral("Btn2=bye"));
}

TEST_F(CommentTest, ClearAllAsksAndEmptiesTheCommentsOnlyWhenThereAreAny)
{
    open();
    // Refused first: with No the click must leave the page untouched, even though there are
    // comments to clear.
    platform::ui::queueAnswer(Answer::No);
    dlg->SpeedButtonClearAll->click();
    EXPECT_TRUE(unchanged());

    platform::ui::clearRecords();
    platform::ui::queueAnswer(Answer::Yes);
    dlg->SpeedButtonClearAll->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("question:是否删除本页面的全部批注？"));
    EXPECT_EQ(commentsInFile(), QStringList());
    EXPECT_EQ(tree(), QStringLiteral("p1[0](b1[0],b2[0]),i1[0](h1[0]),[0]"));
    EXPECT_EQ(w->tabSaved[w->currentTab], QStringLiteral("false"));

    // Makes the emptied page the state that unchanged() compares with, so the last check covers
    // the third click alone.
    commit();
    platform::ui::queueAnswer(Answer::Yes);
    dlg->SpeedButtonClearAll->click();
    EXPECT_TRUE(unchanged()); // nothing to clear: nothing written
}

TEST_F(CommentTest, SnapshotKeysAndTheFirstUndoAfterLoading)
{
    open();
    choose(QStringLiteral("Btn2"));
    type(QStringLiteral("ab"));
    keyIn(Qt::Key_Space); // snapshot "ab "
    type(QStringLiteral("cd"));
    // Slot 0 holds the text as loaded and slot 1 holds "ab "; the "cd" typed since has no slot
    // yet. The first undo stores "ab cd" in slot 2 and then steps back to slot 1, which is why two
    // redos can bring it back from slot 0.
    EXPECT_EQ(dlg->undoIndex, 1);
    keyIn(Qt::Key_Z, Qt::ControlModifier); // records "ab cd" first, then shows "ab "
    EXPECT_EQ(text(), QStringLiteral("ab "));
    dlg->SpeedButtonUndo->click();
    EXPECT_EQ(text(), QString());
    EXPECT_FALSE(dlg->SpeedButtonUndo->isEnabled());
    // Already at slot 0, so a further undo changes nothing.
    dlg->undo();
    EXPECT_EQ(text(), QString());
    keyIn(Qt::Key_Y, Qt::ControlModifier);
    dlg->SpeedButtonRedo->click();
    EXPECT_EQ(text(), QStringLiteral("ab cd"));
    EXPECT_FALSE(dlg->SpeedButtonRedo->isEnabled());
    // The restored text leaves the caret at its end, behind the five characters of "ab cd", and
    // not at the top.
    EXPECT_EQ(dlg->RichEdit->textCursor().position(), 5);

    // A loaded comment, typed on without a snapshot key: undo restores it, redo brings the typing back.
    platform::ui::queueAnswer(Answer::No); // leaving Btn2 unsaved
    choose(QStringLiteral("Btn1"));
    ASSERT_EQ(text(), QStringLiteral("first line\nsecond"));
    dlg->RichEdit->moveCursor(QTextCursor::End);
    type(QStringLiteral("xy"));
    // The same rule without a snapshot key: the typed text is stored in slot 1 before the step
    // back to the loaded comment in slot 0. Without that store the redo below would have nothing
    // to show.
    dlg->undo();
    EXPECT_EQ(text(), QStringLiteral("first line\nsecond"));
    dlg->undo();
    EXPECT_EQ(text(), QStringLiteral("first line\nsecond"));
    EXPECT_FALSE(dlg->SpeedButtonUndo->isEnabled());
    dlg->redo();
    EXPECT_EQ(text(), QStringLiteral("first line\nsecondxy"));
}

TEST_F(CommentTest, PasteKeySnapshotsBeforePasting)
{
    open();
    choose(QStringLiteral("Btn2"));
    type(QStringLiteral("one"));
    QApplication::clipboard()->setText(QStringLiteral("+two"));
    keyIn(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("one+two"));
    // The text is stored before the paste changes it, in the slot after the loaded text, so "one"
    // can be reached by itself.
    EXPECT_EQ(dlg->undoTexts[1], QStringLiteral("one"));
    dlg->undo(); // the pending snapshot records "one+two", then back to "one"
    EXPECT_EQ(text(), QStringLiteral("one"));
    dlg->redo();
    EXPECT_EQ(text(), QStringLiteral("one+two"));
}

TEST_F(CommentTest, UndoHistoryHoldsTenThousandSnapshots)
{
    open();
    choose(QStringLiteral("Btn2"));
    // Slot 0 is taken by the loaded text, so the loop fills slots 1 to 9999 and the history is
    // exactly full after it.
    for (int k = 1; k < TFormComment::kSnapshots; ++k) {
        dlg->RichEdit->setPlainText(QString::number(k));
        dlg->takeSnapshot();
    }
    EXPECT_EQ(dlg->undoIndex, 9999);
    // With no slot left, the new text is dropped: the index, the top and the last slot stay as
    // they were, and no older entry is pushed out.
    dlg->RichEdit->setPlainText(QStringLiteral("lost"));
    dlg->takeSnapshot();
    EXPECT_EQ(dlg->undoIndex, 9999);
    EXPECT_EQ(dlg->undoTop, 9999);
    EXPECT_EQ(dlg->undoTexts[9999], QStringLiteral("9999"));
    // With the flag down, undo does not try to record the current text first. It simply steps from
    // slot 9999 to slot 9998.
    dlg->snapshotPending = false;
    dlg->undo();
    EXPECT_EQ(text(), QStringLiteral("9998"));
}

TEST_F(CommentTest, KeysThatChangeTheTextEnableSave)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool enables;
    };
    const Case cases[] = {
        {Qt::Key_Q, Qt::NoModifier, true},
        {Qt::Key_7, Qt::NoModifier, true},
        {Qt::Key_Comma, Qt::NoModifier, true},
        {Qt::Key_Question, Qt::ShiftModifier, true},
        {Qt::Key_Backspace, Qt::NoModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, true},
        {Qt::Key_A, Qt::ControlModifier, false},
        {Qt::Key_C, Qt::ControlModifier, false},
        // Ctrl+X cuts text: without enabling save the cut would be lost on leaving unasked.
        {Qt::Key_X, Qt::ControlModifier, true},
        {Qt::Key_Left, Qt::NoModifier, false},
        {Qt::Key_Home, Qt::ShiftModifier, false},
    };
    open();
    choose(QStringLiteral("Btn1"));
    for (const Case& c : cases) {
        // Loading the comment again disables save, so no case inherits the result of the one
        // before. Selecting the text gives Backspace and Ctrl+X something to remove.
        dlg->showSelectedComment();
        dlg->RichEdit->selectAll();
        keyIn(c.key, c.mods);
        EXPECT_EQ(dlg->SpeedButtonSave->isEnabled(), c.enables) << c.key << ' ' << int(c.mods);
    }
}

TEST_F(CommentTest, FindSearchesDownWithWrapUpBeforeTheCaretAndReportsMisses)
{
    open();
    choose(QStringLiteral("Btn2"));
    dlg->RichEdit->setPlainText(QStringLiteral("Alpha beta ALPHA gamma alpha."));
    // The first option is the direction, the second whether case matters; the defaults search down
    // and ignore case.
    const CommentFindOptions down;
    const CommentFindOptions downCase{true, true};
    const CommentFindOptions up{false, false};
    auto selection = [&] {
        const QTextCursor c = dlg->RichEdit->textCursor();
        return QPair<int, int>(c.selectionStart(), c.selectionEnd());
    };
    caretTo(0);
    // Each search goes on from the end of the last match. The three occurrences start at 0, 11 and
    // 23, and each is five characters long.
    for (int at : {0, 11, 23}) {
        ASSERT_TRUE(dlg->findNext(QStringLiteral("alpha"), down));
        EXPECT_EQ(selection(), qMakePair(at, at + 5));
    }
    platform::ui::clearRecords();
    // The caret now stands at 28, before the final full stop. That is not yet the end of the text,
    // so the search reports a miss instead of wrapping; only from 29 does it start again at the
    // top.
    EXPECT_FALSE(dlg->findNext(QStringLiteral("alpha"), down));
    EXPECT_EQ(lastMessage(), QStringLiteral("message:找不到\"alpha\""));

    caretTo(29); // down from the end starts again at the top
    EXPECT_TRUE(dlg->findNext(QStringLiteral("alpha"), down));
    EXPECT_EQ(selection(), qMakePair(0, 5));
    caretTo(0);
    // With case respected, the "Alpha" at 0 is passed over and the match is the one at 11.
    EXPECT_TRUE(dlg->findNext(QStringLiteral("ALPHA"), downCase));
    EXPECT_EQ(selection(), qMakePair(11, 16));

    // Up from the end searches the whole text; moving to the top first would find nothing.
    caretTo(29);
    EXPECT_TRUE(dlg->findNext(QStringLiteral("alpha"), up));
    EXPECT_EQ(selection(), qMakePair(23, 28));
    EXPECT_TRUE(dlg->findNext(QStringLiteral("alpha"), up));
    EXPECT_EQ(selection(), qMakePair(11, 16));
    // Only "Alp" lies before position 3, so searching up finds no complete occurrence, and it does
    // not wrap to the end either.
    caretTo(3);
    EXPECT_FALSE(dlg->findNext(QStringLiteral("alpha"), up));
}

TEST_F(CommentTest, ReplaceDialogReplacesFoundTextAndEnablesSave)
{
    open();
    choose(QStringLiteral("Btn2"));
    dlg->RichEdit->setPlainText(QStringLiteral("Alpha beta ALPHA gamma alpha."));
    caretTo(0);
    TCommentReplaceDialog* r = dlg->ReplaceDialog;
    r->EditFind->setText(QStringLiteral("alpha"));
    r->EditReplace->setText(QStringLiteral("x"));
    // A bare caret is no occurrence: replace only finds the first one.
    r->ButtonReplace->click();
    EXPECT_EQ(text(), QStringLiteral("Alpha beta ALPHA gamma alpha."));
    // The first match is selected by now, so this click replaces it and moves straight on to the
    // next one, leaving "ALPHA" selected.
    r->ButtonReplace->click();
    EXPECT_EQ(text(), QStringLiteral("x beta ALPHA gamma alpha."));
    EXPECT_EQ(dlg->RichEdit->textCursor().selectedText(), QStringLiteral("ALPHA"));
    // The text before the replacement is stored, so undo can return to it.
    EXPECT_EQ(dlg->undoTexts[1], QStringLiteral("Alpha beta ALPHA gamma alpha."));

    dlg->showSelectedComment(); // a fresh comment: save disabled
    dlg->RichEdit->setPlainText(QStringLiteral("Alpha beta ALPHA gamma alpha."));
    // With case respected only the middle word changes; after the box is cleared, the two left
    // over are found in spite of their different first letters.
    r->CheckMatchCase->setChecked(true);
    r->EditFind->setText(QStringLiteral("ALPHA"));
    r->ButtonReplaceAll->click();
    EXPECT_EQ(text(), QStringLiteral("Alpha beta x gamma alpha."));
    // Replaced text the save button does not offer is dropped unasked on closing.
    EXPECT_TRUE(dlg->SpeedButtonSave->isEnabled());
    r->CheckMatchCase->setChecked(false);
    r->EditFind->setText(QStringLiteral("alpha"));
    r->EditReplace->setText(QStringLiteral("阿"));
    r->ButtonReplaceAll->click();
    EXPECT_EQ(text(), QStringLiteral("阿 beta x gamma 阿."));
    // One undo takes back both replacements, so replacing everything counts as a single step.
    dlg->undo();
    EXPECT_EQ(text(), QStringLiteral("Alpha beta x gamma alpha."));
}

TEST_F(CommentTest, MainWindowCommandOpensTheDialogModallyAndFreesIt)
{
    // The window creates its own dialog here and dlg stays empty, so the tree() helper cannot be
    // used. The count is carried out of the handler as text, and stays empty if the dialog never
    // opens.
    QString tree;
    platform::ui::queueModal([&](QDialog* d) {
        // FormComment points at the dialog only while it is open; the last check expects it to be
        // null again once the command returns.
        EXPECT_EQ(d, FormComment);
        auto* c = qobject_cast<TFormComment*>(d);
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_EQ(c->windowTitle(), QStringLiteral("批注"));
            tree = QString::number(c->TreeView->topLevelItemCount());
        }
        return int(QDialog::Rejected);
    });
    w->showCommentDialog();
    EXPECT_EQ(tree, QStringLiteral("3"));
    EXPECT_EQ(FormComment, nullptr);
}

TEST_F(CommentTest, MousePasteAndDroppedTextEnableSave)
{
    open();
    choose(QStringLiteral("Btn1"));
    ASSERT_FALSE(dlg->SpeedButtonSave->isEnabled());
    // Mouse and drop events of a scrolling text editor arrive at its viewport, so they are sent
    // there and not to the editor itself.
    QWidget* view = dlg->RichEdit->viewport();
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(dlg->SpeedButtonSave->isEnabled());

    dlg->showSelectedComment();
    ASSERT_FALSE(dlg->SpeedButtonSave->isEnabled());
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // The events follow the order of a real drag, enter before drop. No key is pressed in this
    // test, so save has to be enabled by something other than the key handling.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    EXPECT_TRUE(text().contains(QStringLiteral("dropped")));
    EXPECT_TRUE(dlg->SpeedButtonSave->isEnabled());
}

TEST_F(CommentTest, SavedCommentMarksThePageButtonAfterClosing)
{
    // The fixture's comments would mark the button from the start, so they are removed and the
    // markers updated before the plain picture is checked.
    w->pageDocument().documentElement().child(QStringLiteral("comments")).removeAllChildren();
    w->updatePageMarkers();
    EXPECT_TRUE(w->SpeedButtonComment->property("glyph").toString().endsWith(QStringLiteral("\\comment.bmp")));
    platform::ui::queueModal([&](QDialog* d) {
        auto* c = qobject_cast<TFormComment*>(d);
        c->show();
        c->TreeView->setCurrentItem(c->TreeView->topLevelItem(0));
        QTest::keyClicks(c->RichEdit, QStringLiteral("note"));
        // Saved before closing, so reject has nothing to ask and needs no queued answer.
        c->SpeedButtonSave->click();
        c->reject(); // closing runs done, which updates the page's buttons
        return c->result();
    });
    w->showCommentDialog();
    EXPECT_TRUE(w->SpeedButtonComment->property("glyph").toString().endsWith(QStringLiteral("\\comment2.bmp")));
}

} // namespace comment_test
