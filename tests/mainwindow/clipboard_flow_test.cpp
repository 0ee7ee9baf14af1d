/*
 * Tests copying, pasting and cutting page components, and dropping a saved group from the custom
 * component library. A copy writes the components to temp/clipboard.xml and puts only a marker
 * word on the system clipboard; a paste looks for the marker and then reads that file. Pasted
 * components get free names on the target page, and their links, actions and parents are adjusted
 * to the new place. The tests check the page file, the undo snapshots and the selection, and an
 * operation that is refused or fails has to leave the page as it was.
 */
#include "components/UnitDialogBase.h"
#include "components/UnitJTabControl.h"
#include "mainwindow/main2_copy.h"
#include "mainwindow/projects_fixture.h"
#include <QClipboard>
#include <QGuiApplication>

namespace {

// The headless designer on the "clip" project: page 1 holds a panel with a button and
// a label in it (the button's action and link point at the label, the label's action
// into page 3), pages 2 and 3 a button each.
class ClipboardFlowTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        w->show();
        openFixture(QStringLiteral("clip"));
        ASSERT_TRUE(w->projectOpen);
        // Text without the marker, so a test that finds the marker knows the copy put it there.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        platform::ui::clearRecords();
    }
    void open(int id)
    {
        select(id);
        w->openSelectedPage();
    }
    void selectOnly(const QStringList& names)
    {
        // A single component is selected through selectComponent(); for several the old selection
        // is cleared first and the names are then set directly, in the order given.
        if (names.size() == 1) {
            w->selectComponent(w->getComponent(names.first()));
            return;
        }
        w->clearSelection();
        w->selectedNames = names;
    }
    QString clipboardFile() const { return nativeDir() + QStringLiteral("temp/clipboard.xml"); }
    platform::XmlNode loaded(platform::XmlDocument& doc, const QString& file)
    {
        doc.loadFromFile(file);
        return doc.documentElement();
    }
    QString pageFile(int id) const { return native(QStringLiteral("pages/page%1.xml").arg(id)); }
    // An element of a component entry in the page file.
    QString inFile(int id, const QString& name, const char* element)
    {
        // Reads the saved file and not the open document, so the checks also prove that the change
        // was written.
        platform::XmlDocument doc;
        return docread::childText(loaded(doc, pageFile(id)).findChild("componet").findChild(name), QLatin1String(element));
    }
    QStringList namesInFile(int id)
    {
        platform::XmlDocument doc;
        QStringList out;
        for (const platform::XmlNode& n : loaded(doc, pageFile(id)).findChild("nameList").children())
            out << n.text();
        return out;
    }
    // Number of the newest undo snapshot; equal values before and after show that no undo step was
    // made.
    int snapshotCount() const { return w->newestSnapshot(w->currentTab); }
};

TEST_F(ClipboardFlowTest, ACopiedButtonPastesBesideItselfUnderANewNameSelectedAlone)
{
    open(2);
    selectOnly({"page2_jButton1"});
    w->copyComponents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "tvkcpcmpntsg");
    platform::XmlDocument clip;
    const platform::XmlNode root = loaded(clip, clipboardFile());
    QStringList children;
    for (const platform::XmlNode& c : root.children())
        children << c.nodeName();
    // The page id and project recorded here let a paste tell whether it lands on the page the
    // components came from.
    EXPECT_EQ(children, QStringList({"nameList", "componet", "copyParentName", "currentPageId", "currentProject"}));
    EXPECT_EQ(root.findChild("nameList").childAt(0).text(), "page2_jButton1");
    EXPECT_EQ(root.findChild("copyParentName").text(), w->currentPageForm->objectName());
    EXPECT_EQ(root.findChild("currentPageId").text(), "2");
    // The page as parent is written as jFormRoot in the entry, while copyParentName holds the
    // form's own object name.
    EXPECT_EQ(docread::childText(root.findChild("componet").findChild("page2_jButton1"), "pareant"), "jFormRoot");

    const int before = snapshotCount();
    w->pasteComponents(-1, -1, -1);
    EXPECT_TRUE(w->pasteSamePage);
    EXPECT_EQ(namesInFile(2), QStringList({"page2_jButton1", "page2_jButton2"}));
    EXPECT_EQ(inFile(2, "page2_jButton2", "pareant"), "jFormRoot");
    EXPECT_EQ(w->selectedNames, QStringList{"page2_jButton2"});
    ASSERT_TRUE(w->getComponent("page2_jButton2"));
    EXPECT_GT(snapshotCount(), before);
    EXPECT_EQ(w->tabWritten[w->currentTab], "true");

    // The same clipboard pastes again.
    w->pasteComponents(-1, -1, -1);
    // The button, its first copy and a second one: pasting uses up neither the marker nor the
    // file.
    EXPECT_EQ(namesInFile(2).size(), 3);
}

