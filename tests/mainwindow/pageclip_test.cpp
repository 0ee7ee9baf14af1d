/*
 * Drives the page clipboard of the main window on a six-page project. The usual path is to select
 * a page by id, copy or cut it, select a target and call one of the paste commands; the results
 * are then read from the tree, the entries of main.xml, the page files and the journal. The
 * clipboard is state of the window that outlives a paste, so a second paste works from the same
 * source. A copy makes a new page with a new id, while a cut page moves under its old id.
 */
#include "mainwindow/projects_fixture.h"

namespace {

// The "tree" project: A(1), B(2) with B1(3) (and its B1a(5)) and B2(4), C(6).
class PageClipTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        openFixture(QStringLiteral("tree"));
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a project that did not open.
        ASSERT_TRUE(w->projectOpen);
        w->TreeView->expandAll();
    }
    // A page with two components and page-level parts, written as page `id`'s file.
    void giveComponents(int id)
    {
        const QString base = QStringLiteral("page%1").arg(id);
        // One arg() call fills every %1, so for id 6 the names become page6_jPanel1 and
        // page6_jButton1. The button's htmlId is page6_ok and not its name, which lets a test tell
        // the renaming of html ids from the renaming of components.
        testsupport::writeBytes(native(QStringLiteral("pages/%1.xml").arg(base)), QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n"
            "\t<nameList>\r\n\t\t<name>%1_jPanel1</name>\r\n\t\t<name>%1_jButton1</name>\r\n\t</nameList>\r\n"
            "\t<componet>\r\n"
            "\t\t<%1_jPanel1><name>%1_jPanel1</name><type>TJPanel</type><pareant>jFormRoot</pareant><htmlId>%1_jPanel1</htmlId></%1_jPanel1>\r\n"
            "\t\t<%1_jButton1><name>%1_jButton1</name><type>TJButton</type><pareant>%1_jPanel1</pareant><htmlId>%1_ok</htmlId>"
            "<events><event><eventType>onclick</eventType><eventText>$('#%1_jPanel1').hide()</eventText></event></events></%1_jButton1>\r\n"
            "\t</componet>\r\n"
            "\t<pageType>默认</pageType>\r\n\t<pageWidth>640</pageWidth>\r\n\t<pageHeight>480</pageHeight>\r\n"
            "\t<scriptText>var x = $('#%1_ok');</scriptText>\r\n"
            "\t<comments>\r\n\t\t<comment><commentName>%1_jButton1</commentName><commentText>看这里</commentText></comment>\r\n\t</comments>\r\n"
            "</page>\r\n").arg(base).toUtf8());
    }
    platform::XmlNode entryWithName(platform::XmlDocument& doc, const QString& name) const
    {
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        for (const platform::XmlNode& e : doc.documentElement().findChild(QStringLiteral("treeView")).children())
            if (docread::childText(e, QStringLiteral("name")) == name)
                return e;
        return {};
    }
};

TEST_F(PageClipTest, CopyPastedTwiceMakesTwoPagesWithTheirOwnComponents)
{
    giveComponents(6);
    select(6);
    w->copyPage();
    select(1);
    w->pastePage();
    w->pastePage(); // the clipboard stays filled
    // Page 1 is selected, yet the copies land after C, at the end of its siblings. The ids go on
    // from the project's counter, which stands at 6, and the second default name counts up to 2.
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  B1(3)", "    B1a(5)", "  B2(4)", "C(6)", "新页面1(7)", "新页面2(8)"}));
    EXPECT_EQ(entries().mid(6), (QStringList{"7 新页面1 0 page7.xml page7.htm", "8 新页面2 0 page8.xml page8.htm"}));
    EXPECT_EQ(journal("new"), (QStringList{"7", "8"}));

    platform::XmlDocument doc;
    const platform::XmlNode entry = entryOf(doc, 8);
    EXPECT_EQ(docread::childText(entry, QStringLiteral("object")), QStringLiteral("no"));
    EXPECT_EQ(docread::childText(entry, QStringLiteral("objectNote")), QStringLiteral("no"));
    EXPECT_EQ(docread::childText(entry, QStringLiteral("updateNote")), QString());
    EXPECT_EQ(docread::childText(entry, QStringLiteral("user")), QStringLiteral("alice"));

    // Both copies are checked, because the second has to be made from page 6 with the prefix page8
    // and must not carry page7 names.
    for (int id : {7, 8}) {
        SCOPED_TRACE(id);
        const QString base = QStringLiteral("page%1").arg(id);
        platform::XmlDocument page;
        page.loadFromFile(dir + QStringLiteral("pages\\%1.xml").arg(base));
        const platform::XmlNode root = page.documentElement();
        QStringList names;
        for (const platform::XmlNode& n : root.findChild(QStringLiteral("nameList")).children())
            names << n.text();
        EXPECT_EQ(names, (QStringList{base + "_jPanel1", base + "_jButton1"}));
        const platform::XmlNode button = root.findChild(QStringLiteral("componet")).findChild(base + "_jButton1");
        // The parent reference has to be renamed with the panel; left as page6_jPanel1 it would
        // name a component that the new page does not have.
        EXPECT_EQ(docread::childText(button, QStringLiteral("pareant")), base + "_jPanel1");
        EXPECT_EQ(docread::childText(button, QStringLiteral("htmlId")), base + "_ok");
        EXPECT_EQ(docread::childText(root, QStringLiteral("pageWidth")), QStringLiteral("640"));
        // The script selects by html id, so its text changes together with the button's htmlId:
        // #page6_ok becomes #page7_ok in the first copy.
        EXPECT_EQ(docread::childText(root, QStringLiteral("scriptText")), QStringLiteral("var x = $('#%1_ok');").arg(base));
        const platform::XmlNode comment = root.findChild(QStringLiteral("comments")).childAt(0);
        EXPECT_EQ(docread::childText(comment, QStringLiteral("commentName")), base + "_jButton1");
    }
    // Only the page is copied: no sub-pages, no note, the source untouched.
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("pages/page7.htm"))));
    EXPECT_TRUE(testsupport::readBytes(native(QStringLiteral("pages/page6.xml"))).contains("page6_jButton1"));
}

