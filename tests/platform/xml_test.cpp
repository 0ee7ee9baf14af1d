/*
 * Exercises the XML document and its nodes: loading and writing back unchanged, lookups that
 * create what they miss, indentation of new elements, edits, refusal of bad input, and use from
 * several threads. Most tests load a short text, walk from documentElement() to a node, change
 * something and compare the whole output, so a difference in layout fails as surely as one in
 * content. A node refers into the tree of its document, so an edit made through it shows up in
 * that document's toText() and saved file.
 */
#include "support/harness.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>
#include <thread>
#include <vector>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// The test of a new document compares a saved file with this text, so it must stay equal to the
// declaration written for a document made by createRoot(), down to its line break.
const char* const kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Only the declaration and the page tags are added, so body has to bring its own tabs and its own
// CRLF line ends.
QString page(const QString& body)
{
    return QString::fromUtf8(kDecl) + QStringLiteral("<page>\r\n") + body + QStringLiteral("</page>\r\n");
}

// A page with an entry, a table with attributes and a few page elements.
QString samplePage()
{
    return page(QStringLiteral("\t<nameList>\r\n\t\t<name>page1_jButton1</name>\r\n\t</nameList>\r\n"
                               "\t<componet>\r\n\t\t<page1_jButton1>\r\n\t\t\t<name>page1_jButton1</name>\r\n"
                               "\t\t\t<type>TJButton</type>\r\n\t\t\t<events></events>\r\n\t\t</page1_jButton1>\r\n"
                               "\t</componet>\r\n\t<pageType>默认</pageType>\r\n\t<comments></comments>\r\n"));
}

TEST(XmlRoundTrip, UnchangedDocumentsComeOutByteForByte)
{
    // Each text holds something a writer could easily normalise: a carriage return given as a
    // reference, quotes left raw in text, attribute order, CDATA, comments outside the root, a
    // DOCTYPE, LF line ends or a missing final break. Empty elements are spelled as a start and an
    // end tag on purpose, because "<b/>" comes out as "<b></b>" and would not round-trip.
    const QString cases[] = {
        samplePage(),
        page(QStringLiteral("\t<nameList>\r\n\t</nameList>\r\n\t<componet>\r\n\t</componet>\r\n")),
        page(QStringLiteral("\t<memo>line1&#13;\nline2 &lt;b&gt; &amp; \"q\"</memo>\r\n")),
        page(QStringLiteral("\t<table>\r\n\t\t<tr height=\"30\" top=\"0\"><td colspan=\"2\" align=\"left\">x</td></tr>\r\n\t</table>\r\n")),
        page(QStringLiteral("\t<scriptText><![CDATA[if (a < b) {}]]></scriptText>\r\n\t<!-- note -->\r\n")),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <a>1</a>\n</root>"),    // LF, spaces, no final break
        QStringLiteral("<root><a>1</a><b></b></root>"),                                             // no declaration, one line
        QStringLiteral("<?xml version=\"1.0\"?>\r\n<!-- a > b -->\r\n<root>\r\n</root>\r\n<!-- tail -->\r\n"),
        QStringLiteral("<!DOCTYPE r [\r\n<!ELEMENT r ANY>\r\n]>\r\n<r>x</r>"),
    };
    for (const QString& text : cases) {
        XmlDocument doc;
        doc.loadFromText(text);
        EXPECT_EQ(doc.toText(), text);
    }
}

TEST(XmlRoundTrip, FileKeepsByteOrderMarkAndUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/p.xml";
    const QByteArray bytes = "\xEF\xBB\xBF" + samplePage().toUtf8();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    XmlDocument doc;
    doc.loadFromFile(platform::fs::designer(path)); // the designer's "\" form works too
    // Shows that the text was really decoded, which comparing bytes alone would not. It also looks
    // up an element that exists, so the document must still be written unchanged afterwards.
    EXPECT_EQ(doc.documentElement().child("pageType").text(), QStringLiteral("默认"));
    doc.saveToFile(path);
    EXPECT_EQ(testsupport::readBytes(path), bytes);
}