TEST_F(ClipboardFlowTest, ComponentsCopiedOutOfAPanelLandFourPixelsInsideThePage)
{
    open(1);
    selectOnly({"page1_jButton1", "page1_jLabel1"});
    w->copyComponents();
    platform::XmlDocument clip;
    const platform::XmlNode root = loaded(clip, clipboardFile());
    EXPECT_EQ(root.findChild("copyParentName").text(), "page1_jPanel1");
    EXPECT_EQ(docread::childText(root.findChild("componet").findChild("page1_jButton1"), "pareant"), ""); // panel not copied

    // With nothing selected the paste goes to the page itself and not back into the panel.
    w->clearSelection();
    w->pasteComponents(-1, -1, -1);
    EXPECT_EQ(inFile(1, "page1_jButton2", "pareant"), "jFormRoot");
    EXPECT_EQ(inFile(1, "page1_jLabel2", "pareant"), "jFormRoot");
    // The group's top-left corner goes to 4,4; the label keeps its offset.
    EXPECT_EQ(inFile(1, "page1_jButton2", "left"), "4");
    EXPECT_EQ(inFile(1, "page1_jButton2", "top"), "4");
    // In the panel the label stood 20 to the right of the button and 40 below it, which gives 4 +
    // 20 and 4 + 40.
    EXPECT_EQ(inFile(1, "page1_jLabel2", "left"), "24");
    EXPECT_EQ(inFile(1, "page1_jLabel2", "top"), "44");
    // Same page: actions stay as they were, a link follows its label.
    EXPECT_EQ(inFile(1, "page1_jButton2", "action"), "show|page1_jLabel1");
    EXPECT_EQ(inFile(1, "page1_jLabel2", "action"), "open|3|page3_jButton1");
    EXPECT_EQ(inFile(1, "page1_jButton2", "link"), "page1_jLabel2");
    EXPECT_EQ(w->selectedNames, QStringList({"page1_jButton2", "page1_jLabel2"}));
}

TEST_F(ClipboardFlowTest, PastedIntoAnotherPageActionsAreRepointedAndNamesRebased)
{
    open(1);
    selectOnly({"page1_jButton1", "page1_jLabel1"});
    w->copyComponents();
    open(3);
    w->clearSelection();
    w->pasteComponents(-1, -1, -1);
    EXPECT_FALSE(w->pasteSamePage);
    // Page 3 already has a first button and a first label, so the pasted pair takes number 2.
    EXPECT_EQ(namesInFile(3), QStringList({"page3_jButton1", "page3_jLabel1", "page3_jButton2", "page3_jLabel2"}));
    EXPECT_EQ(inFile(3, "page3_jButton2", "action"), "show|page3_jLabel2"); // two fields: re-pointed
    EXPECT_EQ(inFile(3, "page3_jLabel2", "action"), "");                   // three fields: emptied
    EXPECT_EQ(inFile(3, "page3_jButton2", "htmlId"), "page3_jButton2");
    platform::XmlDocument doc;
    const platform::XmlNode button = loaded(doc, pageFile(3)).findChild("componet").findChild("page3_jButton2");
    // In the event text the label keeps its number 1 under page 3's prefix, while the action was
    // pointed at the pasted page3_jLabel2.
    EXPECT_EQ(button.findChild("events").childAt(0).findChild("eventText").text(), "$(\"#page3_jLabel1\").hide();");
}

