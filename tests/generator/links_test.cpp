/*
 * Checks how page XML becomes an index of components, and how the link, target, owner and
 * indenting helpers answer from it. The Links fixture builds a small project in a temporary
 * folder: a tree of three pages, one page file on disk and a current page held in memory. Tests
 * ask ProjectPages for other pages, which it reads when asked and keeps as summaries, and compare
 * summaries with a PageIndex that loaded the whole page. The later tests need no project: they
 * work on plain texts or on an index loaded from text, and cover ownership by name, rebuilding,
 * adoption and lookups from several threads.
 */
#include "generator/sitegen_links.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <iterator>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using namespace sitegen;

// Entries have to sit inside componet, since the children of that element become comps, in
// document order.
QString pageXml(const QString& components)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><componet>") + components +
           QStringLiteral("</componet></page>");
}

// The name serves four times: as both tags, as the name text and, behind "id_", as the htmlId. So
// "a" gives an entry found by find("a") and findByHtmlId("id_a"). It must therefore be a valid XML
// element name. The arg call with several strings replaces all places in one pass, so a percent
// sign in extra is not expanded again.
QString pageEntry(const QString& name, const QString& type, const QString& extra = QString(), const QString& pareant = QStringLiteral("jFormRoot"))
{
    return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>id_%1</htmlId>%4</%1>")
        .arg(name, type, pareant, extra);
}

// The components' names, joined by ","; each followed by "/" and its index when asked.
QString namesOf(const QList<const Comp*>& list, bool withIndex = false)
{
    QStringList out;
    for (const Comp* c : list)
        out << (withIndex ? c->name + QLatin1Char('/') + QString::number(c->index) : c->name);
    // An empty list gives an empty string, which the ownership cases use to say that a name holds
    // nothing.
    return out.join(QLatin1Char(','));
}

// Each test gets a fresh fixture, so files written and summaries read by one test do not reach the
// next. dir is declared first and is therefore destroyed last, after project and page;
// QTemporaryDir then removes the folder.
class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // QFile creates no folders, so pages has to exist before the first write.
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        // The anchor has an anchorName and the frame has none, which lets the link cases reach
        // both "three.html#top3" and "three.html#".
        write(QStringLiteral("pages/page3.xml"), pageXml(pageEntry(QStringLiteral("page3_jAnchor1"), QStringLiteral("TJAnchor"), QStringLiteral("<anchorName>top3</anchorName>")) +
                                                          pageEntry(QStringLiteral("page3_jIframe1"), QStringLiteral("TJIframe"))));
        platform::XmlDocument main;
        // The three ids fail at different points: 3 has its file, 4 is listed without one, and 5
        // names a file outside the pages folder. A link needs only htmlfile from the tree, so
        // "4|x" still gives "four.html#", while a target needs the page itself and comes out
        // empty.
        main.loadFromText(QStringLiteral("<project><treeView>"
                                         "<tree><id>3</id><fliename>page3.xml</fliename><htmlfile>three.html</htmlfile></tree>"
                                         "<tree><id>4</id><fliename>page4.xml</fliename><htmlfile>four.html</htmlfile></tree>"
                                         "<tree><id>5</id><fliename>../x.xml</fliename><htmlfile>five.html</htmlfile></tree>"
                                         "</treeView></project>"));
        // The folder goes in with its trailing slash; later tests append a relative path straight
        // to projectDir.
        project.load(platform::fs::designer(dir.path() + QLatin1Char('/')), main.documentElement().findChild(QStringLiteral("treeView")));
        // page1 has no entry in the tree. Bare component names are looked up in this index, while
        // the forms with a page id in front go through project.
        page.loadFromText(pageXml(pageEntry(QStringLiteral("page1_jAnchor1"), QStringLiteral("TJAnchor"), QStringLiteral("<anchorName>here</anchorName>")) +
                                  pageEntry(QStringLiteral("page1_jFrame1"), QStringLiteral("TJIframe")) +
                                  pageEntry(QStringLiteral("page1_jTable1"), QStringLiteral("TJTable"))));
    }
    // The folder part of rel must exist already. The return type is void because ASSERT_TRUE can
    // only leave a void function. The file is closed when f goes out of scope, so a later read
    // sees the full text.
    void write(const QString& rel, const QString& text)
    {
        QFile f(dir.path() + QLatin1Char('/') + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QTemporaryDir dir;
    ProjectPages project;
    PageIndex page;
};

TEST_F(Links, LinksByForm)
{
    // href is the answer expected for "herf", and src the one for "src". They can differ for one
    // value: an empty link gives "#" for the first and an empty string for the second.
    struct Case {
        const char* value;
        const char* href;
        const char* src;
    };
    // With a page id in front, the tree gives the file and the page gives the anchor:
    // "3|page3_jAnchor1" becomes "three.html", "#" and "top3". After url the second part is used,
    // trimmed, and a third part is ignored.
    const Case cases[] = {
        {"", "#", ""},
        {"   ", "#", ""},
        {"url|http://a.example/x", "http://a.example/x", "http://a.example/x"},
        {"url| http://a.example/y |more", "http://a.example/y", "http://a.example/y"},
        {"url|", "#", ""},
        {"url!http://b.example", "http://b.example", "http://b.example"},
        {"goback", "javascript:history.go(-1)", "javascript:history.go(-1)"},
        {"GoBack", "#", "#"},
        {"3", "three.html", "three.html"},
        {"99", "#", ""},
        {"page1_jAnchor1", "#here", "#here"},
        {"nobody", "#", "#"},
        {"3|page3_jAnchor1", "three.html#top3", "three.html#top3"},
        {"3|page3_jIframe1", "three.html#", "three.html#"},
        {"4|x", "four.html#", "four.html#"},   // listed page whose file is missing
        {"77|x", "#", ""},                     // page no longer in the tree
        {"a|b|c", "#", ""},
    };
    // A name that no component has gives "#" for both attributes, unlike an unknown page id such
    // as 99, which leaves src empty. "GoBack" gets the same answer as an unknown name, because
    // goback is matched with its exact case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(resolveLink(QString::fromUtf8(c.value), QStringLiteral("herf"), page, project), QString::fromUtf8(c.href));
        EXPECT_EQ(resolveLink(QString::fromUtf8(c.value), QStringLiteral("src"), page, project), QString::fromUtf8(c.src));
    }
}

