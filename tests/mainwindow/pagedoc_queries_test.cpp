/*
 * Checks the questions FormMain answers about pages: component lookups in the open document, in
 * other page files and in the project file, then name and list helpers, hit tests, parent lookup
 * and reloading the page form. PageQueryTest lends FormMain a document parsed from kPageText and
 * PageReloadTest adds one open tab on top of it. FormMain's state outlives a test, so what a
 * fixture sets is put back in TearDown. Failures are mostly checked in two halves: a neutral
 * return value and an error number in the log.
 */
#include "mainwindow/main.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QDir>
#include <QPointer>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// A page with a duplicate name and an entry without htmlId.
const char* const kPageText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n"
    "\t<nameList>\r\n\t\t<name>page1_jButton1</name>\r\n\t\t<name>page1_jLabel1</name>\r\n\t</nameList>\r\n"
    "\t<componet>\r\n"
    "\t\t<page1_jButton1>\r\n\t\t\t<name>page1_jButton1</name>\r\n\t\t\t<type>TJButton</type>\r\n"
    "\t\t\t<htmlId>index_jButton1</htmlId>\r\n\t\t</page1_jButton1>\r\n"
    "\t\t<page1_jLabel1>\r\n\t\t\t<name>page1_jLabel1</name>\r\n\t\t\t<type>TJLabel</type>\r\n\t\t</page1_jLabel1>\r\n"
    "\t\t<page1_jButton1b>\r\n\t\t\t<name>page1_jButton1</name>\r\n\t\t\t<type>TJTag</type>\r\n"
    "\t\t\t<htmlId>second</htmlId>\r\n\t\t</page1_jButton1b>\r\n"
    "\t</componet>\r\n\t<backgroundColor>#FF0000</backgroundColor>\r\n</page>\r\n";

// Points FormMain at a small parsed page and an own project folder. Tests may swap XMLDocumentPage
// for a local document, since TearDown sets it to null whatever it holds by then.
class PageQueryTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_doc.loadFromText(QString::fromUtf8(kPageText));
        FormMain->XMLDocumentPage = &m_doc;
        FormMain->selectedNames.clear();
        FormMain->projectDir = platform::fs::designer(nativeDir() + "project/");
        // The tests write page files straight into this folder, so it is made up front.
        QDir().mkpath(nativeDir() + "project/pages");
    }
    void TearDown() override
    {
        FormMain->XMLDocumentPage = nullptr;
        FormMain->selectedNames.clear();
        FormMain->XMLDocument.clear();
        ProgramFolderTest::TearDown();
    }
    QString logText() { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    XmlDocument m_doc;
};

TEST_F(PageQueryTest, LookupsAnswerFromTheFirstMatchingEntry)
{
    EXPECT_EQ(FormMain->getHtmlId("page1_jButton1"), "index_jButton1");
    // The answer is the text of the entry's name element, not its tag, which is page1_jButton1b
    // here.
    EXPECT_EQ(FormMain->getNameByHtmlId("second"), "page1_jButton1");
    EXPECT_EQ(FormMain->getComponentValue("page1_jButton1", "type"), "TJButton");
    // Indexes count the entries of componet from 0 in stored order; of the two entries named
    // page1_jButton1, the first decides.
    EXPECT_EQ(FormMain->componentIndex("page1_jButton1"), 0);
    EXPECT_EQ(FormMain->componentIndex("page1_jLabel1"), 1);
    EXPECT_EQ(FormMain->componentIndex("page1_jbutton1"), -1); // case-sensitive
    EXPECT_EQ(FormMain->getHtmlId("nobody"), QString());
    EXPECT_EQ(FormMain->getComponentValue("nobody", "type"), QString());
}

TEST_F(PageQueryTest, ReadingAMissingElementAddsItEmpty)
{
    EXPECT_EQ(FormMain->getHtmlId("page1_jLabel1"), QString());
    // Entry 1 is the label, stored without an htmlId; the read above appended one as its last
    // child.
    const XmlNode label = m_doc.documentElement().child("componet").childAt(1);
    EXPECT_EQ(label.childAt(label.childCount() - 1).nodeName(), "htmlId");
    EXPECT_TRUE(m_doc.toText().contains("<type>TJLabel</type>\r\n\t\t\t<htmlId></htmlId>\r\n\t\t</page1_jLabel1>"));
}