TEST_F(ClipboardFlowTest, APasteTheNestingRulesRefuseChangesNothing)
{
    open(1);
    // A dialog in the clipboard, the panel selected.
    QDir().mkpath(nativeDir() + QStringLiteral("temp"));
    // Written by hand with the same elements copyComponents() gives the file, to paste a component
    // that page 1 does not have.
    testsupport::writeBytes(clipboardFile(),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page><nameList><name>page9_jDialog1</name></nameList>"
                            "<componet><page9_jDialog1><name>page9_jDialog1</name><type>TJDialog</type><pareant>jFormRoot</pareant>"
                            "<left>0</left><top>0</top></page9_jDialog1></componet><copyParentName>jForm9</copyParentName>"
                            "<currentPageId>9</currentPageId><currentProject></currentProject></page>");
    // Without the marker the paste would do nothing in any case, and the nesting rule would not be
    // tested.
    QGuiApplication::clipboard()->setText(QStringLiteral("tvkcpcmpntsg"));
    selectOnly({"page1_jPanel1"});
    const QByteArray before = testsupport::readBytes(pageFile(1));
    const int snapshots = snapshotCount();
    w->pasteComponents(-1, -1, -1);
    EXPECT_EQ(messages(), QStringList{"\"" + w->classNameToCaption("TJDialog") + "\"不能粘贴到\"" + w->classNameToCaption("TJPanel") + "\"中"});
    EXPECT_EQ(testsupport::readBytes(pageFile(1)), before);
    EXPECT_EQ(snapshotCount(), snapshots);
}

// Without the stop a used name came back and two components merged under it.
TEST_F(ClipboardFlowTest, WithNoFreeNameLeftAPasteStopsWithAMessageAndWritesNothing)
{
    open(2);
    selectOnly({"page2_jButton1"});
    w->copyComponents();
    const QByteArray before = testsupport::readBytes(pageFile(2));
    const int snapshots = snapshotCount();
    // The limit is shared by the whole program, so it is kept and put back right after the paste;
    // otherwise later tests would run out of names.
    const int limit = pagecopy::copyNameLimit;
    pagecopy::copyNameLimit = 1; // page2_jButton1 is the only name there is
    platform::ui::clearRecords();
    w->pasteComponents(-1, -1, -1);
    pagecopy::copyNameLimit = limit;
    EXPECT_EQ(messages(), QStringList{"\"" + w->classNameToCaption("TJButton") + "\"已没有可用的组件名称"});
    // The stop comes before the page file or the undo history is touched.
    EXPECT_EQ(testsupport::readBytes(pageFile(2)), before);
    EXPECT_EQ(snapshotCount(), snapshots);
    EXPECT_EQ(w->selectedNames, QStringList{"page2_jButton1"});
}

TEST_F(ClipboardFlowTest, PastedIntoAnotherProjectActionsAreRepointedToo)
{
    open(2);
    selectOnly({"page2_jButton1"});
    w->copyComponents();
    // The same page id, copied in another project.
    platform::XmlDocument clip;
    clip.loadFromFile(clipboardFile());
    // Changing the recorded project is enough to make the page count as a different one, although
    // the id 2 still matches.
    clip.documentElement().child("currentProject").setText("elsewhere");
    // Two fields with the button's own name, which must turn into the name of the copy.
    clip.documentElement().child("componet").child("page2_jButton1").child("action").setText("show|page2_jButton1");
    clip.saveToFile(clipboardFile());
    w->pasteComponents(-1, -1, -1);
    EXPECT_FALSE(w->pasteSamePage);
    EXPECT_EQ(inFile(2, "page2_jButton2", "action"), "show|page2_jButton2");
}

TEST_F(ClipboardFlowTest, AnyOtherClipboardTextPastesNothing)
{
    open(2);
    selectOnly({"page2_jButton1"});
    w->copyComponents();
    // temp/clipboard.xml still holds the button; with the marker gone it must not be used.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    const QByteArray before = testsupport::readBytes(pageFile(2));
    w->pasteComponents(-1, -1, -1);
    EXPECT_EQ(testsupport::readBytes(pageFile(2)), before);
}

