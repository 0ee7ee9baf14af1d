/*
 * Loads the same page summary in two ways and compares the outcomes as text. A summary, or the
 * error that took its place, is turned into one string, so pages that load and pages that fail go
 * through the same comparison. The pages come from a table of built documents, each marked with
 * whether the scan is expected to take it, and from the XML fixtures on disk. The table is run in
 * its order on one thread, which matters for its last entries, where a small page follows large
 * ones. Pages that the scan takes are also loaded whole from the returned bytes and from the file.
 */
#include "generator/sitegen_summaryscan.h"
#include "platform/errors.h"
#include "support/harness.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstring>
#include <deque>
#include <string>
#include <gtest/gtest.h>

// A page's summary scanned from its bytes must be the one the whole read keeps, to the
// null-ness of each text, and a page the whole read refuses must not pass the scan: it is
// read whole then, and fails with the whole read's error.
namespace {

using sitegen::PageIndex;

// QString compares a null text equal to an empty one, so the difference is made visible: null
// gives <null>, empty gives []. The brackets also show spaces at the ends and keep a text that
// reads "<null>" apart from a real null.
QString shown(const QString& s) { return s.isNull() ? QStringLiteral("<null>") : QLatin1Char('[') + s + QLatin1Char(']'); }

// Everything a summary answers, as text: the entries, their kept texts (and one that is not
// kept), the id keys, the kinds, and the page settings of every name the file holds.
QString describe(const PageIndex& p, const QByteArray& bytes)
{
    QString out = QStringLiteral("%1 entries\n").arg(p.comps.size());
    QSet<QString> kinds;
    for (const sitegen::Comp& c : p.comps) {
        // The index is filled in first, then the five texts in one call. That call replaces its
        // markers in a single pass, so a "%3" inside a name is printed as it is and not taken for
        // a marker.
        out += QStringLiteral("%1: %2 %3 %4 %5 %6").arg(c.index).arg(shown(c.name), shown(c.type), shown(c.pareant), shown(c.htmlId), shown(c.style));
        // The array of element names ends with a null pointer, which stops the loop.
        for (int i = 0; PageIndex::kSummaryElements[i]; ++i)
            out += QLatin1Char(' ') + shown(c.get(QLatin1String(PageIndex::kSummaryElements[i])));
        out += QLatin1Char(' ') + shown(c.get(QLatin1String("text"))) + QLatin1Char('\n');
        kinds.insert(c.type);
    }
    out += QStringLiteral("ids");
    for (quint32 k : p.idKeys())
        out += QLatin1Char(' ') + QString::number(k);
    out += QLatin1Char('\n');
    // A type that the built pages do not use, so that a wrong "yes" from hasKind would show up as
    // well as a wrong "no".
    kinds.insert(QStringLiteral("TJNone"));
    for (const QString& k : kinds)
        if (p.hasKind(k))
            out += QStringLiteral("kind %1\n").arg(k);
    // Finds names after "<", so end tags, declarations and comments do not match. It is looser
    // than a parser and may pick up a name inside an attribute value, which merely asks the page
    // about one name more. Damaged UTF-8 becomes replacement characters and does not stop the
    // search.
    static const QRegularExpression names(QStringLiteral("<([A-Za-z_:][A-Za-z0-9_:.-]*)"));
    QSet<QString> seen;
    for (const QRegularExpressionMatch& m : names.globalMatch(QString::fromUtf8(bytes))) {
        const QString name = m.captured(1);
        if (!seen.contains(name)) {
            seen.insert(name);
            // Names from inside components and nested lists are asked for too, so a value wrongly
            // answered for one of them would show in the comparison.
            const QString value = p.page(name);
            if (!value.isNull())
                out += QStringLiteral("page %1 = %2\n").arg(name, shown(value));
        }
    }
    return out;
}

// The summary read the usual way, or whole; an error's text in place of it.
QString readSummary(const QString& path, const QByteArray& bytes, bool whole)
{
    // Declared outside the condition so that the object lives until the function returns and
    // covers the load below. When whole is false the pointer stays null and the load goes the
    // usual way.
    std::unique_ptr<sitegen::WholeSummaryReads> off;
    if (whole)
        off = std::make_unique<sitegen::WholeSummaryReads>();
    PageIndex p;
    try {
        p.loadSummaryFromFile(path);
    } catch (const platform::ETarvik& e) {
        // Type and message both go into the text, so two failing reads compare equal only if they
        // fail with the same error.
        return QStringLiteral("error %1: %2").arg(e.typeName(), e.message());
    }
    // Holds for both ways of reading: once a summary is loaded, the page keeps neither the
    // document nor its root.
    EXPECT_TRUE(p.doc.isEmpty());
    EXPECT_TRUE(p.root.isNull());
    return describe(p, bytes);
}

// A page read whole, as its writer sees its entries.
QString describeWhole(const PageIndex& p)
{
    QString out = QStringLiteral("%1 entries\n").arg(p.comps.size());
    for (const sitegen::Comp& c : p.comps) {
        out += QStringLiteral("%1: %2 %3 %4 %5 %6").arg(c.index).arg(shown(c.name), shown(c.type), shown(c.pareant), shown(c.htmlId), shown(c.style));
        // Five of these texts are already printed from the members above. Asking for them again
        // through get checks both routes to the same value, and "text" is added as one that a
        // summary does not keep.
        for (const char* e : {"name", "type", "pareant", "htmlId", "style", "text"})
            out += QLatin1Char(' ') + shown(c.get(QLatin1String(e)));
        out += QLatin1Char('\n');
    }
    return out;
}

// Nothing is escaped, so the inner part may be markup, entities or damaged bytes. It is read as a
// C string and would end at a NUL, which is why the page with a NUL byte is put together by hand.
QByteArray entry(const char* tag, const char* inner) { return QByteArray("<") + tag + ">" + inner + "</" + tag + ">"; }

// A designer's page: declaration, CRLF and tab indentation, settings around the list.
QByteArray designerPage(const QByteArray& comps, const QByteArray& settings = "<pageType>默认</pageType>")
{
    // The children of "componet" become the entries, and the settings follow as direct children of
    // the page. The "name" inside "nameList" belongs to no component, so pages built here also
    // hold one outside the list.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n\t\t<name>x</name>\r\n\t</nameList>\r\n"
           "\t<componet>\r\n\t\t" + comps + "\r\n\t</componet>\r\n\t" + settings + "\r\n</page>\r\n";
}

// The name is a bare pointer and is not owned, so its text must outlive the list. Literals do;
// names put together at run time need storage of their own.
struct ScanCase {
    const char* name;
    QByteArray bytes;
    bool scanned; // the scan reads it (else the page is read whole)
};

QList<ScanCase> cases()
{
    // One component with a line for each field and a style text past ASCII. The panel after it has
    // its fields on one line and adds "anchorName" and "PanelLink", so the plain page holds both
    // layouts.
    const QByteArray button = entry("jButton1", "\r\n\t\t\t<name>jButton1</name>\r\n\t\t\t<type>TJButton</type>\r\n\t\t\t<pareant>jPanel1_body</pareant>"
                                                "\r\n\t\t\t<htmlId>jButton1</htmlId>\r\n\t\t\t<style>默认</style>\r\n\t\t\t<text>ok</text>\r\n\t\t");
    const QByteArray panel = entry("jPanel1", "<name>jPanel1</name><type>TJPanel</type><pareant>jFormRoot</pareant><htmlId>main</htmlId>"
                                              "<anchorName>top</anchorName><PanelLink>page2</PanelLink>");
    const QByteArray plain = designerPage(panel + "\r\n\t\t" + button);
    // True promises two things: the scan takes the page, and the whole read accepts it. False says
    // only that the scan declines; the whole read may still succeed or may fail. Among the
    // references, &#84; and &#x4A; are "T" and "J", &#x1F600; and &#128512; are the same
    // character, and &#1114112; is 0x110000, one past the last code point, 0x10FFFF.
    QList<ScanCase> list = {
        {"designer page", plain, true},
        {"byte-order mark", "\xEF\xBB\xBF" + plain, true},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + plain, false},
        {"no declaration, no layout", "<page><componet><c><name>a</name><type>TJLabel</type></c></componet></page>", true},
        {"declarations", "<?xml?><page><componet><c><name>a</name></c></componet></page>", true},
        {"declaration in single quotes and spaces", "  <?xml version = '1.0' encoding='UTF-8' ?>\n<page><x>1</x></page>\n\n", true},
        {"declaration with a ? inside", "<?xml version=\"1.0?\"?><page/>", false},
        {"declaration with a > inside", "<?xml version=\"1.0>\"?><page/>", false},
        {"declaration in capitals", "<?XML version=\"1.0\"?><page/>", false},
        {"processing instruction", "<?xml version=\"1.0\"?><?xml-stylesheet href=\"a\"?><page/>", false},
        {"document type", "<!DOCTYPE page><page><componet><c><name>a</name></c></componet></page>", false},
        {"comment before the root", "<!-- c --><page/>", false},
        {"CR LF inside texts", designerPage(entry("c", "<name>a\r\nb</name><type>T\r</type><createCode>one\r\ntwo\r\n</createCode>")), true},
        {"entities and references", designerPage(entry("c", "<name>a&lt;b&gt;c&amp;d&apos;e&quot;</name><type>&#84;&#x4A;&#x4e2d;</type>"
                                                            "<anchorName>&#x1F600;&#10;&#128512;</anchorName><pareant>&#32;</pareant>")), true},
        {"entity the scan does not take in a kept text", designerPage(entry("c", "<name>a&nbsp;b</name>")), false},
        {"half an entity in a kept text", designerPage(entry("c", "<name>a&amp b</name>")), false},
        {"reference in capitals", designerPage(entry("c", "<type>&#X41;</type>")), false},
        {"reference to NUL", designerPage(entry("c", "<style>a&#0;b</style>")), false},
        {"reference to a surrogate", designerPage(entry("c", "<style>&#xD800;</style>")), false},
        {"reference past Unicode", designerPage(entry("c", "<style>&#1114112;</style>")), false},
        {"unknown entities where nothing is kept", designerPage(entry("c", "<name>a</name><text>&nbsp;&#X41;&#0;&</text>") + "&bogus;",
                                                                "<a>&</a><a>&nbsp;</a>"),
         false},
        {"unknown entities in elements the summary passes", designerPage(entry("c", "<name>a</name><text>&nbsp;&#X41;&#0;&</text>") + "&bogus;"), true},
        {"empty, self-closed and whitespace texts",
         designerPage(entry("c", "<name/><type></type><pareant> </pareant><htmlId>\t</htmlId><style>\r\n\t</style><createCode>\n</createCode>"
                                 "<anchorName />") + entry("d", "<name>\r\n</name><htmlId>\r\n</htmlId><style/>"),
                      "<empty/><blank></blank><spaces>  </spaces><indent>\r\n\t</indent>"),
         true},
        {"first of each name", designerPage(entry("c", "<name>a</name><name>b</name><anchorName>1</anchorName><anchorName>2</anchorName>"
                                                       "<type>T</type><type>U</type>"),
                                            "<t>1</t><t>2</t><nameList>n</nameList><componet><c><name>z</name></c></componet>"),
         true},
        {"id equal to the name and not", designerPage(entry("c", "<name>a</name><htmlId>a</htmlId>") + entry("d", "<htmlId>a</htmlId><name>a </name>") +
                                                      entry("e", "<name> a</name><htmlId> a </htmlId>") + entry("f", "<htmlId>q</htmlId>")),
         true},
        {"elements inside kept elements",
         designerPage(entry("c", "<name>a<b>x</b>c</name><type><t>T</t></type><pareant>\r\n\t<p/>\r\n</pareant><htmlId> <i/> </htmlId>"
                                 "<style>s<!---->t</style>"),
                      "<comments><c><commentName>c1</commentName></c></comments><title>t<b/>u &amp; v</title><w>\r\n<x/>\r\n</w>"),
         false},
        {"elements inside kept elements, no comment",
         designerPage(entry("c", "<name>a<b>x</b>c</name><type><t>T</t></type><pareant>\r\n\t<p/>\r\n</pareant><htmlId> <i/> </htmlId>"
                                 "<createCode>&#32;<i>1</i>&#10;</createCode>"),
                      "<comments><c><commentName>c1</commentName></c></comments><title>t<b/>u &amp; v</title><w>\r\n<x/>\r\n</w>"),
         true},
        {"attributes", "<page a=\"1\" b = '2'><componet c=\"&quot;>\"><c k='<'><name x=\"y\">n</name ><anchorName k=\"v\"/>"
                       "<type\tz=\"1\"\r\n>T</type></c></componet><s q=\"a'b\">v</s></page>",
         true},
        {"attributes without a space between", "<page><componet><c><name a=\"1\"b=\"2\">n</name></c></componet></page>", false},
        {"attribute without a value", "<page><componet><c><name a>n</name></c></componet></page>", false},
        {"comment in a component", designerPage(entry("c", "<name>a</name><!-- note --><type>T</type>")), false},
        {"CDATA in a kept text", designerPage(entry("c", "<createCode><![CDATA[a<b]]></createCode>")), false},
        {"processing instruction in the page", designerPage(entry("c", "<name>a</name><?p x?>")), false},
        {"no componet", "<page><pageType>a</pageType><script><line>1</line></script></page>", true},
        {"empty componet", "<page><componet/><t>1</t></page>", true},
        {"root alone", "<page/>", true},
        {"names past ASCII", "<page><componet><c><name>a</name><类型>b</类型></c></componet></page>", false},
        {"mismatched tags", "<page><componet></page></componet>", false},
        {"end tag longer than its element", "<page><componet><c><name>a</namex></c></componet></page>", false},
        {"end tag shorter than its element", "<page><componet><c><name>a</nam></c></componet></page>", false},
        {"unclosed root", "<page><componet><c><name>a</name></c></componet>", false},
        {"unclosed end tag", "<page></page", false},
        {"space after the end tag's name", "<page><t>1</t ></page \r\n>", true},
        {"space before a name", "<page>< t>1</t></page>", false},
        {"lone less-than in a text", "<page><t>a < b</t></page>", false},
        {"text before the root", "x<page/>", false},
        {"text after the root", "<page/>x", false},
        {"two roots", "<page/><page/>", false},
        {"empty file", "", false},
        {"whitespace only", " \r\n", false},
        {"invalid UTF-8", designerPage(entry("c", "<name>\xC3\x28</name>")), false},
        {"long texts past ASCII", designerPage(entry("c", "<name>组件名称组件名称组件名称组件名称组件名称</name><text>说明说明说明说明说明说明说明说明说明说明</text>"),
                                              "<title a=\"标题标题标题标题标题标题\">页面标题页面标题页面标题</title>"),
         true},
        {"UTF-8 cut by a tag", "<page><t>a\xE4\xB8</t></page>", false},
        {"invalid UTF-8 in an attribute", "<page a=\"\xFF\"/>", false},
        {"invalid UTF-8 in the declaration", "<?xml v=\"\xC0\xAF\"?><page/>", false},
        {"overlong UTF-8 where nothing is kept", designerPage(entry("c", "<text>\xC0\xAF</text>")), false},
        {"NUL byte", QByteArray("<page><componet><c><name>a") + '\0' + QByteArray("b</name></c></componet></page>"), false},
    };
    // An element holding one text is read through its end tag at once: the forms beside it.
    list.append({"end tags of one-text elements",
                 designerPage(entry("c", "<name>a</name\t><type>T</type\r\n><htmlId></htmlId><text>x</text ><text>&amp;</text>"
                                         "<createCode>1<b>2</b><i>3</i ></createCode><anchorName>&#65;</anchorName>")),
                 true});
    // The bytes stop after the end tag's name, before its ">". An element that looks complete up
    // to there must still be declined.
    list.append({"file ending in a one-text element's end tag", "<page><componet><c><name>a</name", false});
    // Inside a component, one-text and empty elements are read apart from the other forms,
    // at the fields' depth and below: each form beside the others, and the faults there.
    list.append({"every form inside a component",
                 designerPage(entry("c", "x<name>a</name>é<list><name>b</name><i/><i>1</i><j k=\"1\">2</j><k>\r\n<l>3</l></k></list><type/>"
                                         "<style><s>t</s>u</style><htmlId a=\"1\">h</htmlId><pareant>p</pareant><anchorName/>"
                                         "<createCode>&lt;<b/>&gt;</createCode><PanelLink>l</PanelLink><name>z</name>tail") +
                              entry("d", "<type>T</type>") + "<e/>" + entry("f", "<name>f</name><htmlId/>")),
                 true});
    // The wrong end tag has the same length as the right one and lies below the component's
    // fields, so names must be compared at that depth too.
    list.append({"deep end tag closing another name", designerPage(entry("c", "<name>a</name><list><i>1</j></list>")), false});
    // Here "j" is still open when "i" is closed, though each start tag has an end tag somewhere.
    list.append({"deep elements closed out of order", designerPage(entry("c", "<list><i><j>1</i></j></list>")), false});
    // The field "list" is still open when the component's own end tag comes.
    list.append({"component closed inside its field", designerPage(entry("c", "<name>a</name><list><i>1</i>")), false});
    // The slash and ">" of a self-closed tag must stand together; the space between them makes the
    // tag invalid.
    list.append({"deep self-closed tag cut", designerPage(entry("c", "<list><i/ ></list>")), false});
    // A short text past ASCII equal to the last one checked is not checked again: texts of
    // the same size that differ must be, at the size limit of that and past it.
    for (const qsizetype size : {qsizetype(6), qsizetype(16), qsizetype(17)}) {
        // The two Chinese characters take three bytes each, six in all, so the filler brings the
        // text to the wanted size: 0, 10 or 11 letters for 6, 16 or 17 bytes.
        const QByteArray good = QByteArray(size - 6, 'x') + "默认";
        // As long as the good text: three valid bytes, then 0xC3, which needs a continuation byte
        // but is followed by 0x28, an ordinary bracket. Only a comparison of the contents, not of
        // the size, tells the two apart.
        const QByteArray bad = QByteArray(size - 6, 'x') + "默\xC3\x28\xAE";
        // The cases keep pointers into these strings. A deque does not move its elements when it
        // grows at the end, and being static it outlives the function, so the pointers stay valid.
        static std::deque<std::string> names;
        names.push_back("repeated text past ASCII, " + std::to_string(size) + " bytes");
        // The good text comes back as a kept text, as one that is not kept, in a second component
        // and loose in the list, so a repeat is met in each of these places.
        list.append({names.back().c_str(),
                     designerPage(entry("c", "<style>" + good + "</style><text>" + good + "</text>") + entry("d", "<style>" + good + "</style>") + good), true});
        names.push_back("invalid UTF-8 after a valid text of its size, " + std::to_string(size) + " bytes");
        list.append({names.back().c_str(), designerPage(entry("c", "<style>" + good + "</style><style>" + bad + "</style>")), false});
        names.push_back("invalid UTF-8 passed over after a valid text of its size, " + std::to_string(size) + " bytes");
        // The damaged text now lies in an element nested below a field, where its value is not
        // wanted, and the page must be declined all the same.
        list.append({names.back().c_str(), designerPage(entry("c", "<style>" + good + "</style><list><i>" + bad + "</i></list>")), false});
    }
    // Both names have four letters, so a check of the end tag by its length alone would let this
    // through.
    list.append({"one-text element closed by another name", designerPage(entry("c", "<name>a</type>")), false});
    // Short texts are checked for UTF-8 apart from long ones: the forms at each side of the
    // limit, kept and passed over.
    const QByteArray valid = "é中😀\xF4\x8F\xBF\xBF\xEE\x80\x80\xED\x9F\xBF";
    // The valid text is 19 bytes: a character of two bytes, one of three and one of four, then the
    // last code point U+10FFFF, and U+E000 and U+D7FF, the neighbours of the surrogate range. With
    // 45 letters in front, the style text comes to exactly 64 bytes.
    list.append({"short texts past ASCII",
                 designerPage(entry("c", "<name>" + valid + "</name><text>" + valid + "</text><style>" + QByteArray(64 - valid.size(), 'x') + valid +
                                         "</style>")),
                 true});
    // Each breaks UTF-8 in one way: a lone continuation byte, forms longer than needed (C1 BF, E0
    // 80 80, F0 8F BF BF), sequences cut short (C3, E4 B8), a surrogate (ED A0 80), values past
    // U+10FFFF (F4 90 80 80, F5...), a wrong second byte (C3 28) and FF, which UTF-8 does not use.
    const char* const invalid[] = {"\x80", "\xC1\xBF", "\xC3", "\xE0\x80\x80", "\xED\xA0\x80", "\xE4\xB8", "\xF0\x8F\xBF\xBF",
                                   "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xC3\x28", "\xFF"};
    for (const char* bad : invalid) {
        // The sizes are the smallest, the limit and one past it. With 11 sequences and two
        // elements this makes 66 cases.
        for (const qsizetype size : {qsizetype(1), qsizetype(64), qsizetype(65)}) {
            // The damage is put last, right before the end tag, so a cut sequence runs into its
            // "<". If the sequence is longer than the size asked for, no filler is added: three
            // bytes at size 1 stay three bytes.
            const QByteArray text = QByteArray(qMax<qsizetype>(0, size - qsizetype(std::strlen(bad))), 'x') + bad;
            for (const char* tag : {"name", "text"}) {
                static std::deque<std::string> names;
                // Names the real length, which differs from the loop's size when the sequence
                // alone is longer than that.
                names.push_back("invalid UTF-8 " + QByteArray(bad).toHex().toStdString() + " in " + tag + ", " + std::to_string(text.size()) + " bytes");
                list.append({names.back().c_str(), designerPage(entry("c", entry(tag, text.constData()).constData())), false});
            }
        }
    }
    // Many entries, for the buffer and the list to grow, then small pages again.
    QByteArray many;
    // Gives 400 entries with distinct names, 3 types and 11 parents. The "createCode" field
    // appears when the index divides by 7, from 0 to 399, which makes 58 entries with it and the
    // rest without.
    for (int i = 0; i < 400; ++i)
        many += entry("c", QStringLiteral("<name>c%1</name><type>T%2</type><pareant>p%3</pareant><htmlId>c%1</htmlId><style>s</style>%4")
                               .arg(i).arg(i % 3).arg(i % 11).arg(i % 7 ? QString() : QStringLiteral("<createCode>x%1</createCode>").arg(i))
                               .toUtf8().constData());
    list.append({"many entries", designerPage(many), true});
    // Larger than the buffer a thread keeps for its next file.
    list.append({"outsize page", designerPage(many + entry("big", QByteArray(5 << 20, 'x').constData())), true});
    // Has to stay behind the large pages: it shows that nothing left over from a bigger file gets
    // into a smaller one.
    list.append({"small after large", "<page><componet><c><name>a</name></c></componet></page>", true});
    return list;
}

