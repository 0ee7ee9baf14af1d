/*
 * Checks changeGenerationOrder, which moves the selected components and everything that hangs in
 * them to the end of the page, in the name list and in the component section. collectDescendants
 * works out what belongs to a component, through parts, children and hot spots. The fixture opens
 * one page with nested components and creates a control of the same name for every entry, since a
 * move also changes the stacking of the controls. Each move is saved to the page file, which the
 * later tests compare with the open document.
 */
#include "main2_testpage.h"
#include "platform/controls.h"
#include <memory>

using testpage::Entry;

namespace {

// page2: a container with a part, a button in the part, an image with a hot spot
// in the container, a nested panel holding a label, and components outside.
const QList<Entry> kPageEntries = {
    {"page2_jButton1", "TJButton"},
    {"page2_jContainer1", "TJContainer"},
    {"page2_jEdit1", "TJEdit"},
    {"page2_jButton2", "TJButton", "page2_jContainer1_panel1"},
    {"page2_jImages1", "TJImages", "page2_jContainer1", {{"hots", "<name>page2_jHotRectangle1</name>"}}},
    {"page2_jHotRectangle1", "TJHotRectangle", "jFormRoot", {{"ParentImageName", "page2_jImages1"}}},
    {"page2_jPanel1", "TJPanel", "page2_jContainer1"},
    {"page2_jLabel1", "TJLabel", "page2_jPanel1"},
    {"page2_jContainer10", "TJContainer"}, // its name begins with the container's, but it is no part of it
    {"page2_jTable1", "TJTable", "jFormRoot",
     {{"table", "<tr height=\"30\" top=\"0\"><td colspan=\"2\" rowspan=\"1\" width=\"100\">一</td></tr>"}}},
};

class OrderTest : public OpenPageTest {
protected:
    void SetUp() override
    {
        OpenPageTest::SetUp();
        m_form = std::make_unique<platform::TForm>(nullptr);
        for (const Entry& e : kPageEntries) {
            // Owned by FormMain but placed on m_form, so the controls can be found by name and
            // their stacking read from the form's children.
            auto* c = new platform::TPanel(FormMain, m_form.get());
            c->setName(e.name);
        }
        openPage("2", testpage::pageXml(kPageEntries));
    }
    void TearDown() override
    {
        // The form and the controls on it go first, while the fixture that set up FormMain is
        // still intact.
        m_form.reset();
        OpenPageTest::TearDown();
    }
    QStringList order() { return listed(); }

