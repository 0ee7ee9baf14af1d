/*
 * Checks how copyPageXml turns the XML file of page 3 into that of page 7: component names,
 * parents, references, html ids, scripts, comments and table cells. The fixture writes the source
 * page before each test; copy() then runs the copy with the chosen modes and loads the result,
 * which root() and at() read. A test that needs another source therefore overwrites page3.xml
 * before it calls copy(). The last test needs no files and calls the two name mapping functions
 * directly.
 */
#include "mainwindow/main.h"
#include "platform/text.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QDir>

namespace {

// page3.xml: a panel with a button and a tab control in it, a label on the sheet 2 of
// the tab control, a picture with a hot spot, a menu, a list selector, and the page's
// own settings, events and comments.
const char* const kPage3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<page>
<nameList><name>page3_jPanel1</name><name>page3_jButton1</name><name>page3_jTabControl1</name><name>page3_jLabel1</name><name>page3_jImages1</name><name>page3_jHotOval1</name><name>page3_jMenuH1</name><name>page3_jListSelect1</name><name>page3_jTable1</name></nameList>
<componet>
<page3_jPanel1><name>page3_jPanel1</name><type>TJPanel</type><pareant>jFormRoot</pareant><htmlId>index_jPanel1</htmlId></page3_jPanel1>
<page3_jButton1><name>page3_jButton1</name><type>TJButton</type><pareant>page3_jPanel1</pareant><htmlId>index_special</htmlId><action>click|page3_jLabel1</action><link>page3_jLabel1</link><target>page3_jPanel1</target><events><event><eventType>onclick</eventType><eventText>$('#Index_jPanel1').hide();$('#index_jLabel1').show();</eventText></event></events></page3_jButton1>
<page3_jTabControl1><name>page3_jTabControl1</name><type>TJTabControl</type><pareant>page3_jPanel1</pareant><htmlId>custom</htmlId><list><name>Sheet1||||||||page3_jPanel1|||||||go!page3_jButton1</name><name>Sheet2||||||||5-page5_jPanel1|||||||go!5!page5_jButton1</name></list><action>open|5|page5_jPanel1</action></page3_jTabControl1>
<page3_jLabel1><name>page3_jLabel1</name><type>TJLabel</type><pareant>page3_jTabControl1_sheet2</pareant><htmlId>index_jLabel1</htmlId><link>12</link><target>_blank</target></page3_jLabel1>
<page3_jImages1><name>page3_jImages1</name><type>TJImages</type><pareant>jFormRoot</pareant><hots><name>page3_jHotOval1</name></hots><link>goback</link></page3_jImages1>
<page3_jHotOval1><name>page3_jHotOval1</name><type>TJHotOval</type><pareant>jFormRoot</pareant><ParentImageName>page3_jImages1</ParentImageName><link>7|top</link></page3_jHotOval1>
<page3_jMenuH1><name>page3_jMenuH1</name><type>TJMenuH</type><pareant>jFormRoot</pareant><tree><name>page3_jLabel1</name><treeActionId><name>click|page3_jPanel1</name><name>click|4|page4_jButton1</name></treeActionId></tree></page3_jMenuH1>
<page3_jListSelect1><name>page3_jListSelect1</name><type>TJListSelect</type><pareant>jFormRoot</pareant><resultShow>page3_jLabel1</resultShow></page3_jListSelect1>
<page3_jTable1><name>page3_jTable1</name><type>TJTable</type><pareant>jFormRoot</pareant><table><tr height="20" top="0"><td colspan="x2" rowspan="1" align="left">a</td><td colspan="1" rowspan="1">b</td></tr><tr height="oops" top="20" extra="1"><td colspan="1">c</td></tr></table></page3_jTable1>
</componet>
<pageType>默认</pageType><pageWidth>1024</pageWidth><pageHeight>900</pageHeight><backgroundColor>#fff</backgroundColor><backgroundSize>cover</backgroundSize>
<scriptText>index_jPanel1.show(); INDEX_jButton1</scriptText>
<bodyEvents><event><eventType>onload</eventType><eventText>index_jLabel1.hide()</eventText><extra>x</extra></event></bodyEvents>
<comments><comment><commentName>page3_jButton1</commentName><commentText>note</commentText></comment><comment><commentName>page9_jGone1</commentName><commentText>old</commentText></comment></comments>
</page>
)";