TEST_F(Links, TargetsByForm)
{
    struct Case {
        const char* value;
        const char* target;
    };
    // The target of a frame is its htmlId, taken from the current page for a bare name and from
    // the listed page when an id stands in front. In the form with three parts the digit before 区
    // goes into the answer: "1|a|3区" gives Frame3, while 7 gives nothing.
    const Case cases[] = {
        {"", "_self"}, {"ab", "_self"}, {"_top", "_top"}, {"_blank", "_blank"}, {"_parent", "_parent"},
        {"page1_jFrame1", "id_page1_jFrame1"}, {"nobody", ""}, {"3|page3_jIframe1", "id_page3_jIframe1"},
        {"4|x", ""}, {"77|x", ""}, {"x|page3_jIframe1", "_self"}, {"1|a|3区", "Frame3"}, {"1|a|6区", "Frame6"},
        {"1|a|7区", ""}, {"1|a|b|c", ""},
        {"5|page3_jIframe1", ""}, // a page file name that leaves the pages folder is never read
    };
    // Two fallbacks have to stay apart: "x|page3_jIframe1" gives _self, while "77|x", whose number
    // is not in the tree, gives an empty target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(resolveTarget(QString::fromUtf8(c.value), page, project), QString::fromUtf8(c.target));
    }
}

TEST_F(Links, IdsIndentingAndKinds)
{
    // The owner is found through the name of the part: "page1_jTable1_cell_2_3" begins with
    // "page1_jTable1_", so the htmlId of the table comes back. A name that nobody claims gives an
    // empty string.
    EXPECT_EQ(ownerHtmlId(QStringLiteral("page1_jTable1_cell_2_3"), page), QStringLiteral("id_page1_jTable1"));
    EXPECT_EQ(ownerHtmlId(QStringLiteral("zzz"), page), QString());
    EXPECT_EQ(htmlIdInPage(QStringLiteral("3"), QStringLiteral("page3_jIframe1"), project), QStringLiteral("id_page3_jIframe1"));
    // CR LF, a lone CR and a lone LF each end one line and come out as CR LF, and a break at the
    // very end opens no further line. So "a\r\rb" has an empty middle line, which still gets its
    // tab.
    EXPECT_EQ(indentLines(QStringLiteral("a\r\nb\r\n"), 2), QStringLiteral("\t\ta\r\n\t\tb"));
    EXPECT_EQ(indentLines(QStringLiteral("a\nb"), 0), QStringLiteral("a\r\nb"));
    EXPECT_EQ(indentLines(QStringLiteral("a\r\rb"), 1), QStringLiteral("\ta\r\n\t\r\n\tb"));
    EXPECT_EQ(indentLines(QString(), 3), QString());
    EXPECT_EQ(indentLines(QStringLiteral("a\n\rb"), 1), QStringLiteral("\ta\r\n\t\r\n\tb"));
    EXPECT_EQ(indentLines(QStringLiteral("\r\n"), 2), QStringLiteral("\t\t"));
    EXPECT_EQ(indentLines(QStringLiteral("x\ry\nz\r\n"), 1), QStringLiteral("\tx\r\n\ty\r\n\tz"));
    // The 600 dashes put a long stretch without a break between a CR and an LF, so both forms are
    // met far apart in one text.
    EXPECT_EQ(indentLines(QStringLiteral("one\rtwo") + QString(600, QLatin1Char('-')) + QStringLiteral("\nthree"), 1),
              QStringLiteral("\tone\r\n\ttwo") + QString(600, QLatin1Char('-')) + QStringLiteral("\r\n\tthree"));
    // The third argument goes in front once and is not indented itself. With an empty text the
    // result is that prefix alone.
    for (const QString& text : {QString(), QStringLiteral("a\r\nb\r\n"), QStringLiteral("x\ry\nz\r\n")})
        EXPECT_EQ(indentLines(text, 2, u"\r\t"), QStringLiteral("\r\t") + indentLines(text, 2)) << text.toStdString();
    // "0" is the checked state. The other texts tried, "True" and the empty one among them, give
    // no attribute.
    EXPECT_EQ(checkedAttr(QStringLiteral("0")), QStringLiteral(" checked=\"checked\""));
    for (const char* s : {"1", "", "True"})
        EXPECT_EQ(checkedAttr(QString::fromUtf8(s)), QString());
    EXPECT_TRUE(isContainerKind(QStringLiteral("TJHtmlForm")));
    // The Ext lists do count TJDialog as a container, so isContainerKind and isExtContainer cannot
    // stand in for each other.
    EXPECT_FALSE(isContainerKind(QStringLiteral("TJDialog")));
}