TEST(XmlLookup, MissingChildIsCreatedEmptyAsLastChildAndSaved)
{
    XmlDocument doc;
    doc.loadFromText(samplePage());
    XmlNode entry = doc.documentElement().child("componet").child("page1_jButton1");
    // Asking for the text is enough to create the element: child() adds what it does not find, so
    // this line that looks like a read changes the document.
    EXPECT_EQ(entry.child("htmlId").text(), QString());
    EXPECT_EQ(entry.childAt(entry.childCount() - 1).nodeName(), "htmlId");
    EXPECT_EQ(doc.documentElement().child("backgroundColor").text(), QString());

    // Differs from samplePage() in two lines: htmlId at three tabs inside the entry, and
    // backgroundColor at one tab as the last child of the page.
    const QString expected = page(QStringLiteral(
        "\t<nameList>\r\n\t\t<name>page1_jButton1</name>\r\n\t</nameList>\r\n"
        "\t<componet>\r\n\t\t<page1_jButton1>\r\n\t\t\t<name>page1_jButton1</name>\r\n"
        "\t\t\t<type>TJButton</type>\r\n\t\t\t<events></events>\r\n\t\t\t<htmlId></htmlId>\r\n\t\t</page1_jButton1>\r\n"
        "\t</componet>\r\n\t<pageType>默认</pageType>\r\n\t<comments></comments>\r\n\t<backgroundColor></backgroundColor>\r\n"));
    EXPECT_EQ(doc.toText(), expected) << testsupport::lineDiff(expected, doc.toText()).toStdString();
}

TEST(XmlLookup, NamesAreCaseSensitiveAndFindChildNeverCreates)
{
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<r><name>a</name></r>"));
    XmlNode root = doc.documentElement();
    // The lookups that must not create come first. Once child("Name") has run further down, the
    // element exists and these checks could no longer hold.
    EXPECT_TRUE(root.findChild("Name").isNull());
    EXPECT_FALSE(root.hasChild("NAME"));
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_EQ(root.child("Name").text(), QString()); // a different element, created
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.child("name").text(), "a");
    EXPECT_EQ(doc.toText(), "<r><name>a</name><Name></Name></r>");
}

TEST(XmlLookup, ChildByIndexOutOfRangeThrowsListError)
{
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<r>\r\n\t<a/>\r\n\t<b/>\r\n</r>"));
    XmlNode root = doc.documentElement();
    EXPECT_EQ(root.childCount(), 2); // layout whitespace is not a child
    EXPECT_EQ(root.childAt(1).nodeName(), "b");
    // With two children the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int bad : {-1, 2, 100})
        EXPECT_THROW(root.childAt(bad), platform::EListError) << bad;
    EXPECT_EQ(root.childAt(1).indexInParent(), 1);
    EXPECT_EQ(root.childAt(0).nextSibling().nodeName(), "b");
    // Stepping beyond the first sibling gives a null node and does not throw, unlike an index out
    // of range.
    EXPECT_TRUE(root.childAt(0).previousSibling().isNull());
}

TEST(XmlLookup, NullNodeFailsLoudlyInsteadOfCrashing)
{
    // A default-constructed node belongs to no document. Of the calls tried here only nodeName()
    // answers, with an empty string; the others throw.
    XmlNode none;
    EXPECT_THROW(none.text(), platform::EAccessError);
    EXPECT_THROW(none.child("a"), platform::EAccessError);
    EXPECT_THROW(none.childCount(), platform::EAccessError);
    EXPECT_EQ(none.nodeName(), QString());
}

TEST(XmlLookup, InvalidElementNamesAreRefused)
{
    // A name read from outside must not turn the saved file into something unreadable.
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<r/>"));
    XmlNode root = doc.documentElement();
    // These names match no child, so child() would have to create an element with them, and that
    // is where it refuses. Position matters: "1abc" and "-x" fail on their first character, while
    // the digit in "page1_jButton1" and the hyphen in "a-b.c" are accepted further in.
    for (const char* bad : {"", "1abc", "a b", "a<b", "a/b", "-x", "a&b"})
        EXPECT_THROW(root.child(QString::fromUtf8(bad)), platform::EXmlError) << bad;
    for (const char* good : {"page1_jButton1", "a-b.c", "_x", "中文"})
        EXPECT_NO_THROW(root.addChild(QString::fromUtf8(good))) << good;
    EXPECT_THROW(root.setAttribute("a b", "1"), platform::EXmlError);
}

// before and after are whole documents, so a case also checks that the rest of the text stays as
// it was.
struct IndentCase {
    const char* name;
    const char* before;
    const char* path; // "/"-separated lookups from the root; each creates when missing
    const char* after;
};