class PageCopyXmlTest : public ProgramFolderTest {
protected:
    // The tests write through this native path, while copy() hands the program the same folder as
    // appPath() with backslashes.
    QString pagesDir() { return nativeDir() + "pages/"; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The source and the copy both live in this folder, so it is made before the first write.
        QDir().mkpath(pagesDir());
        testsupport::writeBytes(pagesDir() + "page3.xml", kPage3);
    }
    // An empty string leaves a mode at its default. Otherwise mode "onlyComponent" leaves out the
    // page's settings, scripts and events, referenceMode "clear" empties references to components
    // of other pages, commentMode "clear" drops the comments, and base is the new prefix of html
    // ids and scripts, such as "about".
    void copy(const QString& mode, const QString& referenceMode, const QString& commentMode, const QString& base)
    {
        FormMain->copyPageXml(appPath() + "pages\\page3.xml", appPath() + "pages\\page7.xml", mode, referenceMode,
                              commentMode, base);
        // The result is read back from disk, so the tests see what was saved and not what the copy
        // held in memory.
        m_doc.loadFromFile(appPath() + "pages\\page7.xml");
    }
    platform::XmlNode root() { return m_doc.documentElement(); }
    // "list/1", "events/0/eventText": child elements by name, numbers by position.
    QString at(const QString& entry, const QString& path)
    {
        // The walk starts at the component's own element below componet. For "list/1" it goes to
        // the child named list and then to the child at position 1, the second one, since
        // positions start at 0.
        platform::XmlNode n = root().findChild("componet").findChild(entry);
        for (const QString& step : path.split('/')) {
            bool number = false;
            const int i = step.toInt(&number);
            n = number ? n.childAt(i) : n.findChild(step);
            // A path that leads nowhere gives a text of its own, so a missing element cannot pass
            // for one that is there but empty. The cleared references below depend on that
            // difference.
            if (n.isNull())
                return "<missing>";
        }
        return n.text();
    }
    QStringList childNames(const platform::XmlNode& node)
    {
        QStringList out;
        for (const platform::XmlNode& c : node.children())
            out << c.nodeName();
        return out;
    }
    // The log is written in GBK and has to be decoded before a search.
    QString logText() { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    // Holds the page as last loaded by copy(); a second copy() in the same test replaces it.
    platform::XmlDocument m_doc;
};

TEST_F(PageCopyXmlTest, ComponentsAreRenamedForTheTargetPageAndKeepTheirParents)
{
    copy(QString(), QString(), QString(), QString());
    QStringList names;
    for (const platform::XmlNode& n : root().findChild("nameList").children())
        names << n.text();
    EXPECT_EQ(names, QStringList({"page7_jPanel1", "page7_jButton1", "page7_jTabControl1", "page7_jLabel1",
                                  "page7_jImages1", "page7_jHotOval1", "page7_jMenuH1", "page7_jListSelect1",
                                  "page7_jTable1"}));
    // Each component's element is named after the component, so the elements below componet must
    // match the name list in both spelling and order.
    EXPECT_EQ(childNames(root().findChild("componet")), names);
    // jFormRoot is the page's form and no component in the name list, so it stays as it is.
    EXPECT_EQ(at("page7_jPanel1", "pareant"), "jFormRoot");
    EXPECT_EQ(at("page7_jButton1", "pareant"), "page7_jPanel1");
    EXPECT_EQ(at("page7_jLabel1", "pareant"), "page7_jTabControl1_sheet2"); // a part follows its container
    EXPECT_EQ(at("page7_jMenuH1", "tree/name"), "page3_jLabel1");           // a nested name is item text

    // The page's own elements; those the blank page lacks follow the comments.
    EXPECT_EQ(root().findChild("pageWidth").text(), "1024");
    // The list is cut at comments to check its tail. backgroundPosition shows up although
    // page3.xml has no such element, and comes between the two that it does have.
    EXPECT_EQ(childNames(root()).mid(childNames(root()).indexOf("comments")),
              QStringList({"comments", "backgroundColor", "backgroundPosition", "backgroundSize"}));
    EXPECT_EQ(root().findChild("backgroundSize").text(), "cover");
    const platform::XmlNode event = root().findChild("bodyEvents").childAt(0);
    // The source event also has an element called extra. An event is copied by its known parts, so
    // that one does not arrive.
    EXPECT_EQ(childNames(event), QStringList({"eventType", "eventText"}));
    // Without a page base, ids and scripts stay as copied.
    EXPECT_EQ(event.findChild("eventText").text(), "index_jLabel1.hide()");
    EXPECT_EQ(at("page7_jButton1", "htmlId"), "index_special");
    // A comment finds its component by name and has to follow the renaming from page3_jButton1 to
    // page7_jButton1.
    EXPECT_EQ(root().findChild("comments").childAt(0).findChild("commentName").text(), "page7_jButton1");
    EXPECT_EQ(root().findChild("comments").childAt(1).findChild("commentName").text(), ""); // no such component
}

TEST_F(PageCopyXmlTest, ReferencesFollowTheCopiesAndOnlyTheClearModeDropsOtherPages)
{
    // Both modes run on the same source and write the same target, so the second pass also shows
    // that an existing page7.xml is replaced.
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "clear" : "keep");
        copy(QString(), clear ? "clear" : QString(), QString(), QString());
        struct Case {
            const char* entry;
            const char* path;
            QString kept, cleared;
        };
        // References to components of the copied page are renamed in both modes, while those to
        // pages 4 and 5 survive in the keep mode alone. An action such as "open|5|page5_jPanel1"
        // is emptied as a whole. In a tab sheet only the two reference fields go: "Sheet2" keeps
        // its 8 + 7 = 15 separators, so the other fields hold their positions. Links without a
        // component name, such as 12, goback and 7|top, stay in both modes.
        const Case cases[] = {
            {"page7_jButton1", "action", "click|page7_jLabel1", "click|page7_jLabel1"},
            {"page7_jButton1", "link", "page7_jLabel1", "page7_jLabel1"},
            {"page7_jButton1", "target", "page7_jPanel1", "page7_jPanel1"},
            {"page7_jTabControl1", "action", "open|5|page5_jPanel1", ""},
            {"page7_jTabControl1", "list/0", "Sheet1||||||||page7_jPanel1|||||||go!page7_jButton1",
             "Sheet1||||||||page7_jPanel1|||||||go!page7_jButton1"},
            {"page7_jTabControl1", "list/1", "Sheet2||||||||5-page5_jPanel1|||||||go!5!page5_jButton1",
             "Sheet2" + QString(15, QLatin1Char('|'))},
            {"page7_jLabel1", "link", "12", "12"},
            {"page7_jLabel1", "target", "_blank", "_blank"},
            {"page7_jImages1", "link", "goback", "goback"},
            {"page7_jImages1", "hots/name", "page7_jHotOval1", "page7_jHotOval1"},
            {"page7_jHotOval1", "ParentImageName", "page7_jImages1", "page7_jImages1"},
            {"page7_jHotOval1", "link", "7|top", "7|top"},
            {"page7_jMenuH1", "tree/treeActionId/0", "click|page7_jPanel1", "click|page7_jPanel1"},
            {"page7_jMenuH1", "tree/treeActionId/1", "click|4|page4_jButton1", ""},
            {"page7_jListSelect1", "resultShow", "page7_jLabel1", "page7_jLabel1"},
            // the elements the rewrite reads are left behind, empty
            {"page7_jPanel1", "action", "", ""},
            {"page7_jPanel1", "link", "", ""},
        };
        // The entry and path are printed with a failure, since one loop covers the whole table.
        for (const Case& c : cases)
            EXPECT_EQ(at(c.entry, c.path), clear ? c.cleared : c.kept) << c.entry << " " << c.path;
    }
}

