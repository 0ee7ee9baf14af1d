/*
 * Checks how one page is merged into another that shows it through a holder component.
 * copyPageInto reads the shown page and the host file, gives the copied components free names of
 * the host page, rewrites references on both sides and saves the host file. The fixture keeps that
 * target in a work folder apart from the project's pages, and copy() loads the result into
 * m_target, where at() reads single values. Later tests cover the reference forms, repeated
 * copies, unreadable input and the helpers that pair, compare and choose names.
 */
#include "main2_testpage.h"
#include "mainwindow/main2_copy.h"

using testpage::Entry;

namespace {

class PageCopyTest : public OpenPageTest {
protected:
    void SetUp() override
    {
        OpenPageTest::SetUp();
        // The target file lives here, and the tests write it before anything is copied, so the
        // folder must exist first.
        QDir().mkpath(m_dir->path() + "/work");
    }

    QByteArray fixture(const QString& name)
    {
        return testsupport::readBytes(QStringLiteral(TARVIK_FIXTURES_DIR "/pages2/") + name);
    }
    // Native path of the host file; copyPageInto takes the designer form, hence the conversion at
    // its calls.
    QString targetNative() const { return m_dir->path() + "/work/page2.xml"; }

    // Page 5 ("about.html") shown in page 2 ("index.html") by a holder at 100,50.
    void copy(const QString& holderParent = "jFormRoot", const QString& bright2 = QString())
    {
        // Page names and ids come in pairs of shown and host: id "5" marks references in the host
        // that point into the shown page, while "about" and "index" are the html names used in
        // identifiers.
        FormMain2->copyPageInto(FormMain->projectDir + "pages\\page5.xml", platform::fs::designer(targetNative()),
                                "page2", "5", "about", "index", holderParent, 100, 50, bright2);
        // Read back from disk, so the assertions see what was saved and not a document still in
        // memory.
        m_target.loadFromFile(targetNative());
    }

    QStringList targetNames() { return testpage::childTexts(m_target.documentElement().child("nameList")); }
    platform::XmlNode entry(const QString& name) { return m_target.documentElement().child("componet").child(name); }
    // "list/name/1": child elements by name, numbers pick a child by position.
    QString at(const QString& name, const QString& path)
    {
        // Walks down from the component's entry. "list/actionId/1" takes the child list, then
        // actionId, then its second child, as positions count from 0.
        platform::XmlNode n = entry(name);
        for (const QString& step : path.split('/')) {
            bool number = false;
            const int i = step.toInt(&number);
            n = number ? n.childAt(i) : n.child(step);
        }
        return n.text();
    }