TEST(XmlIndent, CreatedElementsAreIndentedLikeTheirSurroundings)
{
    // A new element takes the line break and indent used around it. In "one-line document" the
    // sibling b has no break before it, so c gets none either, whereas the empty root has no
    // pattern to follow and gets CRLF and a tab. Inside an element that holds text nothing is
    // added around the new child, since added whitespace would become part of that text.
    const IndentCase cases[] = {
        {"after siblings", "<r>\r\n\t<a>1</a>\r\n</r>", "b", "<r>\r\n\t<a>1</a>\r\n\t<b></b>\r\n</r>"},
        {"empty section on two lines", "<r>\r\n\t<s>\r\n\t</s>\r\n</r>", "s/n", "<r>\r\n\t<s>\r\n\t\t<n></n>\r\n\t</s>\r\n</r>"},
        {"empty element", "<r>\r\n\t<s></s>\r\n</r>", "s/n", "<r>\r\n\t<s>\r\n\t\t<n></n>\r\n\t</s>\r\n</r>"},
        {"nested creation", "<r>\r\n\t<s></s>\r\n</r>", "s/n/m", "<r>\r\n\t<s>\r\n\t\t<n>\r\n\t\t\t<m></m>\r\n\t\t</n>\r\n\t</s>\r\n</r>"},
        {"empty root", "<r></r>", "a", "<r>\r\n\t<a></a>\r\n</r>"},
        {"one-line document", "<r><a><b>1</b></a></r>", "a/c", "<r><a><b>1</b><c></c></a></r>"},
        {"element holding text", "<r>\r\n\t<a>x</a>\r\n</r>", "a/c", "<r>\r\n\t<a>x<c></c></a>\r\n</r>"},
        {"LF and spaces", "<r>\n  <a>1</a>\n</r>", "b", "<r>\n  <a>1</a>\n  <b></b>\n</r>"},
    };
    for (const IndentCase& c : cases) {
        XmlDocument doc;
        doc.loadFromText(QString::fromUtf8(c.before));
        // For "s/n/m" the loop finds s, creates n in it and then m in the new n, so the last step
        // has to indent below an element that did not exist a moment earlier.
        XmlNode n = doc.documentElement();
        for (const QString& step : QString::fromUtf8(c.path).split('/'))
            n = n.child(step);
        EXPECT_EQ(doc.toText(), QString::fromUtf8(c.after)) << c.name;
    }
}

TEST(XmlIndent, InsertBeforeAndAfterKeepSiblingIndentation)
{
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<r>\r\n\t<a></a>\r\n\t<c></c>\r\n</r>"));
    XmlNode root = doc.documentElement();
    // The reference nodes a and c already exist, so looking them up creates nothing. d goes after
    // the last child and first before the first one, which covers both ends of the list.
    root.insertChildBefore("b", root.child("c"));
    root.insertChildAfter("d", root.child("c"));
    root.insertChildBefore("first", root.child("a"));
    EXPECT_EQ(doc.toText(),
              "<r>\r\n\t<first></first>\r\n\t<a></a>\r\n\t<b></b>\r\n\t<c></c>\r\n\t<d></d>\r\n</r>");
    XmlDocument other;
    other.loadFromText(QStringLiteral("<x/>"));
    // The reference node has to be a child of the node being changed; the root of another document
    // is refused.
    EXPECT_THROW(root.insertChildBefore("e", other.documentElement()), platform::EXmlError);
}

TEST(XmlEdit, RemovingChildrenTidiesTheirLines)
{
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<r>\r\n\t<s>\r\n\t\t<a></a>\r\n\t\t<b></b>\r\n\t</s>\r\n</r>"));
    XmlNode s = doc.documentElement().child("s");
    // The line of a goes with it, so no blank line stays behind between the tag of s and b.
    s.removeChild(s.child("a"));
    EXPECT_EQ(doc.toText(), "<r>\r\n\t<s>\r\n\t\t<b></b>\r\n\t</s>\r\n</r>");
    s.removeChild(s.child("b"));
    // With the last child gone the break and the tabs inside s go too, leaving "<s></s>". Adding c
    // next has to bring both lines back.
    EXPECT_EQ(doc.toText(), "<r>\r\n\t<s></s>\r\n</r>");
    s.addChild("c");
    EXPECT_EQ(doc.toText(), "<r>\r\n\t<s>\r\n\t\t<c></c>\r\n\t</s>\r\n</r>");
    s.removeAllChildren();
    EXPECT_EQ(s.childCount(), 0);
    XmlDocument other;
    other.loadFromText(QStringLiteral("<x><y/></x>"));
    // y is a child, but not of s, and that alone makes the removal fail.
    EXPECT_THROW(s.removeChild(other.documentElement().child("y")), platform::EXmlError);
}