    std::unique_ptr<platform::TForm> m_form;
};

TEST_F(OrderTest, DescendantsArePartsChildrenAndHotSpotsRecursively)
{
    struct Case {
        QString name;
        QStringList expected;
    };
    // The expected lists run level by level: the container's button, image and panel come before
    // the hot spot and the label that hang one step deeper. The hot spot's parent is jFormRoot; it
    // belongs to the image through ParentImageName.
    const QList<Case> cases = {
        {"page2_jContainer1",
         {"page2_jContainer1", "page2_jButton2", "page2_jImages1", "page2_jPanel1", "page2_jHotRectangle1",
          "page2_jLabel1"}},
        {"page2_jImages1", {"page2_jImages1", "page2_jHotRectangle1"}},
        {"page2_jButton1", {"page2_jButton1"}},
    };
    for (const Case& c : cases) {
        FormMain->collectDescendants(c.name);
        EXPECT_EQ(FormMain->workList, c.expected) << c.name.toStdString();
    }
}

TEST_F(OrderTest, SelectionsMoveWithTheirDescendantsBehindEverythingElse)
{
    struct Case {
        QStringList selection;
        QStringList moved;
    };
    // Moved components keep the page's order among themselves, so the hot spot follows its image
    // here, unlike in the level order of collectDescendants.
    const QStringList container{"page2_jContainer1", "page2_jButton2", "page2_jImages1", "page2_jHotRectangle1"};
    const QStringList panel{"page2_jPanel1", "page2_jLabel1"};
    const QList<Case> cases = {
        {{"page2_jContainer1"}, container + panel},
        // a nested selection goes last, whichever order it was selected in
        {{"page2_jContainer1", "page2_jPanel1"}, container + panel},
        {{"page2_jPanel1", "page2_jContainer1"}, container + panel},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Opened anew for each case, because the previous one has already reordered the page.
        openPage("2", testpage::pageXml(kPageEntries));
        FormMain->selectedNames = c.selection;
        FormMain2->changeGenerationOrder();
        QStringList expected;
        // What did not move keeps its relative order and comes first, then the moved names follow.
        // With an empty selection this is the original order.
        for (const Entry& e : kPageEntries)
            if (!c.moved.contains(e.name))
                expected << e.name;
        expected += c.moved;
        EXPECT_EQ(order(), expected) << c.selection.join(',').toStdString();
        EXPECT_EQ(entries(), expected) << c.selection.join(',').toStdString();
    }
}

TEST_F(OrderTest, MovedEntriesAreSavedWholeAndComeToTheFront)
{
    FormMain->selectedNames = QStringList{"page2_jTable1"};
    QWidget* table = FormMain->getComponent("page2_jTable1");
    // Sent to the back first, so that being the last child afterwards can only come from the move.
    table->lower();
    FormMain2->changeGenerationOrder();

    EXPECT_EQ(m_form->children().last(), table);
    EXPECT_EQ(FormMain->tabWritten[0], "true");
    // Written but not saved: the page file is up to date, while the tab still counts as having
    // unsaved changes.
    EXPECT_EQ(FormMain->tabSaved[0], "false");
    // The document was saved and read back: file and document agree.
    EXPECT_EQ(readPage("page2.xml"), m_page.toText().toUtf8());
    // The entry is taken out and put back, so attributes and text of nested elements are checked
    // to have come along.
    platform::XmlNode tr = section("componet").child("page2_jTable1").child("table").child("tr");
    EXPECT_EQ(tr.attribute("height"), "30");
    EXPECT_EQ(tr.attribute("top"), "0");
    const platform::XmlNode td = tr.child("td");
    EXPECT_EQ(td.attribute("colspan"), "2");
    EXPECT_EQ(td.attribute("width"), "100");
    EXPECT_EQ(td.text(), "一");
    // Pins the layout as well: tabs for depth and a carriage return with each line feed.
    EXPECT_TRUE(readPage("page2.xml").contains("\t\t<page2_jTable1>\r\n\t\t\t<name>page2_jTable1</name>\r\n"));
}

TEST_F(OrderTest, OtherFrameworksKeepTheOrder)
{
    for (const char* frame : {"Ext4.1", "Bootstrap", "Mobile_Html5_MUI"}) {
        FormMain->projectFrame = frame;
        FormMain->selectedNames = QStringList{"page2_jButton1"};
        FormMain2->changeGenerationOrder();
        EXPECT_EQ(order().first(), "page2_jButton1") << frame;
        // The tab is marked as written even though nothing moved.
        EXPECT_EQ(FormMain->tabWritten[0], "true") << frame;
    }
}

TEST_F(OrderTest, ASelectedNameWithoutComponentRaisesAfterEarlierMovesWereSaved)
{
    // The real name comes first on purpose: its move is finished and saved before the name without
    // a component raises.
    FormMain->selectedNames = QStringList{"page2_jButton1", "page2_jGhost1"};
    EXPECT_THROW(FormMain2->changeGenerationOrder(), platform::EAccessError);
    EXPECT_EQ(order().last(), "page2_jButton1");
    // Loaded separately from disk, because the order seen in the open document would not prove
    // that the first move reached the file.
    platform::XmlDocument disk;
    disk.loadFromFile(pagePath("page2.xml"));
    EXPECT_EQ(testpage::childTexts(disk.documentElement().child("nameList")).last(), "page2_jButton1");
}

} // namespace