// An empty id matched the first entry without one, and the lookup added an empty
// htmlId to it: a read edited the page.
TEST_F(PageQueryTest, AnEmptyHtmlIdFindsNothingAndLeavesThePageAsItWas)
{
    const QString before = m_doc.toText();
    EXPECT_EQ(FormMain->getNameByHtmlId(QString()), QString());
    // The search passes the label before it reaches "second" in the third entry. The unchanged
    // text below shows that passing an entry without htmlId doesn't add one, unlike getHtmlId on
    // that entry.
    EXPECT_EQ(FormMain->getNameByHtmlId("second"), "page1_jButton1");
    EXPECT_EQ(m_doc.toText(), before);
    testsupport::writeBytes(nativeDir() + "project/pages/page4.xml", kPageText);
    EXPECT_EQ(FormMain->getPageNameByHtmlId(4, QString()), QString());
}

TEST_F(PageQueryTest, SelectedComponentIndexNeedsExactlyOneSelection)
{
    // One selected name gives its index, here 1 for the label. None, several, or one that isn't on
    // the page give -1.
    const std::pair<QStringList, int> cases[] = {
        {{}, -1}, {{"page1_jLabel1"}, 1}, {{"gone"}, -1}, {{"page1_jLabel1", "page1_jButton1"}, -1},
    };
    for (const auto& [selection, index] : cases) {
        FormMain->selectedNames = selection;
        EXPECT_EQ(FormMain->selectedComponentIndex(), index) << selection.join(',').toStdString();
    }
}

TEST_F(PageQueryTest, MalformedOrMissingPageIsLoggedAndNeutral)
{
    // Without these handlers a missing root or page would crash the caller.
    FormMain->XMLDocumentPage = nullptr;
    EXPECT_EQ(FormMain->getHtmlId("page1_jButton1"), QString());
    EXPECT_EQ(FormMain->componentIndex("page1_jButton1"), -1);
    EXPECT_EQ(FormMain->selectedComponentIndex(), -1);
    EXPECT_TRUE(logText().contains("error: 219\r\nEAccessError")) << logText().toStdString();

    // A document without a root is a different case from no document at all: it is logged as
    // EXmlError, the null pointer above as EAccessError.
    XmlDocument empty;
    FormMain->XMLDocumentPage = &empty;
    EXPECT_EQ(FormMain->getNameByHtmlId("x"), QString());
    EXPECT_TRUE(logText().contains("error: 220\r\nEXmlError"));

    // A componet holding text instead of entries has no components.
    XmlDocument odd;
    // The text is itself a child of componet, so a lookup that took each child for an entry would
    // trip over it.
    odd.loadFromText("<page><componet>text</componet></page>");
    FormMain->XMLDocumentPage = &odd;
    EXPECT_EQ(FormMain->componentIndex("text"), -1);
    EXPECT_EQ(FormMain->getHtmlId("text"), QString());
}

TEST_F(PageQueryTest, OtherPagesAreReadFromTheirFiles)
{
    testsupport::writeBytes(nativeDir() + "project/pages/page4.xml", kPageText);
    EXPECT_EQ(FormMain->getPageHtmlId(4, "page1_jButton1"), "index_jButton1");
    EXPECT_EQ(FormMain->getPageNameByHtmlId(4, "second"), "page1_jButton1");
    // The same file is rewritten between two calls; a cached copy would still find "second".
    testsupport::writeBytes(nativeDir() + "project/pages/page4.xml", QByteArray(kPageText).replace("second", "third"));
    EXPECT_EQ(FormMain->getPageNameByHtmlId(4, "second"), QString()); // read afresh each call
    // There is no page9.xml, so the load fails, is logged, and the caller gets an empty string.
    EXPECT_EQ(FormMain->getPageHtmlId(9, "page1_jButton1"), QString());
    EXPECT_TRUE(logText().contains("error: 219\r\nEXmlError"));
}

TEST_F(PageQueryTest, PageHtmlNameFromTheProjectFile)
{
    // Id 3 is stored twice and the later entry wins, the reverse of the component lookups. The
    // file name is cut at its first dot, so a.b.html gives "a".
    FormMain->XMLDocument.loadFromText(
        "<project><treeView>"
        "<tree><id>1</id><htmlfile>index.html</htmlfile></tree>"
        "<tree><id>2</id><htmlfile>a.b.html</htmlfile></tree>"
        "<tree><id>3</id><htmlfile>first.html</htmlfile></tree>"
        "<tree><id>3</id><htmlfile>last.html</htmlfile></tree>"
        "</treeView></project>");
    // Ids compare as numbers: "01" is page 1 (as text it found nothing).
    const std::pair<const char*, const char*> cases[] = {{"1", "index"}, {"2", "a"},  {"3", "last"},
                                                         {"7", ""},      {"01", "index"}, {"003", "last"}};
    for (const auto& [id, html] : cases)
        EXPECT_EQ(FormMain->getPageHtmlName(id), html) << id;
    FormMain->XMLDocument.clear();
    EXPECT_ANY_THROW(FormMain->getPageHtmlName("1")); // no handler: the caller's logs it
}