TEST(XmlEdit, TextIgnoresLayoutButKeepsRealWhitespaceAndMarkup)
{
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<r>\r\n\t<a> x </a>\r\n\t<b>1 &lt; 2</b>\r\n\t<c><![CDATA[<p>]]></c>\r\n"
                                    "\t<s>\r\n\t</s>\r\n\t<sp> </sp>\r\n</r>"));
    XmlNode root = doc.documentElement();
    // The breaks and tabs between child elements are layout and do not count as text of the root.
    EXPECT_EQ(root.text(), QString());
    EXPECT_EQ(root.child("s").text(), QString()); // a section written on two lines
    // A single space is content, while the break and tab inside s are not, though both elements
    // hold only whitespace.
    EXPECT_EQ(root.child("sp").text(), " ");
    EXPECT_EQ(root.child("a").text(), " x ");
    EXPECT_EQ(root.child("b").text(), "1 < 2");
    EXPECT_EQ(root.child("c").text(), "<p>");
    root.child("a").setText(QStringLiteral("a&b<c>\r\nnext"));
    root.child("b").setText(QString());
    // Reading the output into a second document shows that the escaping of &, < and the line break
    // is undone exactly on loading.
    XmlDocument again;
    again.loadFromText(doc.toText());
    EXPECT_EQ(again.documentElement().child("a").text(), "a&b<c>\r\nnext");
    EXPECT_TRUE(doc.toText().contains("<b></b>"));
}

// Every element of a document loaded for reading reads as in the same document loaded
// whole: its text (layout, mixed content, CDATA, references, comments), its lone text and
// its element children.
TEST(XmlDocumentLoad, ADocumentLoadedForReadingReadsAsOneLoadedWhole)
{
    // Each element stands for one way text can be stored: before, between and after children, in
    // CDATA, beside a comment, as references, as whitespace only, or not at all.
    const QByteArray xml = QByteArrayLiteral(
        "<r>\r\n\t<a> x </a>\r\n\t<b>1 &lt; 2</b>\r\n\t<c><![CDATA[<p>]]></c>\r\n\t<s>\r\n\t</s>\r\n\t<sp> </sp>"
        "<e></e><e2/><mix>lead<i>in</i>tail</mix><mixws>\r\n\t<i>in</i>\r\n</mixws><lead> <i/>after</lead>"
        "<cd>t<![CDATA[c]]></cd><cm><!--n-->t</cm><cm2>t<!--n--></cm2><ref>&#x4e2d;&amp;</ref><zh>默认</zh>"
        "<nest><n><id>1</id><name>item</name></n><n><id>2</id></n></nest><tab>\t</tab></r>");
    XmlDocument whole, reading;
    whole.loadFromData(xml, QStringLiteral("whole.xml"));
    reading.loadForReading(xml, QStringLiteral("reading.xml"));
    // A stack of node pairs takes the place of recursion. Both nodes of a pair come from the same
    // position in the two trees, so any difference found belongs to the loading mode.
    std::vector<std::pair<XmlNode, XmlNode>> pending{{whole.documentElement(), reading.documentElement()}};
    int compared = 0;
    while (!pending.empty()) {
        const auto [w, r] = pending.back();
        pending.pop_back();
        const QString name = w.nodeName();
        SCOPED_TRACE(name.toStdString());
        // Asserted, not just expected, like the child count below: with different trees the
        // comparisons that follow would pair up unrelated nodes.
        ASSERT_EQ(r.nodeName(), name);
        EXPECT_EQ(r.text(), w.text());
        // Needed beside the comparison above because a null and an empty QString compare equal.
        EXPECT_EQ(r.text().isNull(), w.text().isNull());
        const char* lw = platform::loneTextOf(w.raw());
        const char* lr = platform::loneTextOf(r.raw());
        // The result can be null, so the two must first agree on that; the strings are compared
        // only when both exist.
        EXPECT_EQ(lr == nullptr, lw == nullptr);
        if (lw && lr)
            EXPECT_STREQ(lr, lw);
        ASSERT_EQ(r.childCount(), w.childCount());
        for (int i = 0; i < w.childCount(); ++i)
            pending.emplace_back(w.childAt(i), r.childAt(i));
        ++compared;
    }
    // The root, its 17 children, the three i elements and the five elements inside the two n
    // entries make 26. The count shows that the walk reached everything.
    EXPECT_EQ(compared, 26);
    // The texts do live in their elements there.
    EXPECT_FALSE(reading.documentElement().findChild(QStringLiteral("a")).raw().first_child());
    // Such a document is only read: a text is not put into its elements.
    EXPECT_THROW(reading.documentElement().findChild(QStringLiteral("a")).setText(QStringLiteral("y")), platform::EAccessError);
}

