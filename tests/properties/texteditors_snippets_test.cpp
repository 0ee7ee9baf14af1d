/*
 * Checks three dialogs that work on scripts: one inserts snippets from a text file, one adds an
 * event to a component or to the page body, and one adds a script or style file to the page's
 * list. The snippet dialog writes into the editor that the window's scriptMode stands for, so the
 * inserting tests set that field before they make the dialog. The event dialog works on the
 * current row of a TFormScript's tree. It and the file dialog save the page, and the tests read
 * the page file back from disk.
 */
#include "platform/text.h"
#include "properties/UnitPropertyScript.h"
#include "properties/UnitScript.h"
#include "properties/UnitScriptAddEvent.h"
#include "properties/UnitScriptAddFile.h"
#include "properties/UnitScriptCodeModel.h"
#include "properties/texteditors_fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class SnippetDialogTest : public TextEditorsTest {
protected:
    void writeSnippets(const QString& text)
    {
        // The dialog reads GBK, so the text is converted from Unicode first. The file has to be in
        // place before the dialog is constructed, since the tree is filled by then.
        testsupport::writeBytes(nativeDir() + QStringLiteral("code/codeModel.cod"), platform::toGbk(text));
    }
    // Flattens the two levels to one string per category, for example B:one or 甲类:one,two, so a
    // whole tree compares in one step.
    static QStringList tree(const QTreeWidget* view)
    {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* top = view->topLevelItem(i);
            QStringList children;
            for (int k = 0; k < top->childCount(); ++k)
                children << top->child(k)->text(0);
            out << top->text(0) + QLatin1Char(':') + children.join(QLatin1Char(','));
        }
        return out;
    }
    static QTreeWidgetItem* node(QTreeWidget* view, int top, int child)
    {
        return view->topLevelItem(top)->child(child);
    }
};