TEST_F(PageCopyXmlTest, WithAPageBaseIdsAndScriptsAreRebased)
{
    // The old prefix is not passed in. It comes from the html ids of the source, where
    // index_jPanel1 gives "index".
    copy(QString(), QString(), QString(), "about");
    EXPECT_EQ(at("page7_jPanel1", "htmlId"), "about_jPanel1");      // followed its name
    EXPECT_EQ(at("page7_jButton1", "htmlId"), "about_special");     // chosen by the user, still unique
    EXPECT_EQ(at("page7_jTabControl1", "htmlId"), "about_jTabControl1"); // no "_": its own id counts as taken
    // The prefix is matched without regard to case, so #Index_jPanel1 is rebased like
    // #index_jLabel1.
    EXPECT_EQ(at("page7_jButton1", "events/0/eventText"), "$('#about_jPanel1').hide();$('#about_jLabel1').show();");
    // INDEX_jButton1 is no id on this page, as the button's is index_special. It is rebased all
    // the same, because the prefix is replaced in the text without looking up the id.
    EXPECT_EQ(root().findChild("scriptText").text(), "about_jPanel1.show(); about_jButton1");
    EXPECT_EQ(root().findChild("bodyEvents").childAt(0).findChild("eventText").text(), "about_jLabel1.hide()");
}

TEST_F(PageCopyXmlTest, OnlyComponentsModeAndClearedComments)
{
    copy("onlyComponent", QString(), "clear", QString());
    // The comments element stays even when the comments are cleared; the next check finds it with
    // no children.
    EXPECT_EQ(childNames(root()), QStringList({"nameList", "componet", "comments"}));
    EXPECT_EQ(root().findChild("comments").childCount(), 0);
    EXPECT_EQ(root().findChild("componet").childCount(), 9);
}