TEST(XmlEdit, AttributesAndCopiesAcrossDocuments)
{
    XmlDocument src;
    src.loadFromText(QStringLiteral("<page>\r\n\t<table>\r\n\t\t<tr height=\"30\">\r\n\t\t\t<td colspan=\"2\">x</td>\r\n\t\t</tr>\r\n\t</table>\r\n</page>"));
    XmlDocument dst;
    dst.loadFromText(QStringLiteral("<page>\r\n\t<componet>\r\n\t\t<e>\r\n\t\t\t<name>e</name>\r\n\t\t</e>\r\n\t</componet>\r\n</page>"));
    XmlNode e = dst.documentElement().child("componet").child("e");
    // The copy is indented for its new place: table moves from one tab to three, tr from two to
    // four and td from three to five. The returned node is the copy in dst, so the attribute set
    // on it below shows up in dst.
    XmlNode copy = e.appendCopy(src.documentElement().child("table"));
    EXPECT_EQ(copy.child("tr").attribute("height"), "30");
    EXPECT_FALSE(copy.child("tr").hasAttribute("top"));
    copy.child("tr").setAttribute("top", "0");
    EXPECT_EQ(dst.toText(),
              "<page>\r\n\t<componet>\r\n\t\t<e>\r\n\t\t\t<name>e</name>\r\n\t\t\t<table>\r\n\t\t\t\t<tr height=\"30\" top=\"0\">\r\n"
              "\t\t\t\t\t<td colspan=\"2\">x</td>\r\n\t\t\t\t</tr>\r\n\t\t\t</table>\r\n\t\t</e>\r\n\t</componet>\r\n</page>");
    // Copying a node into itself copies what it held before.
    XmlNode table = src.documentElement().child("table");
    // After this, table holds its old tr and a copy of itself with only that tr inside. If the
    // copy followed the growing original, it would never end.
    table.appendCopy(table);
    EXPECT_EQ(table.childCount(), 2);
    EXPECT_EQ(table.childAt(1).child("tr").child("td").text(), "x");
}

TEST(XmlDocumentLoad, BadInputThrowsXmlErrorAndLeavesTheDocumentEmpty)
{
    // In turn: nothing, only spaces, an unclosed root, mismatched tags, two roots, no element at
    // all, and stray text after and before the root.
    const char* bad[] = {"", "   ", "<r>", "<r></x>", "<a/><b/>", "text only", "<a/>junk", "junk<a/>"};
    for (const char* text : bad) {
        XmlDocument doc;
        // A document that was never filled is empty anyway; loading a good one first makes the
        // isEmpty() check below mean something.
        doc.loadFromText(QStringLiteral("<ok/>"));
        EXPECT_THROW(doc.loadFromText(QString::fromUtf8(text)), platform::EXmlError) << text;
        EXPECT_TRUE(doc.isEmpty()) << text;
    }
    XmlDocument doc;
    EXPECT_THROW(doc.loadFromFile("/nonexistent/folder/p.xml"), platform::EXmlError);
    // Asking an empty document for its root gives a null node, not an exception.
    EXPECT_TRUE(doc.documentElement().isNull());
}

// A document read on another thread is taken over by a swap: what lies around the root
// (mark, prolog, tail) and the file name must go with it, or it would be written back
// with another file's layout.
TEST(XmlDocumentSwap, DocumentsTradeContentLayoutAndFileName)
{
    QTemporaryDir dir;
    // This file has a byte-order mark, a declaration and comments on both sides of the root, and
    // the other has none of them, so any part that failed to move would show in the saved bytes.
    const QByteArray first = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- a -->\r\n<root>\r\n\t<a>1</a>\r\n</root>\r\n<!-- tail -->\r\n";
    const QByteArray second = "<other><b>2</b></other>";
    testsupport::writeBytes(dir.path() + "/first.xml", first);
    testsupport::writeBytes(dir.path() + "/second.xml", second);
    XmlDocument one;
    XmlDocument two;
    one.loadFromFile(dir.path() + "/first.xml");
    two.loadFromFile(dir.path() + "/second.xml");
    // Taken before the swap, it refers into the tree read from first.xml, which two holds
    // afterwards.
    const XmlNode a = one.documentElement().child("a");

    one.swap(two);
    EXPECT_EQ(one.fileName(), dir.path() + "/second.xml");
    EXPECT_EQ(two.fileName(), dir.path() + "/first.xml");
    EXPECT_EQ(one.documentElement().nodeName(), QStringLiteral("other"));
    EXPECT_EQ(a.text(), QStringLiteral("1")) << "a node keeps its document";
    one.saveToFile(dir.path() + "/one.xml");
    two.saveToFile(dir.path() + "/two.xml");
    EXPECT_EQ(testsupport::readBytes(dir.path() + "/one.xml"), second);
    EXPECT_EQ(testsupport::readBytes(dir.path() + "/two.xml"), first);
}