TEST_F(Links, OtherPagesAreKeptAsSummaries)
{
    // page6 is in no tree entry and is written after project.load, so pageByFile has to go by the
    // file name and read the page when it is asked for.
    write(QStringLiteral("pages/page6.xml"),
          QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><terminal>Phone</terminal><pageWidth>375</pageWidth>"
                         "<componet>") +
              pageEntry(QStringLiteral("page6_jAnchor1"), QStringLiteral("TJAnchor"), QStringLiteral("<anchorName>six</anchorName><left>10</left>")) +
              pageEntry(QStringLiteral("page6_jPage1"), QStringLiteral("TJPageComponents"),
                        QStringLiteral("<createCode>iframe</createCode><PanelLink>3</PanelLink>"), QStringLiteral("page6_jAnchor1")) +
              QStringLiteral("</componet></page>"));
    // mkpath makes a folder with this name, so the path exists but holds no page text.
    QDir(dir.path()).mkpath(QStringLiteral("pages/page7.xml"));
    const PageIndex* six = project.pageByFile(QStringLiteral("page6.xml"));
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->page(QStringLiteral("terminal")), QStringLiteral("Phone"));
    EXPECT_EQ(six->page(QStringLiteral("pageWidth")), QStringLiteral("375"));
    ASSERT_EQ(six->comps.size(), 2);
    const Comp* anchor = six->find(QStringLiteral("page6_jAnchor1"));
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->htmlId, QStringLiteral("id_page6_jAnchor1"));
    EXPECT_EQ(anchor->get(QStringLiteral("anchorName")), QStringLiteral("six"));
    EXPECT_EQ(anchor->get(QStringLiteral("left")), QString()); // not kept
    // This is a reference and not a copy, so that the address check below proves that findByHtmlId
    // points into comps itself.
    const Comp& frame = six->comps[1];
    EXPECT_EQ(frame.type, QStringLiteral("TJPageComponents"));
    EXPECT_EQ(frame.pareant, QStringLiteral("page6_jAnchor1"));
    EXPECT_EQ(frame.get(QStringLiteral("createCode")), QStringLiteral("iframe"));
    EXPECT_EQ(frame.get(QStringLiteral("PanelLink")), QStringLiteral("3"));
    EXPECT_EQ(six->findByHtmlId(QStringLiteral("id_page6_jPage1")), &frame);
    EXPECT_EQ(anchorNameInPage(QStringLiteral("page6.xml"), QStringLiteral("page6_jAnchor1"), project), QStringLiteral("six"));
    // The same summary on every ask; a missing file and a folder of a page's name are no page.
    EXPECT_EQ(project.pageByFile(QStringLiteral("page6.xml")), six);
    EXPECT_EQ(project.pageByFile(QStringLiteral("page4.xml")), nullptr);
    EXPECT_EQ(project.pageByFile(QStringLiteral("page7.xml")), nullptr);
}

// Entry by entry, a page read as its summary holds what the whole page kept as one holds.
void expectSameEntries(const PageIndex& summary, const PageIndex& whole)
{
    // Unequal lengths would let the loop below read past the end of the shorter list, so the
    // helper stops here.
    ASSERT_EQ(summary.comps.size(), whole.comps.size());
    // The duplicate-id check goes by the id keys kept with a summary.
    ASSERT_EQ(summary.idKeys().size(), size_t(summary.comps.size()));
    // Both callers run keepSummary on whole first, so that each side has its keys.
    EXPECT_EQ(summary.idKeys(), whole.idKeys());
    for (int i = 0; i < summary.comps.size(); ++i) {
        const Comp& a = summary.comps[i];
        const Comp& b = whole.comps[i];
        SCOPED_TRACE(i);
        // Two key lists that are wrong in the same way would pass the comparison above. Making the
        // key again from the entry's own htmlId ties each key to its position.
        EXPECT_EQ(summary.idKeys()[size_t(i)], PageIndex::idKey(a.htmlId));
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.pareant, b.pareant);
        EXPECT_EQ(a.htmlId, b.htmlId);
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.index, b.index);
        // An element that an entry lacks has to read alike on both sides too; e in the message
        // names the one that differs.
        for (const char* e : {"anchorName", "createCode", "PanelLink", "name", "left"})
            EXPECT_EQ(a.get(QLatin1String(e)), b.get(QLatin1String(e))) << e;
    }
}