    platform::XmlDocument m_target;
};

TEST_F(PageCopyTest, ShownPageIsMergedIntoTheHostUnderNewNames)
{
    writePage("page5.xml", fixture("copy_shown_page5.xml"));
    testsupport::writeBytes(targetNative(), fixture("copy_host_page2.xml"));
    copy();

    // The byte comparison covers the whole file, including layout; the single checks further down
    // name the rule that broke when it fails.
    const QByteArray expected = fixture("copy_expected_page2.xml");
    const QByteArray actual = testsupport::readBytes(targetNative());
    EXPECT_EQ(actual, expected) << testsupport::lineDiff(expected, actual).toStdString();

    // The worked example, spelled out.
    EXPECT_EQ(targetNames(), QStringList({"page2_jButton1", "page2_jPageComponents1", "page2_jButton2",
                                          "page2_jPanel1", "page2_jLabel1", "page2_jEdit1"}));
    EXPECT_EQ(at("page2_jButton2", "pareant"), "page2_jPanel1");
    EXPECT_EQ(at("page2_jPanel1", "pareant"), "jFormRoot");
    // A parent that is a part of a component follows the rename too and keeps its suffix
    // "_panel1".
    EXPECT_EQ(at("page2_jLabel1", "pareant"), "page2_jPanel1_panel1");
    // The holder's position of 100,50 is part of this result, because the panel hangs directly in
    // the page. The button below lies inside the panel and gets no such offset.
    EXPECT_EQ(at("page2_jPanel1", "left") + "," + at("page2_jPanel1", "top"), "110,70");
    EXPECT_EQ(at("page2_jButton2", "left") + "," + at("page2_jButton2", "top"), "5,6");
    EXPECT_EQ(at("page2_jButton2", "action"), "");         // into a third page
    EXPECT_EQ(at("page2_jButton2", "link"), "goback");
    EXPECT_EQ(at("page2_jLabel1", "link"), "7");           // a page id
    EXPECT_EQ(at("page2_jLabel1", "action"), "show|page2_jEdit1");
    EXPECT_EQ(at("page2_jButton1", "action"), "click|page2_jButton2"); // the host's own reference
    EXPECT_EQ(at("page2_jButton2", "htmlId"), "index_jButton2");       // default identifier
    EXPECT_EQ(at("page2_jLabel1", "htmlId"), "index_title");           // chosen, carried over
    EXPECT_EQ(at("page2_jEdit1", "htmlId"), "index_jEdit1");           // chosen, but its candidate is itself
    EXPECT_EQ(at("page2_jEdit1", "events/event/eventText"), "$('#index_jButton1').hide();");

    // The shown page is a source only and must come out byte for byte as it went in.
    EXPECT_EQ(readPage("page5.xml"), fixture("copy_shown_page5.xml"));
}

TEST_F(PageCopyTest, TheSamePageHeldTwiceIsCopiedTwice)
{
    writePage("page5.xml", fixture("copy_shown_page5.xml"));
    testsupport::writeBytes(targetNative(), fixture("copy_host_page2.xml"));
    copy();
    copy();
    // The first six names are the host's two and the four of the first copy; the second copy takes
    // the next free number of each kind.
    EXPECT_EQ(targetNames().mid(6), QStringList({"page2_jButton3", "page2_jPanel2", "page2_jLabel2", "page2_jEdit2"}));
    EXPECT_EQ(at("page2_jButton3", "pareant"), "page2_jPanel2");
    EXPECT_EQ(at("page2_jLabel2", "pareant"), "page2_jPanel2_panel1");
    // The chosen identifier is taken by the first copy: the second falls back.
    EXPECT_EQ(at("page2_jLabel2", "htmlId"), "index_jLabel2");
    EXPECT_EQ(at("page2_jLabel1", "htmlId"), "index_title");
    // After the first copy this reference names a component of the host page, so the second copy
    // has nothing to redirect and leaves it on the first button.
    EXPECT_EQ(at("page2_jButton1", "action"), "click|page2_jButton2");
    EXPECT_TRUE(FormMain->copyTargetHasHtmlId("index_title"));
    EXPECT_FALSE(FormMain->copyTargetHasHtmlId("about_title"));
}

TEST_F(PageCopyTest, ItemTextsAndScriptsKeepWhatIsNoReference)
{
    // Renaming nested "name" elements would empty menu item texts; an empty shown html
    // name would make every "_" in a script look like an identifier prefix.
    writePage("page5.xml",
              testpage::pageXml({{"page5_jMenuH1", "TJMenuH", "jFormRoot",
                                  {{"tree", "<treeview><treenode><id>1</id><name>首页</name><pareantId>0</pareantId>"
                                            "</treenode></treeview>"},
                                   {"events", "<event><eventType>onclick</eventType>"
                                              "<eventText>var my_total = 1;</eventText></event>"}}}}));
    testsupport::writeBytes(targetNative(), testpage::pageXml({}));
    // Called directly because copy() always passes "about" as the shown html name, and the empty
    // name is the point here.
    FormMain2->copyPageInto(FormMain->projectDir + "pages\\page5.xml", platform::fs::designer(targetNative()),
                            "page2", "5", "", "index", "jFormRoot", 0, 0, QString());
    m_target.loadFromFile(targetNative());
    EXPECT_EQ(at("page2_jMenuH1", "tree/treeview/treenode/name"), "首页");
    EXPECT_EQ(at("page2_jMenuH1", "events/event/eventText"), "var my_total = 1;");
}

TEST_F(PageCopyTest, PairsAndNameSuffixes)
{
    // The lists are paired by position and may differ in length: "b" at position 1 finds "y",
    // while "c" at position 2 has no partner and gives an empty string, just like the unknown "z".
    const QStringList first{"a", "b", "c"}, second{"x", "y"};
    EXPECT_EQ(TFormMain::pairedValue("b", first, second), "y");
    EXPECT_EQ(TFormMain::pairedValue("c", first, second), "");
    EXPECT_EQ(TFormMain::pairedValue("z", first, second), "");
    EXPECT_EQ(TFormMain::pairedKey("y", first, second), "b");
    EXPECT_TRUE(TFormMain::isInStrings("b", first));
    // The comparison is case sensitive.
    EXPECT_FALSE(TFormMain::isInStrings("B", first));
    struct Case {
        const char* a;
        const char* b;
        bool differs;
    };
    // The text after the first underscore is compared: "a_b_c" and "x_b_c" both leave "b_c", so
    // they do not differ. A name without an underscore counts whole, which is why "abc" matches
    // "x_abc".
    for (const Case& c : {Case{"about_jButton1", "page5_jButton1", false}, Case{"myButton", "page5_jButton1", true},
                          Case{"a_b_c", "x_b_c", false}, Case{"a_b_c", "x_b_d", true}, Case{"abc", "abc", false},
                          Case{"abc", "x_abc", false}})
        EXPECT_EQ(TFormMain::nameSuffixDiffers(c.a, c.b), c.differs) << c.a << " " << c.b;
}

TEST_F(PageCopyTest, ReferenceFormsAreRewrittenByTheirTables)
{
    // A row has 16 fields separated by bars. The ninth names a panel and the sixteenth a target
    // after "go!"; a reference into another page carries its page id, as "7-name" in the ninth and
    // "go!7!name" in the sixteenth.
    const QString rows9and16 = "<name>T1|||||||i.png|page5_jPanel1|||||||go!page5_jButton1</name>"
                               "<name>T2||||||||7-page7_jPanel3|||||||go!7!page7_jButton1</name>"
                               "<name>T3</name>";
    // Three forms of action: within the shown page, into page 7, and empty.
    const QString actions = "<id>click|page5_jButton1</id><id>click|7|page7_jX1</id><id></id>";
    writePage("page5.xml",
              testpage::pageXml({
                  {"page5_jButton1", "TJButton", "jFormRoot",
                   {{"action", "click|page5_jPanel1"}, {"link", "page5_jAnchor1"}, {"target", "page5_jIframe1"}}},
                  {"page5_jButton2", "TJButton", "jFormRoot",
                   {{"action", "a|b|c|d"}, {"link", "url|http://example.com"}, {"target", "_blank"}}},
                  {"page5_jButton3", "TJButton", "jFormRoot",
                   {{"action", "click|page9_jX1"}, {"link", "page9_jX1"}, {"target", "frameX"}}},
                  {"page5_jPanel1", "TJPanel"},
                  {"page5_jAnchor1", "TJAnchor"},
                  {"page5_jIframe1", "TJIframe"},
                  {"page5_jTabControl1", "TJTabControl", "jFormRoot", {{"bright", ""}, {"list", rows9and16}}},
                  {"page5_jNavigation1", "TJNavigation", "jFormRoot", {{"bright", "old"}}},
                  {"page5_jAccordion1", "TJAccordion", "jFormRoot", {{"bright", "old"}, {"list", rows9and16}}},
                  {"page5_jComboBox1", "TJComboBox", "jFormRoot", {{"list", "<actionId>" + actions + "</actionId>"}}},
                  {"page5_jMenuH1", "TJMenuH", "jFormRoot", {{"tree", "<treeActionId>" + actions + "</treeActionId>"}}},
                  {"page5_jListSelect1", "TJListSelect", "jFormRoot", {{"resultShow", "page5_jButton2"}}},
                  {"page5_jTimeSelect1", "TJTimeSelect", "jFormRoot", {{"resultShow", "7|page7_jEdit1"}}},
                  {"page5_jImages1", "TJImages", "page5_jPanel1", {{"hots", "<name>page5_jHotOval1</name>"}}},
                  {"page5_jHotOval1", "TJHotOval", "jFormRoot", {{"ParentImageName", "page5_jImages1"}}, "3", "4"},
              }));
    // In the host, the first row points into page 5 and must be redirected to the copies. The
    // second points into page 6 and must stay, which shows that the page id is checked.
    const QString hostRows = "<name>H1||||||||5-page5_jPanel1|||||||go!5!page5_jButton1</name>"
                             "<name>H2||||||||6-page6_jPanel1|||||||go!6!page6_jButton1</name>";
    // Each kind of reference the host can hold is aimed at page 5. The holder itself sits in a
    // part of page2_jPanel9, the parent that top-level copies are to take over.
    testsupport::writeBytes(
        targetNative(),
        testpage::pageXml({
            {"page2_jLink1", "TJLink", "jFormRoot", {{"action", "click|5|page5_jButton1"}}},
            {"page2_jLink2", "TJLink", "jFormRoot", {{"action", "click|6|page6_jButton1"}}},
            {"page2_jTabControl1", "TJTabControl", "jFormRoot", {{"list", hostRows}}},
            {"page2_jListSelect1", "TJListSelect", "jFormRoot", {{"resultShow", "5|page5_jButton3"}}},
            {"page2_jComboBox1", "TJComboBox", "jFormRoot",
             {{"list", "<actionId><id>click|5|page5_jPanel1</id></actionId>"}}},
            {"page2_jTreeView1", "TJTreeView", "jFormRoot",
             {{"tree", "<treeActionId><id>click|5|page5_jPanel1</id></treeActionId>"}}},
            {"page2_jPanel9", "TJPanel"},
            {"page2_jPageComponents1", "TJPageComponents", "page2_jPanel9_panel1",
             {{"PanelLink", "5"}, {"action", "click|5|page5_jButton1"}}, "100", "50"},
        }));
    // The last argument replaces bright in the copied tab control and navigation, even where it
    // was empty, but not in the accordion.
    copy("page2_jPanel9_panel1", "page2_selected");

    struct Case {
        const char* entry;
        const char* path;
        QString expected;
    };
    // The general rule for copied components: a reference to something copied gets its new name,
    // one into a third page or to an unknown target is emptied, and text that is no reference
    // stays. The accordion shows the limit, as its rows are carried over untouched although they
    // look like those of the tab control.
    const QList<Case> cases = {
        // copied components
        {"page2_jButton1", "action", "click|page2_jPanel1"},
        {"page2_jButton1", "link", "page2_jAnchor1"},
        {"page2_jButton1", "target", "page2_jIframe1"},
        {"page2_jButton2", "action", "a|b|c|d"},
        {"page2_jButton2", "link", "url|http://example.com"},
        {"page2_jButton2", "target", "_blank"},
        {"page2_jButton3", "action", ""}, // its target was not copied
        {"page2_jButton3", "link", ""},
        {"page2_jButton3", "target", ""},
        {"page2_jTabControl2", "bright", "page2_selected"},
        {"page2_jNavigation1", "bright", "page2_selected"},
        {"page2_jAccordion1", "bright", "old"},
        {"page2_jTabControl2", "list/0", "T1|||||||i.png|page2_jPanel1|||||||go!page2_jButton1"},
        {"page2_jTabControl2", "list/1", "T2|||||||||||||||"},
        {"page2_jTabControl2", "list/2", "T3"},
        {"page2_jAccordion1", "list/0", "T1|||||||i.png|page5_jPanel1|||||||go!page5_jButton1"},
        {"page2_jComboBox2", "list/actionId/0", "click|page2_jButton1"},
        {"page2_jComboBox2", "list/actionId/1", ""},
        {"page2_jMenuH1", "tree/treeActionId/0", "click|page2_jButton1"},
        {"page2_jMenuH1", "tree/treeActionId/1", ""},
        {"page2_jListSelect2", "resultShow", "page2_jButton2"},
        {"page2_jTimeSelect1", "resultShow", ""},
        {"page2_jImages1", "hots/name", "page2_jHotOval1"},
        {"page2_jImages1", "pareant", "page2_jPanel1"},
        {"page2_jHotOval1", "ParentImageName", "page2_jImages1"},
        // top-level copies hang in the holder's parent at its place; hot spots keep theirs
        {"page2_jPanel1", "pareant", "page2_jPanel9_panel1"},
        {"page2_jPanel1", "left", "100"},
        {"page2_jPanel1", "top", "50"},
        {"page2_jHotOval1", "pareant", "page2_jPanel9_panel1"},
        {"page2_jHotOval1", "left", "3"},
        {"page2_jHotOval1", "top", "4"},
        // the host's references into page 5
        {"page2_jLink1", "action", "click|page2_jButton1"},
        {"page2_jLink2", "action", "click|6|page6_jButton1"},
        {"page2_jTabControl1", "list/0", "H1||||||||page2_jPanel1|||||||go!page2_jButton1"},
        {"page2_jTabControl1", "list/1", "H2||||||||6-page6_jPanel1|||||||go!6!page6_jButton1"},
        {"page2_jListSelect1", "resultShow", "page2_jButton3"},
        {"page2_jComboBox1", "list/actionId/0", "click|page2_jPanel1"},
        {"page2_jTreeView1", "tree/treeActionId/0", "click|page2_jPanel1"},
        {"page2_jPageComponents1", "action", "click|page2_jButton1"},
        {"page2_jPageComponents1", "left", "100"},
    };
    // Entry and path go into the failure text, since one loop covers the whole table.
    for (const Case& c : cases)
        EXPECT_EQ(at(c.entry, c.path), c.expected) << c.entry << " " << c.path;
}

// References were rewritten at the first place their text stood in the whole row: a
// caption equal to the referenced name (the default) was renamed and the reference
// kept pointing at the shown page. And a link "page id|anchor" into a third page stayed.
TEST_F(PageCopyTest, ReferencesAreRewrittenAtTheirPositionNotWhereTheirTextFirstStands)
{
    // The first row repeats the panel's name as its caption and the button's name before the "!",
    // so a plain text search would hit the wrong place. The second row does the same with a
    // reference into page 7.
    const QString copiedRows = "<name>page5_jPanel1|||||||i.png|page5_jPanel1|||||||page5_jButton1!page5_jButton1</name>"
                               "<name>7-page7_jPanel3||||||||7-page7_jPanel3|||||||go!7!page7_jButton1</name>";
    writePage("page5.xml",
              testpage::pageXml({
                  {"page5_jButton1", "TJButton", "jFormRoot", {{"action", "page5_jPanel1|page5_jPanel1"}, {"link", "7|top"}}},
                  {"page5_jButton2", "TJButton", "jFormRoot", {{"link", "url|7|top"}}},
                  {"page5_jPanel1", "TJPanel"},
                  {"page5_jTabControl1", "TJTabControl", "jFormRoot", {{"list", copiedRows}}},
              }));
    // The same trap on the host side: the captions equal the ninth field in one row and the
    // sixteenth in the other.
    const QString hostRows = "<name>5-page5_jPanel1||||||||5-page5_jPanel1|||||||go!5!page5_jButton1</name>"
                             "<name>go!5!page5_jButton1|||||||||||||||go!5!page5_jButton1</name>";
    testsupport::writeBytes(targetNative(),
                            testpage::pageXml({{"page2_jTabControl1", "TJTabControl", "jFormRoot", {{"list", hostRows}}}}));
    copy();

    // The caption and the text before the "!" keep the old names; just the ninth field and the
    // part behind the "!" are renamed.
    EXPECT_EQ(at("page2_jTabControl2", "list/0"),
              "page5_jPanel1|||||||i.png|page2_jPanel1|||||||page5_jButton1!page2_jButton1");
    // Fifteen bars are left because both references are emptied while the row keeps its 16 fields,
    // so later readers still find each field at its position.
    EXPECT_EQ(at("page2_jTabControl2", "list/1"), "7-page7_jPanel3" + QString(15, QLatin1Char('|')));
    // Only the second part of an action is a reference, even if the first has the same text.
    EXPECT_EQ(at("page2_jButton1", "action"), "page5_jPanel1|page2_jPanel1");
    // "7|top" leads into a third page and is dropped, while "url|7|top" on the next button is an
    // address and is kept whole.
    EXPECT_EQ(at("page2_jButton1", "link"), "");
    EXPECT_EQ(at("page2_jButton2", "link"), "url|7|top");
    EXPECT_EQ(at("page2_jTabControl1", "list/0"),
              "5-page5_jPanel1||||||||page2_jPanel1|||||||go!page2_jButton1");
    EXPECT_EQ(at("page2_jTabControl1", "list/1"), "go!5!page5_jButton1|||||||||||||||go!page2_jButton1");
}

TEST_F(PageCopyTest, UnreadablePagesRaiseAndLeaveTheTargetAsItWas)
{
    const QByteArray host = fixture("copy_host_page2.xml");
    const QByteArray malformed = "<page><nameList></page>";
    struct Case {
        QByteArray shown;
        QByteArray target;
    };
    // The shown page is broken in one case and the target in the other. Both must raise before
    // anything is saved.
    for (const Case& c : {Case{malformed, host}, Case{fixture("copy_shown_page5.xml"), malformed}}) {
        writePage("page5.xml", c.shown);
        testsupport::writeBytes(targetNative(), c.target);
        EXPECT_THROW(copy(), platform::EXmlError);
        // Compared with this case's own target, so even a malformed file has to keep its bytes.
        EXPECT_EQ(testsupport::readBytes(targetNative()), c.target);
    }
}

TEST_F(PageCopyTest, WhenNoNameIsFreeTheComponentIsLeftOutNotDuplicated)
{
    // Without this a used name would come back and merge two components.
    QSet<QString> taken{"page2_jButton1", "page2_jButton2", "page2_jButton3"};
    // Captures by reference, so the name removed further down counts as free in the last call.
    auto isTaken = [&](const QString& n) { return taken.contains(n); };
    // The last argument is the highest number tried: with 1 to 3 taken, a limit of 3 yields an
    // empty name and a limit of 4 yields number 4. Once 2 is free again it wins, as the lowest.
    EXPECT_EQ(pagecopy::firstFreeName("page2_jButton", isTaken, 3), "");
    EXPECT_EQ(pagecopy::firstFreeName("page2_jButton", isTaken, 4), "page2_jButton4");
    taken.remove("page2_jButton2");
    EXPECT_EQ(pagecopy::firstFreeName("page2_jButton", isTaken, 3), "page2_jButton2");

    FormMain->XMLDocumentCopySource.loadFromText(QString::fromUtf8(testpage::pageXml(
        {{"page5_jPanel1", "TJPanel"}, {"page5_jButton1", "TJButton", "page5_jPanel1"}})));
    FormMain->XMLDocumentCopyTarget.loadFromText(QString::fromUtf8(testpage::pageXml({{"page2_jPanel1", "TJPanel"}})));
    // Old and new names are paired by position. The empty new name means that none was free, so
    // the panel must be skipped while the button is still copied.
    FormMain->copyRenamedComponents({"page5_jPanel1", "page5_jButton1"}, {"", "page2_jButton1"});
    const platform::XmlNode target = FormMain->XMLDocumentCopyTarget.documentElement();
    // Both sections are checked, because a name in the list without an entry, or the reverse,
    // would leave the page inconsistent.
    EXPECT_EQ(testpage::childTexts(target.findChild("nameList")), QStringList({"page2_jPanel1", "page2_jButton1"}));
    EXPECT_EQ(testpage::childNames(target.findChild("componet")), QStringList({"page2_jPanel1", "page2_jButton1"}));
    // Its children are cut loose rather than hung into the host's own page2_jPanel1.
    EXPECT_EQ(target.findChild("componet").findChild("page2_jButton1").findChild("pareant").text(), "");
}

} // namespace