TEST_F(PageQueryTest, ParentAndBaseNames)
{
    // The form's own name, with or without a number, becomes jFormRoot, the name getParentControl
    // resolves to the current form. Other names pass through, including "jFor", which is one
    // letter short.
    const std::pair<const char*, const char*> parents[] = {
        {"jForm12", "jFormRoot"}, {"jForm", "jFormRoot"}, {"jFor", "jFor"}, {"page1_jPanel1", "page1_jPanel1"}, {"", ""}};
    for (const auto& [in, out] : parents)
        EXPECT_EQ(FormMain->toParentName(in), out) << in;

    // Keeps the first two parts between underscores, so page3_jPanel2_panel1_x gives
    // page3_jPanel2. A name without an underscore still gains one, "plain_", while an empty name
    // stays empty.
    const std::pair<const char*, const char*> bases[] = {
        {"page1_jButton3", "page1_jButton3"},
        {"page1_jTabControl1_sheet2", "page1_jTabControl1"},
        {"page3_jPanel2_panel1_x", "page3_jPanel2"},
        {"plain", "plain_"},
        {"", ""},
    };
    for (const auto& [in, out] : bases)
        EXPECT_EQ(TFormMain::baseComponentName(in), out) << in;
}

TEST(PageNames, ListTests)
{
    struct Case {
        const char* word;
        const char* list;
        char sep;
        bool inList;
    };
    // Blanks around list entries are ignored and ASCII case is folded. An empty list counts as one
    // empty entry, which is why the empty word is found in it.
    const Case cases[] = {
        {"Panel", "a;panel;b", ';', true}, {"PANEL", " a ; panel ", ';', true}, {"x", "a;b", ';', false},
        {"É", "é", ';', false}, // letter case is compared for ASCII only
        {"", "", ';', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormMain::isInList(c.word, c.list, QLatin1Char(c.sep)), c.inList) << c.word << " in " << c.list;
    // The comma variant also trims its entries but compares case exactly, so the two helpers can't
    // be swapped for each other.
    EXPECT_FALSE(TFormMain::isInCommaList("Panel", "a,panel,b"));
    EXPECT_TRUE(TFormMain::isInCommaList("panel", "a, panel ,b"));

    XmlDocument doc;
    doc.loadFromText("<r><a/><b/></r>");
    EXPECT_TRUE(TFormMain::hasChildNode(doc.documentElement(), "b"));
    EXPECT_FALSE(TFormMain::hasChildNode(doc.documentElement(), "B"));
    EXPECT_EQ(doc.documentElement().childCount(), 2); // the test never adds
}

TEST_F(PageQueryTest, RectanglesOverlapWhenTheyTouch)
{
    QWidget control;
    // The control spans 10 to 30 on both axes, with the far edge taken as position plus size. A
    // rectangle starting at 30 therefore touches and one starting at 31 misses.
    control.setGeometry(10, 10, 20, 20);
    struct Case {
        int x1, y1, x2, y2;
        bool hit;
    };
    // Corners may come in either order, as when a selection is dragged up and to the left: 40,40
    // to 30,30 hits just like 30,30 to 40,40. One axis apart is enough to miss: 0,0 to 9,50 covers
    // the control's height but ends before x 10.
    const Case cases[] = {
        {30, 30, 40, 40, true}, {31, 31, 40, 40, false}, {40, 40, 30, 30, true}, {40, 40, 31, 31, false},
        {0, 0, 10, 10, true},   {0, 0, 9, 50, false},    {15, 15, 16, 16, true}, {0, 0, 100, 100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormMain->intersectsRect(&control, c.x1, c.y1, c.x2, c.y2), c.hit) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_FALSE(FormMain->intersectsRect(nullptr, 0, 0, 1, 1));
    EXPECT_TRUE(logText().contains("error: 49"));
}

TEST_F(PageQueryTest, ParentControlsForTheLoader)
{
    platform::TForm form(nullptr);
    // The form is called jForm3 yet is found as jFormRoot, so that answer comes from
    // currentPageForm and not from a search by name.
    form.setObjectName("jForm3");
    FormMain->currentPageForm = &form;
    QPointer<platform::TPanel> panel = new platform::TPanel(FormMain);
    panel->setName("page1_jPanel1");
    QPointer<platform::TPanel> framed = new platform::TPanel(FormMain);
    // A control inside a frame carries the frame form's name, an underscore and its own name.
    // getSubPanel is given the last part and has to find the panel by the joined name.
    framed->setName("holder_frameForm_page1_jPanel1");
    QWidget frameForm;
    frameForm.setObjectName("holder_frameForm");

    EXPECT_EQ(FormMain->getParentControl("jFormRoot"), &form);
    EXPECT_EQ(FormMain->getParentControl("page1_jPanel1"), panel.data());
    EXPECT_EQ(FormMain->getParentControl("page1_jpanel1"), nullptr);
    EXPECT_EQ(FormMain->getSubPanel(&frameForm, "jFormRoot"), &frameForm);
    EXPECT_EQ(FormMain->getSubPanel(&frameForm, "page1_jPanel1"), framed.data());
    // Without a frame form there is nothing to search under; the result is null and error 54 is
    // logged.
    EXPECT_EQ(FormMain->getSubPanel(nullptr, "page1_jPanel1"), nullptr);
    EXPECT_TRUE(logText().contains("error: 54"));
    // The form lives on this test's stack, so FormMain must let go of it before the function ends.
    FormMain->currentPageForm = nullptr;
    delete panel;
    delete framed;
}

// Adds one open tab, page 1 with its file on disk, so that the reload functions have something to
// rebuild. The form they create belongs to the test and is deleted in TearDown.
class PageReloadTest : public PageQueryTest {
protected:
    void SetUp() override
    {
        PageQueryTest::SetUp();
        // A page the repair keeps: every entry has its position.
        testsupport::writeBytes(nativeDir() + "project/pages/page1.xml",
                                QByteArray(kPageText).replace("<type>", "<left>0</left><type>"));
        // The three lists run in parallel and currentTab indexes them, so they have to be filled
        // and cleared together.
        FormMain->tabPageIds = {"1"};
        FormMain->tabPageFiles = {"page1.xml"};
        FormMain->tabFormNames = {"jForm1"};
        FormMain->currentTab = 0;
        // Emptied so that whatever the tests find in the document afterwards must have come from
        // page1.xml.
        m_doc.clear();
    }
    void TearDown() override
    {
        // Deleted while FormMain still points to it, then cleared. In tests that built no form the
        // pointer is null, and the delete does nothing.
        delete FormMain->currentPageForm;
        FormMain->currentPageForm = nullptr;
        FormMain->tabPageIds.clear();
        FormMain->tabPageFiles.clear();
        FormMain->tabFormNames.clear();
        // -1 stands for no current tab, in step with the emptied lists.
        FormMain->currentTab = -1;
        PageQueryTest::TearDown();
    }
};

TEST_F(PageReloadTest, ReloadBuildsANewPageFormFromTheFile)
{
    FormMain->reloadPageForm();
    platform::TForm* form = FormMain->currentPageForm;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "jForm1");
    EXPECT_EQ(FormMain->getComponent("jForm1"), form);
    EXPECT_EQ(form->Width(), FormMain->canvasSize);
    EXPECT_EQ(form->Color(), 0x0000FFu); // #FF0000, red in the lowest byte
    EXPECT_EQ(FormMain->getHtmlId("page1_jButton1"), "index_jButton1");

    // QPointer turns null when its object is destroyed, so it can tell a deleted form from one
    // merely replaced in currentPageForm.
    QPointer<platform::TForm> first = form;
    FormMain->reloadPageForm();
    EXPECT_TRUE(first.isNull()); // the old form is gone, the name is free again
    EXPECT_EQ(FormMain->currentPageForm->Name(), "jForm1");

    // The lookup below can succeed only if reloadPageComponents filled the emptied document from
    // the file again.
    m_doc.clear();
    FormMain->reloadPageComponents();
    EXPECT_EQ(FormMain->componentIndex("page1_jLabel1"), 1);
}

TEST_F(PageReloadTest, NoTabMeansNothingAndBadTabFilesAreRefused)
{
    FormMain->tabPageIds.clear();
    FormMain->reloadPageForm();
    EXPECT_EQ(FormMain->currentPageForm, nullptr);

    // The file name comes from the project file: it may not leave the pages folder.
    testsupport::writeBytes(nativeDir() + "project/outside.xml", kPageText);
    FormMain->tabPageIds = {"1"};
    // Seen from pages, this path leads to the outside.xml just written. The file exists and is a
    // valid page, so the empty document and EPathError come from the refusal and not from a failed
    // read.
    FormMain->tabPageFiles = {"..\\outside.xml"};
    FormMain->reloadPageComponents();
    EXPECT_TRUE(m_doc.isEmpty());
    EXPECT_TRUE(logText().contains("error: 52\r\nEPathError")) << logText().toStdString();

    // The lists hold one tab, so index 3 is out of range. The reload logs an EListError instead of
    // letting it reach the caller.
    FormMain->currentTab = 3; // out of step with the lists
    FormMain->reloadPageForm();
    EXPECT_TRUE(logText().contains("error: 51\r\nEListError"));
}

} // namespace