TEST_F(Links, SummaryReadsWhatTheWholePageReads)
{
    // Repeated, missing, nested and mixed elements, comments, CR and entities; two entries
    // of one name and one htmlId; settings after the components and given twice.
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><pageWidth>375</pageWidth><nameList><a>1</a></nameList>"
        "<componet>\r\n\t<!-- note --><c1><name>c1</name><name>second</name><type>TJLabel</type><pareant>p &amp; q</pareant>"
        "<htmlId>dup</htmlId><style><![CDATA[s<1>]]></style><anchorName>x\r\ny</anchorName><anchorName>z</anchorName>"
        "<createCode>\r\n\t\t</createCode><PanelLink>\r\n\t<i>1</i>\r\n\t7</PanelLink></c1>"
        "<c2><type>TJPanel</type><名称>n</名称><htmlId></htmlId></c2><c3><name>c1</name><htmlId>dup</htmlId><type>TJLabel</type></c3>"
        "</componet><terminal>Phone</terminal><pageWidth>999</pageWidth><componet><c4><name>c4</name></c4></componet></page>");
    write(QStringLiteral("pages/page8.xml"), xml);
    // The path has the designer's backslash while write used "/"; both have to reach the same
    // file.
    const QString path = project.projectDir + QStringLiteral("pages\\page8.xml");
    PageIndex summary, whole;
    summary.loadSummaryFromFile(path);
    // The two indexes take different routes to one result: summary reads only what it keeps, while
    // whole reads the full document and is then cut down by keepSummary.
    whole.loadFromFile(path);
    whole.keepSummary();
    // Three and not four: c4 sits in a second componet, and only the entries of the first one
    // count.
    ASSERT_EQ(summary.comps.size(), 3);
    expectSameEntries(summary, whole);
    // c1 has two name elements and the first one counts. The entity in pareant is resolved, and
    // the CDATA text keeps its "<1>" as plain signs.
    EXPECT_EQ(summary.comps[0].name, QStringLiteral("c1"));
    EXPECT_EQ(summary.comps[0].pareant, QStringLiteral("p & q"));
    EXPECT_EQ(summary.comps[0].style, QStringLiteral("s<1>"));
    EXPECT_EQ(summary.comps[0].get(QLatin1String("anchorName")), whole.comps[0].get(QLatin1String("anchorName")));
    // nameList and componet have child elements and missing does not exist. Only agreement between
    // the two routes is asked for these.
    for (const char* s : {"pageWidth", "terminal", "nameList", "componet", "missing"})
        EXPECT_EQ(summary.page(QLatin1String(s)), whole.page(QLatin1String(s))) << s;
    // pageWidth stands before and after the components. The first value, 375, has to survive the
    // later 999.
    EXPECT_EQ(summary.page(QStringLiteral("pageWidth")), QStringLiteral("375"));
    EXPECT_EQ(summary.find(QStringLiteral("c1")), &summary.comps[0]);
    // Entries 0 and 2 share the name c1 and the id dup, and both lookups give entry 0. An empty id
    // matches nothing, although c2 has one.
    EXPECT_EQ(summary.findByHtmlId(QStringLiteral("dup")), &summary.comps[0]);
    EXPECT_EQ(summary.findByHtmlId(QString()), nullptr);
    EXPECT_TRUE(summary.hasKind(QStringLiteral("TJPanel")));
    // c1 does have "p & q" as its pareant, yet the list is empty: a summary does not answer
    // childrenOf. It keeps no document either, so root is null.
    EXPECT_TRUE(summary.childrenOf(QStringLiteral("p & q")).isEmpty());
    EXPECT_TRUE(summary.root.isNull());
    // A page that does not read is no summary either.
    write(QStringLiteral("pages/page9.xml"), QStringLiteral("<page><componet></page>"));
    // The componet tag is left open, so parsing fails, and the failure has to reach the caller as
    // an exception.
    EXPECT_THROW(summary.loadSummaryFromFile(project.projectDir + QStringLiteral("pages\\page9.xml")), platform::EXmlError);
}

TEST_F(Links, SummaryEntriesRepeatingTextsReadAsTheWholePage)
{
    // Kinds, owners and styles given again and again, more kinds than a few in between,
    // the same text in other forms (split by a comment, in CDATA, layout alone), ids equal
    // to their own name, to another's name or to neither, and kept elements on some.
    const QString entries[] = {
        QStringLiteral("<a1><name>a1</name><type>TJLabel</type><pareant>p</pareant><htmlId>a1</htmlId><style>s</style></a1>"),
        QStringLiteral("<a2><name>a2</name><type>TJLabel</type><pareant>p</pareant><htmlId>a1</htmlId><style>s</style>"
                       "<anchorName>top</anchorName></a2>"),
        QStringLiteral("<a3><name>a3</name><type>TJ<!-- x -->Label</type><pareant><![CDATA[p]]></pareant>"
                       "<htmlId><![CDATA[a3]]></htmlId><style>s</style></a3>"),
        QStringLiteral("<a4><name>\r\n\t</name><type>\r\n\t</type><pareant>p</pareant><htmlId>\r\n\t</htmlId><style/></a4>"),
        QStringLiteral("<a5><name>a5</name><type>\r\n\t</type><pareant>q</pareant><htmlId>a5 </htmlId><style></style></a5>"),
        QStringLiteral("<b1><name>b1</name><type>T1</type><pareant>q</pareant><htmlId/></b1>"),
        QStringLiteral("<b2><name>b2</name><type>T2</type><pareant>r</pareant><createCode>iframe</createCode></b2>"),
        QStringLiteral("<b3><name>b3</name><type>T3</type><pareant>s</pareant></b3>"),
        QStringLiteral("<b4><name>b4</name><type>T4</type><pareant>t</pareant><PanelLink>2</PanelLink></b4>"),
        QStringLiteral("<b5><name>b5</name><type>T5</type><pareant>u</pareant><htmlId>b5</htmlId></b5>"),
        QStringLiteral("<c1><name>c1</name><type>TJLabel</type><pareant>p</pareant><htmlId>c1</htmlId><style>s</style></c1>"),
        QStringLiteral("<c2><type>TJLabel</type><htmlId>c2</htmlId><style>t</style></c2>"),
    };
    QString components;
    for (const QString& e : entries)
        components += e;
    write(QStringLiteral("pages/page8.xml"), pageXml(components));
    const QString path = project.projectDir + QStringLiteral("pages\\page8.xml");
    PageIndex summary, whole;
    summary.loadSummaryFromFile(path);
    whole.loadFromFile(path);
    whole.keepSummary();
    ASSERT_EQ(summary.comps.size(), std::size(entries));
    expectSameEntries(summary, whole);
    // Entry 10 has TJLabel again after the five kinds T1 to T5, and entry 2 has it split by an XML
    // comment. Both must read as the same plain text.
    EXPECT_EQ(summary.comps[10].type, QStringLiteral("TJLabel"));
    EXPECT_EQ(summary.comps[2].type, QStringLiteral("TJLabel"));
    // htmlId itself keeps the trailing blank; trimming happens only for the key. So "a5 " and "a5"
    // are different texts that share one key.
    EXPECT_EQ(summary.comps[4].htmlId, QStringLiteral("a5 "));
    // An id's key is that of the id trimmed; only an empty id has none.
    EXPECT_EQ(summary.idKeys()[4], PageIndex::idKey(QStringLiteral("a5")));
    // Entry 5 is b1, whose htmlId element is empty. Zero is the mark for having no id.
    EXPECT_EQ(summary.idKeys()[5], 0u);
    // a2 carries the id a1 as well; the first entry in document order is found.
    EXPECT_EQ(summary.findByHtmlId(QStringLiteral("a1")), &summary.comps[0]);
    // Entries 1, 6 and 8 each have one kept element. Reading each at its own entry shows that no
    // text has moved to a neighbour.
    EXPECT_EQ(summary.comps[1].get(QLatin1String("anchorName")), QStringLiteral("top"));
    EXPECT_EQ(summary.comps[6].get(QLatin1String("createCode")), QStringLiteral("iframe"));
    EXPECT_EQ(summary.comps[8].get(QLatin1String("PanelLink")), QStringLiteral("2"));
}