TEST_F(SnippetDialogTest, CategoriesAndSnippetsComeFromTheGbkFileAndInsertWithLineBreaks)
{
    // A line in brackets starts a category, a line with * a snippet, and the lines after that are
    // its body. The line between [甲类] and *one belongs to no snippet and shows nowhere in the
    // tree.
    writeSnippets(QStringLiteral("[甲类]\r\n前言\r\n*one\r\n第一行\r\n  second\r\n*two\r\nt\r\n[B]\r\n*one\r\nb-one\r\n"));
    TFormPropertyScript editor(w);
    editor.RichEditScript->setPlainText(QStringLiteral("<>"));
    QTextCursor c = editor.RichEditScript->textCursor();
    // Puts the cursor between the two characters, so the result shows that the text goes in at the
    // cursor and gets a line break after it.
    c.setPosition(1);
    editor.RichEditScript->setTextCursor(c);

    w->scriptMode = QStringLiteral("propertScript");
    TFormScriptCodeModel d(&editor);
    EXPECT_EQ(tree(d.TreeView), (QStringList{"甲类:one,two", "B:one"}));
    d.TreeView->setCurrentItem(node(d.TreeView, 1, 0));
    EXPECT_EQ(d.RichEdit->toPlainText(), "b-one") << "B's one, not the first one of the file";
    // A category has no body, so choosing it must clear the text left by the snippet before.
    d.TreeView->setCurrentItem(d.TreeView->topLevelItem(0));
    EXPECT_EQ(d.RichEdit->toPlainText(), "");
    d.TreeView->setCurrentItem(node(d.TreeView, 0, 0));
    EXPECT_EQ(d.RichEdit->toPlainText(), "第一行\n  second") << "body lines are taken whole";
    d.ButtonInsertAll->click();
    EXPECT_EQ(editor.RichEditScript->toPlainText(), "<第一行\n  second\n>");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(SnippetDialogTest, InsertingTheSelectedPartNeedsASelection)
{
    writeSnippets(QStringLiteral("[A]\r\n*s\r\nabc\r\n"));
    TFormScript page(w);
    w->scriptMode = QStringLiteral("pageCodeEvent");
    TFormScriptCodeModel d(&page);
    d.TreeView->setCurrentItem(node(d.TreeView, 0, 0));
    d.ButtonInsertSelected->click();
    EXPECT_EQ(messages(), QStringList{"没有选择文本！"});
    EXPECT_EQ(d.result(), 0);

    QTextCursor c = d.RichEdit->textCursor();
    // Positions 1 to 3 of abc select bc. Inserting a part adds no line break, unlike inserting the
    // whole snippet.
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    d.RichEdit->setTextCursor(c);
    d.ButtonInsertSelected->click();
    EXPECT_EQ(page.RichEditEvent->toPlainText(), "bc");
    EXPECT_EQ(page.RichEditScript->toPlainText(), "");
    EXPECT_TRUE(page.SpeedButtonSave->isEnabled());
}

TEST_F(SnippetDialogTest, TheShippedSnippetFileReads)
{
    TFormScriptCodeModel d(w);
    ASSERT_GT(d.TreeView->topLevelItemCount(), 0);
    EXPECT_EQ(d.TreeView->topLevelItem(0)->text(0), "常用");
    d.TreeView->setCurrentItem(node(d.TreeView, 0, 0));
    EXPECT_EQ(d.RichEdit->toPlainText(), "alert(\"提示信息\");");
}

TEST(AddEventDialogTable, OffersTheEventsOfTheFrameworkForTheNodeOrKind)
{
    struct Case {
        const char* framework;
        const char* node;
        const char* kind;
        int count;
        const char* first;
        const char* last;
    };
    // The node name body selects the page's own events, with an empty kind. Otherwise framework
    // and kind decide, and the list can be empty: an Ext4.1 label has no events, and neither has a
    // button under an unknown framework.
    const Case cases[] = {
        {"html5", "slider1", "TJSlider", 14, "onblur", "onselect"},
        {"Jquery", "body", "", 6, "onblur", "onunload"},
        {"Jquery", "x", "TJImages", 10, "onclick", "onmouseup"},
        {"html5", "t", "TJTreeView", 31, "onAsyncError", "beforeRightClick"},
        {"Ext4.1", "label1", "TJLabel", 0, "", ""},
        {"Ext4.1", "body", "", 6, "onblur", "onunload"},
        {"Ext4.1", "d", "TJDialog", 13, "activate", "show"},
        {"Ext4.1", "c", "TJChart", 9, "blur", "mouseup"},
        {"Bootstrap", "t", "TJTreeView", 12, "click", "mouseup"},
        {"Bootstrap", "body", "", 14, "blur", "mouseover"},
        {"Bootstrap", "m", "TJMutiText", 16, "blur", "select"},
        {"Mobile_Html5_MUI", "s", "TJSwitch", 13, "toggle", "dragend"},
        {"Mobile_Html5_MUI", "s", "TJSideSlip", 14, "shown", "dragend"},
        {"Mobile_Html5_MUI", "body", "", 12, "tap", "dragend"},
        {"Mobile_Html5_MUI", "b", "TJButton", 12, "tap", "dragend"},
        {"nothing", "b", "TJButton", 0, "", ""},
    };
    for (const Case& c : cases) {
        const QStringList events =
            TFormScriptAddEvent::eventTypes(QLatin1String(c.framework), QLatin1String(c.node), QLatin1String(c.kind));
        const QString label = QStringLiteral("%1 %2 %3").arg(QLatin1String(c.framework), QLatin1String(c.node), QLatin1String(c.kind));
        EXPECT_EQ(events.size(), c.count) << label.toStdString();
        // value(0) gives an empty string for an empty list, while last() needs at least one
        // element, hence the test on isEmpty() below.
        EXPECT_EQ(events.value(0), QLatin1String(c.first)) << label.toStdString();
        EXPECT_EQ(events.isEmpty() ? QString() : events.last(), QLatin1String(c.last)) << label.toStdString();
    }
    // A switch has 13 events against a button's 12: toggle comes first and the common ones,
    // starting with tap, follow it.
    EXPECT_EQ(TFormScriptAddEvent::eventTypes("Mobile_Html5_MUI", "s", "TJSwitch").mid(0, 3),
              (QStringList{"toggle", "tap", "doubletap"}));
}

class AddEventDialogTest : public SnippetDialogTest {
protected:
    void SetUp() override
    {
        SnippetDialogTest::SetUp();
        page = std::make_unique<TFormScript>(w);
        // The rows are built by hand: role 0 marks the body, 1 a component, and an added event
        // gets 3. A row shows button1 where the page's entry is named page3_jButton1.
        body = new QTreeWidgetItem(page->TreeViewEvent, {QStringLiteral("body")});
        body->setData(0, Qt::UserRole, 0);
        button = new QTreeWidgetItem(page->TreeViewEvent, {QStringLiteral("button1")});
        button->setData(0, Qt::UserRole, 1);
        label = new QTreeWidgetItem(page->TreeViewEvent, {QStringLiteral("label1")});
        label->setData(0, Qt::UserRole, 1);
        commit();
    }
    void TearDown() override
    {
        page.reset(); // before the main window, its parent, goes
        SnippetDialogTest::TearDown();
    }
    // Reads the saved file instead of the open document, so unsaved changes do not count. An event
    // comes back as node name, type and number of children, for example event:onclick:2.
    QStringList eventsInFile(const char* entry) const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(pageFile(3));
        platform::XmlNode root = doc.documentElement();
        const platform::XmlNode owner = QLatin1String(entry) == QLatin1String("body")
                                            ? root.findChild(QStringLiteral("bodyEvents"))
                                            : root.findChild(QStringLiteral("componet")).findChild(QLatin1String(entry)).findChild(QStringLiteral("events"));
        QStringList out;
        for (const platform::XmlNode& e : owner.children())
            out << e.nodeName() + QLatin1Char(':') + docread::childText(e, QStringLiteral("eventType")) + QLatin1Char(':') +
                       QString::number(e.childCount());
        return out;
    }
    std::unique_ptr<TFormScript> page;
    // The tree view owns the rows, so these pointers are good until `page` is reset.
    QTreeWidgetItem* body = nullptr;
    QTreeWidgetItem* button = nullptr;
    QTreeWidgetItem* label = nullptr;
};