// For each case the scan's verdict is checked first, then the bytes handed back by the usual load,
// then the summaries of both ways. The last comparison also runs for pages the scan declines, so
// their errors have to agree too.
TEST(SummaryScan, ScanGivesTheWholeReadsSummaryOrDeclines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const ScanCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // The counter gives each case a file of its own, so no case reads a path that an earlier
        // one has written.
        const QString path = dir.filePath(QStringLiteral("page%1.xml").arg(++n));
        testsupport::writeBytes(path, c.bytes);
        sitegen::ScannedSummary scan;
        EXPECT_EQ(sitegen::scanSummaryFile(path, scan), c.scanned);
        // The bytes a scan read are the file's; read whole from them beside the summary
        // made from them, the page is the one read from the file.
        PageIndex summary;
        QByteArray kept;
        // Many of the declined pages fail to load here. That is expected, and the error itself is
        // compared further down through readSummary; what matters here is that the bytes stay
        // null.
        try {
            summary.loadSummaryFromFile(path, &kept);
        } catch (const platform::ETarvik&) {
        }
        // Null, not just empty: a zero-length file is declined too, and an empty array that is not
        // null would wrongly claim that it was scanned.
        EXPECT_EQ(kept.isNull(), !c.scanned);
        if (c.scanned) {
            EXPECT_EQ(kept, c.bytes);
            PageIndex fromFile, fromBytes;
            fromFile.loadFromFile(path);
            // Needs the summary and the bytes of the same load, which is why both were filled
            // together above.
            fromBytes.loadFromData(kept, path, &summary);
            EXPECT_EQ(describeWhole(fromBytes), describeWhole(fromFile));
        }
        const QString whole = readSummary(path, c.bytes, true);
        EXPECT_EQ(readSummary(path, c.bytes, false), whole);
        // A page the scan reads is one the whole read takes.
        if (c.scanned) {
            // Guards the true marks in the table. Without it, two equal error texts would satisfy
            // the comparison above.
            EXPECT_FALSE(whole.startsWith(QLatin1String("error"))) << qPrintable(whole);
        }
    }
}