TEST_F(Links, ReleasedSummariesStayWithTheCopiesSharingThem)
{
    // The pointer is borrowed: it stays valid only while some ProjectPages still holds this
    // summary.
    const PageIndex* three = project.pageByFile(QStringLiteral("page3.xml"));
    ASSERT_NE(three, nullptr);
    // Copying shares the summaries already read, so the copy later returns the very same pointer
    // and keeps the object alive after project lets go of it.
    ProjectPages copy = project;
    project.releaseSummaries();
    // The copy still has the summary read before; the released project reads the page anew.
    EXPECT_EQ(copy.pageByFile(QStringLiteral("page3.xml")), three);
    EXPECT_EQ(three->find(QStringLiteral("page3_jAnchor1"))->get(QLatin1String("anchorName")), QStringLiteral("top3"));
    const PageIndex* again = project.pageByFile(QStringLiteral("page3.xml"));
    ASSERT_NE(again, nullptr);
    // The old summary is still held by copy, so a different address does mean a second object and
    // not the same memory used again.
    EXPECT_NE(again, three);
    EXPECT_EQ(again->comps.size(), three->comps.size());
    // Releasing drops the page summaries only; the entries of the tree stay and still answer by
    // id.
    EXPECT_EQ(project.byId(QStringLiteral("3"))->htmlfile, QStringLiteral("three.html"));
    // The last holder lets go of them too.
    copy.releaseSummaries();
    // three must not be used from here on. again was read after the copy was made and belongs to
    // project, so the copy's release leaves it alone.
    EXPECT_EQ(project.pageByFile(QStringLiteral("page3.xml")), again);
}

TEST_F(Links, SummaryLookupsFromSeveralThreadsAtOnceFindWhatTheWholePageFinds)
{
    // Names and ids given twice (the first keeps them), an empty id, owners by prefix, and
    // a name no entry has; each summary looked up first by many threads at once.
    QString components;
    // Names go by i % 50, so c0 to c9 come twice. Entry 7 has an empty id and no pareant, which
    // leaves id_c7 to entry 57 alone. Owners go by i / 2, so entry 6 has "c3_part".
    for (int i = 0; i < 60; ++i)
        components += i == 7 ? QStringLiteral("<c7><name>c7</name><type>TJLabel</type><htmlId></htmlId></c7>")
                             : pageEntry(QStringLiteral("c%1").arg(i % 50), QStringLiteral("TJPanel"), QString(),
                                         i ? QStringLiteral("c%1_part").arg(i / 2) : QStringLiteral("jFormRoot"));
    // Six files with the same text give six summaries that nobody has looked into yet, so the
    // first lookup from several threads is tried six times.
    for (int n = 10; n < 16; ++n)
        write(QStringLiteral("pages/page%1.xml").arg(n), pageXml(components));
    PageIndex whole;
    whole.loadFromText(pageXml(components));
    const QStringList names = {QStringLiteral("c0"), QStringLiteral("c7"), QStringLiteral("c49"), QStringLiteral("c50"), QString()};
    const QStringList ids = {QStringLiteral("id_c3"), QStringLiteral("id_c7"), QStringLiteral("id_c12"), QString(), QStringLiteral("c3")};
    const QStringList pareants = {QStringLiteral("c3_part"), QStringLiteral("c3_part_x"), QStringLiteral("c30"), QStringLiteral("jFormRoot")};
    // Pointers into two different indexes cannot be compared, so a hit becomes its position in its
    // own list and a miss becomes -1.
    auto indexOf = [](const PageIndex& p, const Comp* c) { return c ? int(c - p.comps.constData()) : -1; };
    for (int n = 10; n < 16; ++n) {
        const PageIndex* summary = project.pageByFile(QStringLiteral("page%1.xml").arg(n));
        // This check has to come before the threads start: leaving the function while a
        // std::thread is still joinable ends the program.
        ASSERT_NE(summary, nullptr);
        std::vector<std::thread> threads;
        // Four threads add to this counter, so it is atomic; each differing answer adds 1.
        std::atomic<int> wrong{0};
        // The lambda captures by reference, which holds because the threads are joined before this
        // pass of the outer loop ends. They look into whole as well, and it has had no lookup
        // before the first pass either.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (const QString& name : names)
                    wrong += indexOf(*summary, summary->find(name)) != indexOf(whole, whole.find(name));
                for (const QString& id : ids)
                    wrong += indexOf(*summary, summary->findByHtmlId(id)) != indexOf(whole, whole.findByHtmlId(id));
                for (const QString& p : pareants)
                    wrong += indexOf(*summary, summary->ownerOf(p)) != indexOf(whole, whole.ownerOf(p));
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(wrong.load(), 0) << n;
    }
    // Fixed answers, because two indexes could also agree on a wrong one. c7 is entry 7 by name
    // but entry 57 by id, and "c3_part_x" begins with "c3_", so entry 3 owns it.
    EXPECT_EQ(whole.find(QStringLiteral("c7"))->index, 7);
    EXPECT_EQ(whole.findByHtmlId(QStringLiteral("id_c7"))->index, 57);
    EXPECT_EQ(whole.ownerOf(QStringLiteral("c3_part_x"))->index, 3);
}