TEST_F(PageClipTest, CutPageMovesWithItsSubPagesAndIsNotDuplicated)
{
    select(3);
    w->cutPage();
    select(6);
    w->pastePageAsChild();
    // Pasted as a child, B1 becomes the child of C and brings B1a along, while B keeps B2.
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  B2(4)", "C(6)", "  B1(3)", "    B1a(5)"}));
    select(1);
    w->pastePageAsChild(); // pasting again moves the same page once more
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "  B1(3)", "    B1a(5)", "B(2)", "  B2(4)", "C(6)"}));
    EXPECT_EQ(entries().size(), 6);
    // Building the tree again must give the same order, so the move may not live in the tree items
    // alone.
    w->initTree();
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "  B1(3)", "    B1a(5)", "B(2)", "  B2(4)", "C(6)"}));
    // The moved pages keep their ids, so the file names stay as they were and the journal gets no
    // "new" line.
    EXPECT_EQ(pageFiles(), (QStringList{"page1.xml", "page2.xml", "page3.xml", "page4.xml", "page5.xml", "page6.xml"}));
    EXPECT_EQ(journal("new"), QStringList());
}

TEST_F(PageClipTest, PasteToHereGoesBeforeTheSelectedPage)
{
    select(6);
    w->cutPage();
    select(3); // the first child of B
    w->pastePageToHere();
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  C(6)", "  B1(3)", "    B1a(5)", "  B2(4)"}));
    QStringList order;
    // The id is the first of the fields separated by spaces, as in "7 新页面1 0 page7.xml page7.htm".
    for (const QString& e : entries())
        order << e.section(QLatin1Char(' '), 0, 0);
    // Entry 6 now stands directly before entry 3, the selected page. Entry 5 stands before its
    // parent 3 and is still shown below it, so the order of entries counts among siblings and not
    // between parent and child.
    EXPECT_EQ(order, (QStringList{"1", "2", "5", "6", "3", "4"}));
    platform::XmlDocument doc;
    EXPECT_EQ(docread::childText(entryOf(doc, 6), QStringLiteral("pareantId")), QStringLiteral("2"));

    // A copy pasted "here" goes before the selected page too, under its parent.
    select(1);
    w->copyPage();
    select(4);
    w->pastePageToHere();
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  C(6)", "  B1(3)", "    B1a(5)", "  新页面1(7)", "  B2(4)"}));
}

// Without the refusal the page got itself or a sub-page as parent and vanished from
// the tree with all its sub-pages.
TEST_F(PageClipTest, ACutPageIsNotPastedIntoItsOwnBranch)
{
    const QByteArray before = testsupport::readBytes(native(QStringLiteral("main.xml")));
    select(2);
    w->cutPage();
    // The targets are the cut page itself, its child and its grandchild, so a check of the direct
    // parent alone would let page 5 through.
    for (int into : {2, 3, 5}) {
        select(into);
        w->pastePageAsChild();
    }
    select(5);
    w->pastePage(); // next to B1a, that is under B1
    // Comparing the bytes of main.xml shows that a refused paste leaves no trace in the stored
    // entries, neither in a parent id nor in their order.
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), before);
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  B1(3)", "    B1a(5)", "  B2(4)", "C(6)"}));
    EXPECT_TRUE(log().contains(QStringLiteral("error: 110")));
}

// Without the check an id counter that is no number gave a page 0 with "page0.xml".
TEST_F(PageClipTest, NoCopyIsMadeWithoutANewId)
{
    const QString text = QString::fromUtf8(testsupport::readBytes(native(QStringLiteral("main.xml"))))
                             .replace(QStringLiteral("maxid=\"6\""), QStringLiteral("maxid=\"?\""));
    testsupport::writeBytes(native(QStringLiteral("main.xml")), text.toUtf8());
    // The counter is changed in the file behind the window's back, so the project has to be loaded
    // again before the paste can meet the "?".
    w->loadProject(dir, QStringLiteral("main.xml"));
    const QByteArray before = testsupport::readBytes(native(QStringLiteral("main.xml")));
    select(1);
    w->copyPage();
    w->pastePage();
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), before);
    EXPECT_EQ(pageFiles().size(), 6);
    // The top level still has A, B and C: the refusal must come before a tree item is added, and
    // the selection stays on page 1.
    EXPECT_EQ(w->TreeView->topLevelItemCount(), 3);
    EXPECT_EQ(w->selectedPageId(), 1);
}

TEST_F(PageClipTest, NothingToPasteWithoutAPageOrAfterClose)
{
    w->TreeView->setCurrentItem(nullptr);
    w->copyPage();
    // With no current item there is no page to copy, and -1 stands for an empty clipboard.
    EXPECT_EQ(w->pageClipId, -1);
    select(1);
    w->pastePage();
    EXPECT_EQ(entries().size(), 6);

    w->copyPage();
    w->closeProject();
    // The same project is opened again, so page 1 exists once more. A clipboard that outlived
    // closeProject() would find its source and raise the entries from six to seven.
    openFixture(QStringLiteral("tree"));
    EXPECT_TRUE(w->pageClipMode.isEmpty());
    select(1);
    w->pastePage();
    EXPECT_EQ(entries().size(), 6);
}

} // namespace