TEST_F(AddEventDialogTest, AddsTheEventToTheComponentAndSavesThePageWithoutASnapshot)
{
    for (int round = 0; round < 2; ++round) {
        // Chosen again in each round, because adding an event moves the current row to the new
        // child.
        page->TreeViewEvent->setCurrentItem(button);
        TFormScriptAddEvent d(page.get());
        d.fillEventTypes();
        EXPECT_EQ(d.ComboBoxType->currentText(), "onblur");
        d.ComboBoxType->setCurrentIndex(d.ComboBoxType->findText(QStringLiteral("onclick")));
        // Leftover text, so that the empty editor checked after the loop proves that adding clears
        // it.
        page->RichEditEvent->setPlainText(QStringLiteral("old"));
        d.ButtonOk->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(eventsInFile("page3_jButton1"), (QStringList{"event:onclick:2", "event:onclick:2"}))
        << "added twice: there is no check";
    EXPECT_EQ(newSnapshots(), 0);
    EXPECT_EQ(w->tabWritten[0], "false") << "marked, so the next save takes the snapshot";
    ASSERT_EQ(button->childCount(), 2);
    EXPECT_EQ(page->TreeViewEvent->currentItem(), button->child(1));
    EXPECT_EQ(button->child(1)->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_EQ(page->RichEditEvent->toPlainText(), "");

    page->TreeViewEvent->setCurrentItem(body);
    TFormScriptAddEvent d(page.get());
    d.fillEventTypes();
    d.ComboBoxType->setEditText(QStringLiteral("onload"));
    d.ButtonOk->click();
    EXPECT_EQ(eventsInFile("body"), QStringList{"event:onload:2"});
}

TEST_F(AddEventDialogTest, AnEmptyListAddsNothingUnlessANameIsTyped)
{
    // For a label this framework offers no events, so the box starts empty and OK refuses without
    // a message.
    w->projectFrame = QStringLiteral("Ext4.1");
    page->TreeViewEvent->setCurrentItem(label);
    TFormScriptAddEvent d(page.get());
    d.fillEventTypes();
    EXPECT_EQ(d.ComboBoxType->count(), 0);
    d.ButtonOk->click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(pageUnchanged());
    d.ComboBoxType->setEditText(QStringLiteral("render"));
    d.ButtonOk->click();
    EXPECT_EQ(eventsInFile("page3_jLabel1"), QStringList{"event:render:2"});

    // This row has no entry in the page. An event name is given, so the refusal must come from the
    // missing component.
    page->TreeViewEvent->setCurrentItem(new QTreeWidgetItem(page->TreeViewEvent, {QStringLiteral("gone1")}));
    TFormScriptAddEvent gone(page.get());
    gone.ComboBoxType->setEditText(QStringLiteral("click"));
    gone.ButtonOk->click();
    EXPECT_EQ(gone.result(), 0);
    EXPECT_EQ(messages(), QStringList{"页面中没有这个组件：gone1"});
}

TEST_F(AddEventDialogTest, AddFileStoresTheUsesOfThePage)
{
    const QString outside = nativeDir() + QStringLiteral("elsewhere/a.js");
    testsupport::writeBytes(outside, "a");
    TFormScriptAddFile d(page.get());
    d.ButtonOk->click();
    EXPECT_EQ(messages(), QStringList{"请选择文件!"});
    // The queued text answers the file chooser, so it must be there before the click.
    platform::ui::queueText(outside);
    d.SpeedButtonFile->click();
    EXPECT_EQ(d.EditImage->text(), "a.js");
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("files/a.js"))), "a");
    d.ButtonOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    TFormScriptAddFile again(page.get());
    again.EditImage->setText(QStringLiteral("a.js"));
    platform::ui::clearRecords();
    again.ButtonOk->click();
    EXPECT_EQ(messages(), QStringList{"文件已经存在!"});
    // Differs from a.js in case alone, and the second type in the list is text/css.
    again.EditImage->setText(QStringLiteral("A.js"));
    again.ComboBoxType->setCurrentIndex(1);
    again.ButtonOk->click();
    EXPECT_EQ(again.result(), QDialog::Accepted) << "the duplicate test is exact";

    platform::XmlDocument doc;
    doc.loadFromFile(pageFile(3));
    // Name and type are joined by a bar and entries by a semicolon, in the order they were added.
    EXPECT_EQ(docread::childText(doc.documentElement(), QStringLiteral("scriptUses")), "a.js|text/javascript;A.js|text/css");
    EXPECT_EQ(newSnapshots(), 0);
    d.SpeedButtonFree->click();
    EXPECT_EQ(d.EditImage->text(), "");
}

} // namespace