// Every text of up to 19 signs over "a", tab, CR and LF (breaks on both sides of the
// eight-sign blocks a scan goes by, CR LF split across them), indented as lines read one
// by one and joined again would be; indenting twice is indenting once by both depths,
// which nested containers rely on.
TEST(TextIndenting, LinesOfEveryBreakForm)
{
    // Two of the four signs are breaks, so doubled and mixed breaks turn up often even in short
    // texts.
    const QChar signs[] = {QLatin1Char('a'), QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')};
    // The plain reference to measure indentLines against: it goes sign by sign, closes a line at
    // each break, and puts in tabs and CR LF only at the end.
    auto byLines = [](const QString& text, int n) {
        QStringList lines;
        QString line;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
                line += text[i];
                continue;
            }
            lines << line;
            line.clear();
            // CR with LF right behind it is one break, so the LF is skipped. LF followed by CR
            // stays two breaks with an empty line between them.
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        }
        // After a final break line is empty and adds nothing, so "a\r\n" is one line and an empty
        // text has none.
        if (!line.isEmpty())
            lines << line;
        // A negative depth counts as 0. Empty lines inside the text get their tabs like the
        // others.
        for (QString& l : lines)
            l.prepend(QString(qMax(0, n), QLatin1Char('\t')));
        return lines.join(QStringLiteral("\r\n"));
    };
    // The fixed seed gives the same texts on each run, so the round number printed by a failure is
    // enough to find its text again.
    quint32 seed = 7;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int size = round % 20;
        for (int i = 0; i < size; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition. The sign is picked from the
            // upper half because the low bits of such a generator repeat after a few steps.
            seed = seed * 1103515245u + 12345u;
            text += signs[(seed >> 16) % 4];
        }
        // Depths run from -1 to 2: round 5, for example, has five signs and depth 0.
        const int n = round % 4 - 1;
        const QString want = byLines(text, n);
        ASSERT_EQ(indentLines(text, n), want) << round;
        ASSERT_EQ(indentLines(text, n, u"\r\t"), QStringLiteral("\r\t") + want) << round;
        // The first pass leaves CR LF as the only break and puts none at the end, so the second
        // pass meets the same lines and adds its two tabs to the one already there.
        ASSERT_EQ(indentLines(indentLines(text, 1), 2), indentLines(text, 3)) << round;
    }
}

TEST(ComponentTexts, ReadAsTheDocumentReadsThem)
{
    PageIndex p;
    p.loadFromText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><componet><c1>"
                                  "<name>c1</name><type>TJLabel</type><text>a &amp; b</text><empty></empty><layout>\r\n\t\t</layout>"
                                  "<spaces>  </spaces><edges>\t x \n</edges><cdata><![CDATA[<b>]]></cdata>"
                                  "<mixed>x<![CDATA[y]]>z</mixed><nested>\r\n\t<inner>i</inner>\r\n\tt</nested>"
                                  "<名称>名</名称><text>second</text>"
                                  "</c1></componet></page>"));
    ASSERT_EQ(p.comps.size(), 1);
    const Comp& c = p.comps[0];
    struct Case {
        const char* element;
        const char* text;
    };
    // White space with a line break reads as empty (layout), but two blanks stay (spaces), and so
    // do the tab and line feed around x (edges). mixed joins its text and CDATA pieces in order,
    // and the first of the two text elements counts.
    const Case cases[] = {
        {"name", "c1"}, {"text", "a & b"}, {"empty", ""}, {"layout", ""}, {"spaces", "  "}, {"edges", "\t x \n"},
        {"cdata", "<b>"}, {"mixed", "xyz"}, {"名称", "名"}, {"missing", ""}, {"nam", ""}, {"names", ""},
        {"tekt", ""}, {"名", ""}, {"名称x", ""}, {"x名称", ""},
    };
    // The misses are near ones: nam and names differ from name by one sign, and tekt has the
    // length and the end letters of text. Only a comparison of the full name tells them apart.
    for (const Case& k : cases) {
        const QString element = QString::fromUtf8(k.element);
        SCOPED_TRACE(k.element);
        EXPECT_EQ(c.get(element), QString::fromUtf8(k.text));
        // The second check goes by the document itself. findChild gives a null node for a missing
        // element, which get has to report as an empty string.
        const platform::XmlNode child = c.node.findChild(element);
        EXPECT_EQ(c.get(element), child.isNull() ? QString() : child.text());
    }
    EXPECT_EQ(c.get(QLatin1String("text")), QStringLiteral("a & b"));
    EXPECT_EQ(c.get(QStringLiteral("nested")), c.node.findChild(QStringLiteral("nested")).text());
    // Copies of the entry read the same texts.
    const Comp copy = c;
    EXPECT_EQ(copy.get(u"cdata"), QStringLiteral("<b>"));
    // Which elements it has: names alike in length and ends, a child's child, a repeat.
    const char* const names[] = {"text", "tekt", "empty", "missing", "nested", "inner", "name", "texts"};
    // Bit i answers for names[i]. text, empty, nested and name set bits 0, 2, 4 and 6, which is 1
    // + 4 + 16 + 64 = 85. empty counts although its text is empty, and inner does not, being a
    // child of nested.
    EXPECT_EQ(c.holds(Comp::Names(names, int(std::size(names)))), 1u << 0 | 1u << 2 | 1u << 4 | 1u << 6);
    // Bits count from the start of the range passed in, so bit 0 now stands for tekt, which the
    // entry lacks.
    EXPECT_EQ(c.holds(Comp::Names(names + 1, 1)), 0u);
}