TEST(XmlDocumentSave, NewDocumentGetsDeclarationAndTabbedLines)
{
    QTemporaryDir dir;
    XmlDocument doc;
    XmlNode root = doc.createRoot("process");
    // Called only for its side effect, which is to create the empty element.
    root.child("updateProjectName");
    root.child("delete").addChild("page").setText("3");
    doc.saveToFile(dir.path() + "/process.xml");
    // No layout was given anywhere above, so the declaration, the CRLF breaks, the tabs and the
    // final break all come from the document class.
    EXPECT_EQ(QString::fromUtf8(testsupport::readBytes(dir.path() + "/process.xml")),
              QString::fromUtf8(kDecl) + "<process>\r\n\t<updateProjectName></updateProjectName>\r\n\t<delete>\r\n\t\t<page>3</page>\r\n"
                                         "\t</delete>\r\n</process>\r\n");
    // A save that cannot open its target throws EFileError, while a load from a missing path
    // throws EXmlError. Callers have to catch them separately.
    EXPECT_THROW(doc.saveToFile(dir.path() + "/missing/folder/x.xml"), platform::EFileError);
}

} // namespace

namespace {

// What another XML reader makes of an element's text or attribute.
QString readByOthers(const QString& xml, const QString& element, const QString& attribute = QString())
{
    // Qt's own reader is an independent judge: it turns a raw CRLF into a line feed, as XML asks
    // of parsers. atEnd() is also true after a parse error, so malformed output ends in the "<not
    // found>" result and not in an endless loop.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
            return attribute.isEmpty() ? r.readElementText() : r.attributes().value(attribute).toString();
    }
    return QStringLiteral("<not found>");
}

} // namespace

// Written raw, a carriage return came back from every other reader as a plain line feed.
TEST(XmlDocumentSave, CarriageReturnsInTextAndAttributesAreWrittenAsReferences)
{
    XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page>\r\n\t<memo>x</memo>\r\n\t<table></table>\r\n</page>\r\n"));
    XmlNode root = doc.documentElement();
    // Only the carriage returns become references. "line1\r\nline2\r" is written as line1&#13;, a
    // raw line feed, then line2&#13;, and a reader puts the original together again.
    root.child("memo").setText(QStringLiteral("line1\r\nline2\r"));
    root.child("table").setAttribute("note", QStringLiteral("a\rb"));
    // An element whose whole text is one carriage return must not be mistaken for an element with
    // nothing but layout in it.
    root.child("lone").setText(QStringLiteral("\r"));
    const QString text = doc.toText();
    EXPECT_EQ(text, QStringLiteral("<page>\r\n\t<memo>line1&#13;\nline2&#13;</memo>\r\n\t<table note=\"a&#13;b\"></table>\r\n"
                                   "\t<lone>&#13;</lone>\r\n</page>\r\n"))
        << "layout line breaks stay as they are";
    EXPECT_EQ(readByOthers(text, "memo"), QStringLiteral("line1\r\nline2\r"));
    EXPECT_EQ(readByOthers(text, "table", "note"), QStringLiteral("a\rb"));
    EXPECT_EQ(root.child("memo").text(), QStringLiteral("line1\r\nline2\r")) << "the document in memory is unchanged";

    XmlDocument again;
    again.loadFromText(text);
    EXPECT_EQ(again.documentElement().child("memo").text(), QStringLiteral("line1\r\nline2\r"));
    // A second pass gives the same text, so the references are neither doubled nor escaped again.
    EXPECT_EQ(again.toText(), text);
}

TEST(XmlDocumentSave, CarriageReturnEscapeNeverMeetsTheDocumentsOwnControlCharacters)
{
    // Control characters and spelled-out escapes the document already holds must come
    // out as they were, beside the carriage returns.
    XmlDocument doc;
    // The reference in a and the one in the attribute of b are real control characters. Those in
    // the comment and the CDATA section are only spelled-out text, which must not be converted.
    doc.loadFromText(QStringLiteral("<r><a>&#1;</a><!-- &#02; --><b x=\"&#3;\"/><c><![CDATA[&#04;]]></c></r>"));
    doc.documentElement().child("d").setText(QStringLiteral("1\r2"));
    const QString text = doc.toText();
    // Real control characters come out with two digits, so &#1; becomes &#01;, while the
    // spelled-out ones stay as they were. The self-closing b is written with an end tag, and the
    // carriage return in d becomes &#13; among them without disturbing any.
    EXPECT_EQ(text, QStringLiteral("<r><a>&#01;</a><!-- &#02; --><b x=\"&#03;\"></b><c><![CDATA[&#04;]]></c>"
                                   "<d>1&#13;2</d></r>"));
    EXPECT_EQ(doc.documentElement().child("a").text(), QStringLiteral("\x01"));
}