// Without it a program folder whose "temp" was removed could never copy.
TEST_F(ClipboardFlowTest, CopyCreatesAMissingTempFolder)
{
    open(2);
    QDir(nativeDir() + QStringLiteral("temp")).removeRecursively();
    selectOnly({"page2_jButton1"});
    w->copyComponents();
    EXPECT_TRUE(QFileInfo::exists(clipboardFile()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "tvkcpcmpntsg");
}

// Without the check a cut whose copy failed would delete the components for good.
TEST_F(ClipboardFlowTest, ACutWhoseCopyFailedDeletesNothing)
{
    open(2);
    QDir().mkpath(clipboardFile()); // a folder where the file must go
    selectOnly({"page2_jButton1"});
    w->cutComponents();
    EXPECT_EQ(namesInFile(2), QStringList{"page2_jButton1"});
    EXPECT_TRUE(w->getComponent("page2_jButton1"));
    // A failed copy leaves no marker behind, so a paste after it does nothing.
    EXPECT_NE(QGuiApplication::clipboard()->text(), "tvkcpcmpntsg");
    EXPECT_TRUE(log().contains("error: 121"));

    // With the obstacle gone the same cut goes through, so the folder was what held it back.
    QDir(clipboardFile()).removeRecursively();
    selectOnly({"page2_jButton1"});
    w->cutComponents();
    EXPECT_TRUE(namesInFile(2).isEmpty());
    EXPECT_FALSE(w->getComponent("page2_jButton1"));
}

TEST_F(ClipboardFlowTest, UndoAndRedoStepOverAPaste)
{
    open(2);
    selectOnly({"page2_jButton1"});
    w->copyComponents();
    w->pasteComponents(-1, -1, -1);
    ASSERT_EQ(namesInFile(2).size(), 2);
    // One undo takes back the whole paste, both in the page file and on the canvas.
    w->undoPage();
    EXPECT_EQ(namesInFile(2), QStringList{"page2_jButton1"});
    EXPECT_FALSE(w->getComponent("page2_jButton2"));
    w->redoPage();
    EXPECT_EQ(namesInFile(2).size(), 2);
    EXPECT_TRUE(w->getComponent("page2_jButton2"));
}

TEST_F(ClipboardFlowTest, ThePasteTargetFollowsTheSelectedKind)
{
    open(3);
    // Built directly on the form with no entry in the page file; the target follows from the
    // control's name and present state.
    auto* tabs = new TJTabControl(w, w->currentPageForm);
    tabs->setName(QStringLiteral("page3_jTabControl7"));
    tabs->setItemIndex(1);
    // Item indexes start at 0 and sheet names at 1, so index 1 is sheet2.
    EXPECT_EQ(w->pasteTargetOf(tabs), "page3_jTabControl7_sheet2");
    // No sheet showing: the first one, never a parent that does not exist.
    tabs->setItemIndex(-1);
    EXPECT_EQ(w->pasteTargetOf(tabs), "page3_jTabControl7_sheet1");
    auto* dialog = new TJDialog(w, w->currentPageForm);
    dialog->setName(QStringLiteral("page3_jDialog7"));
    // The pressed part of the dialog decides; with none set the paste goes to its panel.
    dialog->pressedPart = QStringLiteral("footer");
    EXPECT_EQ(w->pasteTargetOf(dialog), "page3_jDialog7_footer");
    dialog->pressedPart.clear();
    EXPECT_EQ(w->pasteTargetOf(dialog), "page3_jDialog7_panel");
    // A button is no paste target of its own, so the page is used, as it is with no component at
    // all.
    EXPECT_EQ(w->pasteTargetOf(w->getComponent("page3_jButton1")), "jFormRoot");
    EXPECT_EQ(w->pasteTargetOf(nullptr), "jFormRoot");
}

// A custom component saved in the library: a button at 10,20 and a label it links to.
class GroupInsertTest : public ClipboardFlowTest {
protected:
    void SetUp() override
    {
        ClipboardFlowTest::SetUp();
        const QString root = nativeDir() + QStringLiteral("componentcustom/");
        QDir().mkpath(root + QStringLiteral("xml"));
        QDir().mkpath(root + QStringLiteral("images"));
        testsupport::writeBytes(root + QStringLiteral("images/a.png"), "a");
        testsupport::writeBytes(root + QStringLiteral("images/b.png"), "b");
        testsupport::writeBytes(
            root + QStringLiteral("xml/componentcustom1.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page><nameList><name>componentcustom1_jButton1</name>"
            "<name>componentcustom1_jLabel1</name></nameList><componet>"
            "<componentcustom1_jButton1><name>componentcustom1_jButton1</name><type>TJButton</type><pareant>jFormRoot</pareant>"
            "<left>10</left><top>20</top><height>22</height><width>96</width><link>componentcustom1_jLabel1</link><action>show|componentcustom1_jLabel1</action>"
            "</componentcustom1_jButton1>"
            "<componentcustom1_jLabel1><name>componentcustom1_jLabel1</name><type>TJLabel</type><pareant>jFormRoot</pareant>"
            "<left>30</left><top>60</top><height>22</height><width>96</width></componentcustom1_jLabel1></componet></page>");
        // Pictures are separated by semicolons, with or without a blank after them. The third
        // leads out of the images folder and must be skipped while the other two are copied.
        addEntry(QStringLiteral("登录"), QStringLiteral("componentcustom1.xml"), QStringLiteral("a.png; b.png;../evil.png"));
        // This entry points at a page outside the library; using it has to end in an EPathError.
        addEntry(QStringLiteral("越界"), QStringLiteral("../../pages/page1.xml"), QString());
    }
    void addEntry(const QString& name, const QString& file, const QString& image)
    {
        const QString path = nativeDir() + QStringLiteral("componentcustom/componentcustom.xml");
        platform::XmlDocument doc;
        // Reads, extends and saves the index, so entries made by earlier calls stay.
        doc.loadFromFile(path);
        platform::XmlNode style = doc.documentElement().child(QStringLiteral("Jquery")).addChild(QStringLiteral("style"));
        style.addChild(QStringLiteral("name")).setText(name);
        style.addChild(QStringLiteral("file")).setText(file);
        style.addChild(QStringLiteral("image")).setText(image);
        doc.saveToFile(path);
    }
};

TEST_F(GroupInsertTest, AGroupDroppedOnThePageKeepsItsLayoutShiftedByTheDropPoint)
{
    open(2);
    w->addComponentGroup(w->currentPageForm->objectName(), QStringLiteral("登录"), 100, 50, QStringLiteral("custom"));
    // The page has a first button already but no label, so the button becomes number 2 and the
    // label number 1; link and action follow the new label name.
    EXPECT_EQ(namesInFile(2), QStringList({"page2_jButton1", "page2_jButton2", "page2_jLabel1"}));
    // The stored place plus the drop point: 10 + 100 = 110 across and 20 + 50 = 70 down.
    EXPECT_EQ(inFile(2, "page2_jButton2", "left"), "110");
    EXPECT_EQ(inFile(2, "page2_jButton2", "top"), "70");
    EXPECT_EQ(inFile(2, "page2_jButton2", "pareant"), "jFormRoot");
    EXPECT_EQ(inFile(2, "page2_jButton2", "link"), "page2_jLabel1");
    EXPECT_EQ(inFile(2, "page2_jButton2", "action"), "show|page2_jLabel1");
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("files/a.png"))));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("files/b.png"))));
    EXPECT_TRUE(log().contains("../evil.png")); // never copied, logged
    EXPECT_EQ(w->selectedNames, QStringList({"page2_jButton2", "page2_jLabel1"}));

    // A second drop gives a second set with names of its own.
    w->addComponentGroup(w->currentPageForm->objectName(), QStringLiteral("登录"), 0, 0, QStringLiteral("custom"));
    // The new button links to the second label, so each set refers to itself and not to the first
    // one.
    EXPECT_EQ(inFile(2, "page2_jButton3", "link"), "page2_jLabel2");
}