TEST(ExtTypeTests, PlainHtmlKindsInContainersAndSheets)
{
    PageIndex p;
    p.loadFromText(pageXml(pageEntry(QStringLiteral("t_jTab1"), QStringLiteral("TJTabControl")) +
                           pageEntry(QStringLiteral("t_jLink1"), QStringLiteral("TJLink"), QString(), QStringLiteral("t_jTab1_sheet2")) +
                           pageEntry(QStringLiteral("t_jPanel1"), QStringLiteral("TJPanel")) +
                           pageEntry(QStringLiteral("t_jPanel10"), QStringLiteral("TJPanel")) +
                           pageEntry(QStringLiteral("t_jHtml1"), QStringLiteral("TJHtml"), QString(), QStringLiteral("t_jPanel10"))));
    // The link sits in t_jTab1_sheet2, a part of the tab control. hasHtmlContent counts what the
    // parts hold, while hasHtmlChild wants the exact name as pareant.
    EXPECT_TRUE(hasHtmlContent(QStringLiteral("t_jTab1"), p));
    EXPECT_FALSE(hasHtmlChild(QStringLiteral("t_jTab1"), p));
    EXPECT_TRUE(hasHtmlChild(QStringLiteral("t_jTab1_sheet2"), p));
    EXPECT_FALSE(hasHtmlContent(QStringLiteral("t_jPanel1"), p)); // a tenth panel is not the first one's part
    EXPECT_TRUE(hasHtmlContent(QStringLiteral("t_jPanel10"), p));
    EXPECT_TRUE(pageHasHtmlKind(p));
    EXPECT_TRUE(isPanel(QStringLiteral("t_jPanel1"), p));
    EXPECT_FALSE(isPanel(QStringLiteral("nobody"), p));
    // jFormRoot, the default owner in pageEntry, does not count as a parent.
    EXPECT_TRUE(hasParent(QStringLiteral("t_jHtml1"), p));
    EXPECT_FALSE(hasParent(QStringLiteral("t_jPanel1"), p));
    PageIndex onlyHtml;
    onlyHtml.loadFromText(pageXml(pageEntry(QStringLiteral("a"), QStringLiteral("TJHtml"))));
    // A TJHtml alone does not count for the page, although the same kind counts as content of
    // t_jPanel10 above.
    EXPECT_FALSE(pageHasHtmlKind(onlyHtml));
}

// The part rule: a pareant belongs to N when it is N or begins with N + "_"; the owner is the
// first claimant in document order.
TEST(ExtTypeTests, PartsBelongToTheirOwnerByName)
{
    // a_b and a_b1 test where a name ends, and a stands after both so that document order matters.
    // x5 and x6 name owners that are no components; heldBy goes by the name alone.
    PageIndex p;
    p.loadFromText(pageXml(pageEntry(QStringLiteral("a_b"), QStringLiteral("TJExtPanel")) +
                           pageEntry(QStringLiteral("a_b1"), QStringLiteral("TJExtPanel")) +
                           pageEntry(QStringLiteral("x1"), QStringLiteral("TJLabel"), QString(), QStringLiteral("a_b_panel")) +
                           pageEntry(QStringLiteral("x2"), QStringLiteral("TJLabel"), QString(), QStringLiteral("a_b1_panel")) +
                           pageEntry(QStringLiteral("x3"), QStringLiteral("TJLabel"), QString(), QStringLiteral("a_b")) +
                           pageEntry(QStringLiteral("a"), QStringLiteral("TJTabControl")) +
                           pageEntry(QStringLiteral("x4"), QStringLiteral("TJLabel"), QString(), QStringLiteral("a_sheet2")) +
                           pageEntry(QStringLiteral("x5"), QStringLiteral("TJLabel"), QString(), QStringLiteral("c__d")) +
                           pageEntry(QStringLiteral("x6"), QStringLiteral("TJLabel"), QString(), QStringLiteral("e_"))));
    const auto names = [](const QList<const Comp*>& list) { return namesOf(list); };
    struct Case { QString name, held; };
    // Doubled and trailing "_": each part before an "_" owns, and nothing else does.
    const QList<Case> cases{{"a_b", "x1,x3"}, {"a_b1", "x2"}, {"a", "x1,x2,x3,x4"}, {"a_", ""}, {"x1", ""},
                            {"c", "x5"},      {"c_", "x5"},   {"c__d", "x5"},       {"c__", ""}, {"e", "x6"}, {"e_", "x6"}};
    // x5 has the pareant "c__d": c claims it through "c_", c_ through "c__", and c__d by being
    // equal. c__ would need "c___" in front, so it holds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(names(p.heldBy(c.name)), c.held) << qPrintable(c.name);
    struct Owner { QString pareant, owner; };
    // "a_b" comes before "a" in the document, so it owns its panel; "a_sheet2" is only a's.
    const QList<Owner> owners{{"a_b_panel", "a_b"}, {"a_b1_panel", "a_b1"}, {"a_sheet2", "a"}, {"a_b10", "a"}, {"zz_panel", ""}};
    // a_b10 goes to a: it begins with "a_" but with neither "a_b_" nor "a_b1_". Without a claimant
    // ownerOf gives null, shown here as an empty name.
    for (const Owner& o : owners) {
        const Comp* c = p.ownerOf(o.pareant);
        EXPECT_EQ(c ? c->name : QString(), o.owner) << qPrintable(o.pareant);
    }
    EXPECT_TRUE(belongsTo(QStringLiteral("a_b_panel"), QStringLiteral("a_b")));
    // The name asked for already ends in "_", so a part of it would have to begin with "a_b1__".
    EXPECT_FALSE(belongsTo(QStringLiteral("a_b1_panel"), QStringLiteral("a_b1_")));
    EXPECT_FALSE(belongsTo(QStringLiteral("a_b1"), QStringLiteral("a_b")));
}