// A damaged name read as U+FFFD was written back over the user's text by the next save.
TEST(XmlDocumentLoad, TextThatIsNotUtf8IsRefusedWithTheFileAndLine)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/main.xml";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"GBK name", QByteArray("<project>\r\n<name>") + QByteArray("\xC4\xA3\xB0\xE5", 4) + "</name></project>"},
        {"stray continuation", QByteArray("<r>\r\n\x80</r>")},
        {"overlong slash", QByteArray("<r>\r\n\xC0\xAF</r>")},
        {"surrogate", QByteArray("<r>\r\n\xED\xA0\x80</r>")},
        {"past U+10FFFF", QByteArray("<r>\r\n\xF4\x90\x80\x80</r>")},
        {"cut short at the end", QByteArray("<r>\r\n</r>\xE4\xB8")},
        {"cut short inside", QByteArray("<r>\r\n\xE4\xB8<x/></r>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeBytes(path, c.bytes);
        XmlDocument doc;
        // Written as try and catch because the message is checked too: it has to name the file and
        // the line.
        try {
            doc.loadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const platform::EXmlError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("not valid UTF-8 at line 2")) << e.message().toStdString();
        }
        EXPECT_TRUE(doc.isEmpty());
        // A refused load must leave the file on disk exactly as it was.
        EXPECT_EQ(testsupport::readBytes(path), c.bytes);
    }
    // "图片" in GBK happens to be valid UTF-8, and four-byte characters are fine.
    testsupport::writeBytes(path, QByteArray("<r>\xCD\xBC\xC6\xAC \xF0\x9F\x98\x80</r>"));
    XmlDocument doc;
    doc.loadFromFile(path);
    // The check asks only whether the bytes form UTF-8, not whether they mean what the writer
    // intended, so these load as other letters.
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("ͼƬ 😀"));
}

TEST(XmlDocumentLoad, Utf8CheckFindsABadSequenceAtAnyOffsetInLongAsciiRuns)
{
    // ASCII is passed over in blocks of sixty-four bytes, then sixteen, then eight: every
    // offset of a 200-byte run puts a sequence in a block, across the edge of one or in
    // the tail shorter than any, and none hides there.
    const struct {
        const char* what;
        QByteArray bytes;
        bool valid;
    } inserts[] = {
        {"two bytes", QByteArray("\xC3\xA9"), true},
        {"three bytes", QByteArray("\xE9\xBB\x98"), true},
        {"four bytes", QByteArray("\xF0\x9F\x98\x80"), true},
        {"stray continuation", QByteArray("\x80"), false},
        {"overlong", QByteArray("\xC0\xAF"), false},
        {"surrogate", QByteArray("\xED\xA0\x80"), false},
        {"past U+10FFFF", QByteArray("\xF4\x90\x80\x80"), false},
    };
    // Runs from 0 to 200 inclusive, so a sequence is placed before the first letter, between any
    // two and after the last.
    for (const auto& c : inserts)
        for (int at = 0; at <= 200; ++at) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at));
            QByteArray bytes(200, 'a');
            bytes.insert(at, c.bytes);
            EXPECT_EQ(platform::isUtf8Text(bytes), c.valid);
            // Two of them, the second a block further on.
            QByteArray twice = bytes;
            // The second insertion lands at least 70 bytes on and so never splits the first, which
            // has four bytes at most. Near the end qMin turns it into an append: at 200 the target
            // 270 lies past the text.
            twice.insert(qMin<int>(twice.size(), at + 70), c.bytes);
            EXPECT_EQ(platform::isUtf8Text(twice), c.valid);
            // The same sequence cut short by the end of the text.
            if (c.bytes.size() > 1) {
                // Holds the letters before the position and the sequence without its last byte, so
                // it is invalid even where c.valid is true. Single bytes are skipped because
                // nothing would be left of them and the text would be plain ASCII.
                QByteArray cut(at, 'a');
                cut += c.bytes.left(c.bytes.size() - 1);
                EXPECT_FALSE(platform::isUtf8Text(cut));
            }
        }
    EXPECT_TRUE(platform::isUtf8Text(QByteArray(1000, 'x')));
    EXPECT_TRUE(platform::isUtf8Text(QByteArray()));
}