TEST_F(GroupInsertTest, WithNoFreeNameLeftNothingIsInserted)
{
    open(2);
    const QByteArray before = testsupport::readBytes(pageFile(2));
    const int limit = pagecopy::copyNameLimit;
    pagecopy::copyNameLimit = 1;
    platform::ui::clearRecords();
    w->addComponentGroup(w->currentPageForm->objectName(), QStringLiteral("登录"), 0, 0, QStringLiteral("custom"));
    pagecopy::copyNameLimit = limit;
    EXPECT_EQ(messages(), QStringList{"\"" + w->classNameToCaption("TJButton") + "\"已没有可用的组件名称"});
    EXPECT_EQ(testsupport::readBytes(pageFile(2)), before);
    // jLabel1 would still be free under the limit of 1, but the label must not come in without its
    // button: the group is inserted whole or not at all.
    EXPECT_EQ(namesInFile(2), QStringList{"page2_jButton1"});
}

TEST_F(GroupInsertTest, AnIndexFileNameLeadingOutOfTheLibraryIsRefused)
{
    open(2);
    const QByteArray before = testsupport::readBytes(pageFile(2));
    // The error reaches the caller, and it has to come before anything is written to the page.
    EXPECT_THROW(w->addComponentGroup(w->currentPageForm->objectName(), QStringLiteral("越界"), 0, 0, QStringLiteral("custom")),
                 platform::EPathError);
    EXPECT_EQ(testsupport::readBytes(pageFile(2)), before);
}

} // namespace