// A page read whole makes its name and id lookups on the first look-up: they must follow
// the document it was last built from (a rebuild after a change, an adopted page), or a
// writer finds components that are no longer there and misses the renamed ones.
TEST(ExtTypeTests, LookupsFollowTheDocumentTheyWereMadeFrom)
{
    PageIndex p;
    // Entry numbers are a 0, m 1, x 2, y 3 and the second y 4. The two y share name and id but
    // have different owners.
    p.loadFromText(pageXml(pageEntry(QStringLiteral("a"), QStringLiteral("TJTabControl")) +
                           pageEntry(QStringLiteral("m"), QStringLiteral("TJMenuH"), QString(), QStringLiteral("a")) +
                           pageEntry(QStringLiteral("x"), QStringLiteral("TJLabel"), QString(), QStringLiteral("a_sheet1")) +
                           pageEntry(QStringLiteral("y"), QStringLiteral("TJLabel"), QString(), QStringLiteral("a")) +
                           pageEntry(QStringLiteral("y"), QStringLiteral("TJButton"), QString(), QStringLiteral("a_sheet1"))));
    const auto names = [](const QList<const Comp*>& list) { return namesOf(list, true); };
    // Its own children apart from what its parts hold; the first of a name or id is found.
    EXPECT_EQ(names(p.childrenOf(QStringLiteral("a"))), QStringLiteral("m/1,y/3"));
    // The menu m moves behind the other children, although it comes before y in the document.
    EXPECT_EQ(names(p.childrenMenusLast(QStringLiteral("a"))), QStringLiteral("y/3,m/1"));
    EXPECT_EQ(names(p.heldBy(QStringLiteral("a"))), QStringLiteral("m/1,x/2,y/3,y/4"));
    EXPECT_EQ(names(p.childrenOf(QStringLiteral("a_sheet1"))), QStringLiteral("x/2,y/4"));
    EXPECT_EQ(p.find(QStringLiteral("y"))->index, 3);
    EXPECT_EQ(p.findByHtmlId(QStringLiteral("id_y"))->index, 3);
    EXPECT_EQ(p.ownerOf(QStringLiteral("a_sheet1"))->index, 0);

    // Renamed in the document and built again: the old name is gone, the new one found.
    p.comps[0].node.findChild(QStringLiteral("name")).setText(QStringLiteral("b"));
    p.comps[0].node.findChild(QStringLiteral("htmlId")).setText(QStringLiteral("id_b"));
    // The lookups above have already made their tables for the old names, so rebuild has to drop
    // these as well as read the entries again.
    p.rebuild();
    EXPECT_EQ(p.find(QStringLiteral("a")), nullptr);
    EXPECT_EQ(p.findByHtmlId(QStringLiteral("id_a")), nullptr);
    // x still has a_sheet1 as its pareant, but no component is called a any more, so the part has
    // lost its owner.
    EXPECT_EQ(p.ownerOf(QStringLiteral("a_sheet1")), nullptr);
    ASSERT_NE(p.find(QStringLiteral("b")), nullptr);
    EXPECT_EQ(p.findByHtmlId(QStringLiteral("id_b"))->index, 0);

    // Taken over by another index, before or after a look-up: the lookups go with the page.
    for (const bool lookedUp : {false, true}) {
        // A new source for each pass, since adopt leaves the one it took from without its page.
        PageIndex from;
        from.loadFromText(pageXml(pageEntry(QStringLiteral("c"), QStringLiteral("TJPanel")) +
                                  pageEntry(QStringLiteral("d"), QStringLiteral("TJLabel"), QString(), QStringLiteral("c"))));
        // This makes from build its lookups before the page is handed over; in the other pass the
        // first lookup happens in p.
        if (lookedUp) {
            EXPECT_NE(from.find(QStringLiteral("d")), nullptr);
        }
        p.adopt(from);
        EXPECT_EQ(p.find(QStringLiteral("b")), nullptr) << lookedUp;
        ASSERT_NE(p.find(QStringLiteral("d")), nullptr) << lookedUp;
        // Equal addresses show that the lookup leads into the list p now has.
        EXPECT_EQ(&p.comps[1], p.findByHtmlId(QStringLiteral("id_d"))) << lookedUp;
        EXPECT_EQ(names(p.childrenOf(QStringLiteral("c"))), QStringLiteral("d/1")) << lookedUp;
        EXPECT_EQ(from.find(QStringLiteral("d")), nullptr) << lookedUp;
    }

    // Looked up first from several threads at once: each finds what one thread would.
    PageIndex shared;
    QString xml;
    for (int i = 0; i < 200; ++i)
        xml += pageEntry(QStringLiteral("n%1").arg(i), QStringLiteral("TJLabel"));
    shared.loadFromText(pageXml(xml));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared, &wrong, t] {
            // Starts 0 to 3 with steps of 3 reach each index, some twice. Odd numbers go by name
            // and even ones by id, so threads 0 and 2 begin with the id lookup while 1 and 3 begin
            // with the name lookup. t is captured by value because the loop goes on changing it.
            for (int i = t; i < 200; i += 3) {
                const Comp* c = i % 2 ? shared.find(QStringLiteral("n%1").arg(i)) : shared.findByHtmlId(QStringLiteral("id_n%1").arg(i));
                // The null test comes first, so index is read only from an entry that was found.
                wrong += !c || c->index != i;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