// A non-number in a row or cell attribute used to end the copy of that level: the
// cells after it and every later row were lost.
TEST_F(PageCopyXmlTest, ANonIntegerTableAttributeIsCopiedAsTextAndCutsNothingShort)
{
    copy(QString(), QString(), QString(), QString());
    const platform::XmlNode table = root().findChild("componet").findChild("page7_jTable1").findChild("table");
    ASSERT_EQ(table.childCount(), 2);
    const platform::XmlNode first = table.childAt(0);
    // The bad colspan is the first attribute of the first cell. The align after it, the second
    // cell and the second row each show that the copy went on at their level.
    ASSERT_EQ(first.childCount(), 2);
    EXPECT_EQ(first.childAt(0).attribute("colspan"), "x2");
    EXPECT_EQ(first.childAt(0).attribute("align"), "left");
    EXPECT_EQ(first.childAt(0).text(), "a");
    EXPECT_EQ(first.childAt(1).text(), "b");
    // The row's height is no number either and is kept as text, and the cell below it still
    // arrives.
    EXPECT_EQ(table.childAt(1).attribute("height"), "oops");
    EXPECT_EQ(table.childAt(1).childAt(0).text(), "c");
    EXPECT_FALSE(logText().contains("error: 124"));
}

TEST_F(PageCopyXmlTest, ASourceWithoutComponentsEmptiesEveryCommentName)
{
    // With an empty name list there is nothing to map page3_jButton1 to, so its comment loses the
    // name but is not removed.
    testsupport::writeBytes(pagesDir() + "page3.xml",
                            "<page><nameList/><componet/><scriptText>index_a</scriptText><comments><comment>"
                            "<commentName>page3_jButton1</commentName><commentText>t</commentText></comment></comments></page>");
    copy(QString(), QString(), QString(), "about");
    EXPECT_EQ(root().findChild("comments").childAt(0).findChild("commentName").text(), "");
    EXPECT_EQ(root().findChild("scriptText").text(), "index_a"); // no old prefix: nothing to rebase
}

TEST_F(PageCopyXmlTest, AnUnreadableSourceLeavesTheBlankPageAndIsLogged)
{
    // nameList is closed by the wrong tag, so the source cannot be parsed.
    testsupport::writeBytes(pagesDir() + "page3.xml", "<page><nameList></page>");
    copy(QString(), QString(), QString(), QString());
    EXPECT_EQ(root().findChild("componet").childCount(), 0);
    // A default such as pageAlign 0 shows that the target is a full blank page and not an empty
    // file. The caller gets no exception; the failure is seen in the log.
    EXPECT_EQ(root().findChild("pageAlign").text(), "0");
    EXPECT_TRUE(logText().contains("error: 114"));
}

TEST(CopyNameMaps, ParentAndReferenceMapping)
{
    // page3_jPanel1 stands twice with different targets, jPanel1 and jPanel9, to fix which pair is
    // used. The two lists belong together by position.
    const QStringList oldNames{"page3_jPanel1", "page3_jTabControl1", "page3_jPanel1"};
    const QStringList newNames{"page7_jPanel1", "page7_jTabControl1", "page7_jPanel9"};
    struct Case {
        const char* text;
        const char* parent;
    };
    // A part such as _sheet2 is cut off, the container is mapped, and the part is put back behind
    // the new name. A name that is not in the list gives an empty parent, with or without such a
    // part.
    for (const Case& c : {Case{"page3_jPanel1", "page7_jPanel1"}, // the first pair wins
                          Case{"jFormRoot", "jFormRoot"},
                          Case{"page3_jTabControl1_sheet2", "page7_jTabControl1_sheet2"},
                          Case{"page3_jButton1", ""},
                          Case{"page3_jButton1_panel", ""},
                          Case{"", ""}})
        EXPECT_EQ(TFormMain::mapParentName(c.text, oldNames, newNames), c.parent) << c.text;
    // The separator is passed in because actions use "|" and tab sheets use "!". Parts that are no
    // component names, here click and x, pass through unchanged.
    EXPECT_EQ(TFormMain::mapReference("click|page3_jPanel1|x", '|', oldNames, newNames), "click|page7_jPanel1");
    // page3_jButton1 is not among the old names, so the whole reference becomes empty; the "go" is
    // not left standing alone.
    EXPECT_EQ(TFormMain::mapReference("go!page3_jButton1", '!', oldNames, newNames), "");
}

} // namespace