TEST(SummaryScan, MissingFileFailsAsTheWholeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page1.xml"));
    sitegen::ScannedSummary scan;
    // The path lies in a fresh folder and is not written, so the scan has to answer false for a
    // file it cannot open.
    EXPECT_FALSE(sitegen::scanSummaryFile(path, scan));
    const QString whole = readSummary(path, QByteArray(), true);
    // Pins the error type, so the equality below cannot be met by two summaries or by some other
    // failure.
    EXPECT_TRUE(whole.startsWith(QLatin1String("error EXmlError"))) << qPrintable(whole);
    EXPECT_EQ(readSummary(path, QByteArray(), false), whole);
    // A folder exists as a path but has no bytes to read as a page; the scan must decline it as
    // well.
    EXPECT_FALSE(sitegen::scanSummaryFile(dir.path(), scan)); // a folder
}

// Every XML file of the fixtures, pages and others: the scan reads each designer page of the
// generator fixtures, and whatever it reads or declines, the summary is the whole read's.
TEST(SummaryScan, FixturesReadAsTheWholeRead)
{
    QDirIterator it(QStringLiteral(TARVIK_SOURCE_DIR "/tests/fixtures"), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0, scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(qPrintable(path));
        const QByteArray bytes = testsupport::readBytes(path);
        sitegen::ScannedSummary scan;
        const bool read = sitegen::scanSummaryFile(path, scan);
        // All three conditions on the path must hold before the scan is required to take the file.
        // Pages under "hostile" and the other XML files may be declined, and for them agreement of
        // the two reads is enough.
        if (path.contains(QLatin1String("/fixtures/generator/")) && path.contains(QLatin1String("/pages/page")) &&
            !path.contains(QLatin1String("/hostile/"))) {
            EXPECT_TRUE(read);
        }
        EXPECT_EQ(readSummary(path, bytes, false), readSummary(path, bytes, true));
        ++files;
        // The verdict adds 1 or 0 to the count.
        scanned += read;
    }
    // Without these counts, a wrong folder or an empty walk would pass, since the loop would check
    // nothing. The second one fails if the scan declines most files: with 51 files the division
    // gives 25, so at least 26 must be scanned.
    EXPECT_GT(files, 50);
    EXPECT_GT(scanned, files / 2);
}

} // namespace