namespace {

TEST(XmlDocumentLoad, FilesReadOneAfterAnotherReadAsTheirOwnBytes)
{
    // Read in turn on one thread, then again on another: a larger file before a smaller
    // one, a file of more than a few megabytes, a byte-order mark, a broken file whose
    // error line must count its own lines only, and an empty file.
    QTemporaryDir dir;
    // 5 << 20 is 5,242,880 letters, each one byte in UTF-8.
    const QString big = QStringLiteral("<r>") + QString(5 << 20, QLatin1Char('x')) + QStringLiteral("</r>");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* error; // null: loads
    } files[] = {
        {"larger", page(QStringLiteral("\t<a>one</a>\r\n\t<b>") + QString(3000, QLatin1Char('y')) + QStringLiteral("</b>\r\n")).toUtf8(), nullptr},
        {"smaller", QByteArray("<r>\n<s>two</s></r>"), nullptr},
        {"outsize", big.toUtf8(), nullptr},
        {"mark", QByteArray("\xEF\xBB\xBF<r>\r\n<s>three</s>\r\n</r>\r\n"), nullptr},
        {"broken", QByteArray("<r>\n<s>\n</r>"), "at line 3"},
        {"not UTF-8", QByteArray("<r>\n\x80</r>"), "not valid UTF-8 at line 2"},
        {"empty", QByteArray(), "at line 1"},
        {"after all", QByteArray("<r><s>four</s></r>"), nullptr},
    };
    for (int i = 0; i < int(std::size(files)); ++i)
        testsupport::writeBytes(dir.filePath(QString::number(i)), files[i].bytes);
    auto readAll = [&] {
        for (int i = 0; i < int(std::size(files)); ++i) {
            SCOPED_TRACE(files[i].what);
            const QString path = dir.filePath(QString::number(i));
            XmlDocument doc;
            if (files[i].error) {
                try {
                    doc.loadFromFile(path);
                    ADD_FAILURE() << "loaded";
                } catch (const platform::EXmlError& e) {
                    EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(files[i].error))) << e.message().toStdString();
                }
                EXPECT_TRUE(doc.isEmpty());
                continue;
            }
            doc.loadFromFile(path);
            XmlDocument fromText;
            // The mark is three bytes and belongs to the file, not to the text, so it is cut off
            // before the text is loaded for comparison.
            fromText.loadFromText(QString::fromUtf8(files[i].bytes.startsWith("\xEF\xBB\xBF") ? files[i].bytes.mid(3) : files[i].bytes));
            EXPECT_EQ(doc.toText(), fromText.toText());
            // The same name is used for every file, so each save also has to replace what a longer
            // or shorter one left there.
            const QString saved = dir.filePath(QStringLiteral("saved"));
            doc.saveToFile(saved);
            EXPECT_EQ(testsupport::readBytes(saved), files[i].bytes);
        }
    };
    readAll();
    // The second run starts on a thread that has read nothing yet. The lambda uses dir and files
    // by reference, so the thread has to be joined before they go out of scope.
    std::thread other(readAll);
    other.join();
}

TEST(XmlDocumentLoad, DocumentsFreedOnOtherThreadsLeaveOthersIntact)
{
    // Documents read on one thread and let go on another, many times over, while the
    // documents kept keep their text.
    QTemporaryDir dir;
    QString body;
    // arg() replaces every %1, so one call fills both tags and the value: <e7>value 7</e7>. The
    // children run from e0 to e399, which makes childAt(399) the last.
    for (int i = 0; i < 400; ++i)
        body += QStringLiteral("\t<e%1>value %1</e%1>\r\n").arg(i);
    const QString path = dir.filePath(QStringLiteral("p.xml"));
    testsupport::writeBytes(path, page(body).toUtf8());
    std::vector<std::unique_ptr<XmlDocument>> kept;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<XmlDocument>> read(4);
        std::thread reader([&] {
            for (auto& d : read) {
                d = std::make_unique<XmlDocument>();
                d->loadFromFile(path);
            }
        });
        // The vector is shared without a lock; joining each thread before the next step keeps only
        // one of them at it at a time.
        reader.join();
        // Moving the first document out leaves a null pointer in its slot, so the freeing thread
        // below destroys the other three. Over 20 rounds, 20 documents are kept and 60 are freed.
        kept.push_back(std::move(read[0]));
        std::thread freer([&] { read.clear(); });
        freer.join();
        // Read on the main thread right after the others were freed elsewhere, so a fresh load has
        // to work with whatever state those frees left.
        XmlDocument here;
        here.loadFromFile(path);
        EXPECT_EQ(here.documentElement().childAt(399).text(), QStringLiteral("value 399"));
    }
    // By now the threads that read these documents have long ended, and the text must still be
    // complete.
    for (const auto& d : kept)
        EXPECT_EQ(d->toText(), page(body));
}

} // namespace
