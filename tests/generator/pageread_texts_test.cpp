#include "generator/sitegen_page.h"
#include <gtest/gtest.h>

namespace {

using sitegen::PageIndex;

// Texts taken ahead (takeTexts) share the values that repeat across entries; what each
// element reads must stay what reading it when asked gives: layout-only text reads empty,
// spaces around a value stay, and values that merely begin alike are not taken for one
// another.
TEST(PageReadTexts, TakenAheadReadAsReadWhenAsked)
{
    const char* const values[] = {
        "0", "0", "00", "34", "3", "True", "True ", " True", "\r\n\t", "\n", "\t\t",
        "text 1", "text 10", "名", "名字", "a&amp;b", "a&amp;b", "<![CDATA[x<y]]>", "<![CDATA[x<y]]>",
        "0123456789012345678901234", "0123456789012345678901234", "012345678901234567890123", "<i>a</i><i>b</i>", "",
    };
    QString xml = QStringLiteral("<page><componet>");
    int n = 0;
    for (const char* v : values) {
        // Each value in two entries, under a name both share and one of its own.
        for (int copy = 0; copy < 2; ++copy, ++n)
            xml += QStringLiteral("<c%1><name>c%1</name><v>%2</v><w%1>%2</w%1></c%1>").arg(n).arg(QString::fromUtf8(v));
    }
    xml += QStringLiteral("</componet></page>");
    PageIndex ahead, asked;
    ahead.loadFromText(xml);
    asked.loadFromText(xml);
    ahead.takeTexts();
    ASSERT_EQ(ahead.comps.size(), n);
    for (int i = 0; i < n; ++i) {
        const QString own = QStringLiteral("w%1").arg(i);
        SCOPED_TRACE(asked.comps[i].get(u"v").toStdString());
        EXPECT_EQ(ahead.comps[i].get(u"v"), asked.comps[i].get(u"v"));
        EXPECT_EQ(ahead.comps[i].get(u"v").isNull(), asked.comps[i].get(u"v").isNull());
        EXPECT_EQ(ahead.comps[i].get(own), asked.comps[i].get(own));
    }
    EXPECT_EQ(asked.comps[16].get(u"v"), QString());       // "\r\n\t" is layout
    EXPECT_EQ(asked.comps[14].get(u"v"), QStringLiteral(" True"));
}

// The entries of a page read whole keep their element lists side by side: each entry
// finds its own elements only, whatever its neighbours hold (none, or the same names),
// copies of the entries read them as the entries do, and a page read again has its
// new entries only.
TEST(PageReadTexts, EntriesReadTheirOwnElementsOnly)
{
    struct Case {
        const char* entry; // the elements of one entry
        const char* name;
        const char* v; // what get("v") reads; null for none
    };
    const Case cases[] = {
        {"", "", nullptr},                                     // no elements at all
        {"<name>a</name><v>1</v>", "a", "1"},
        {"text only", "", nullptr},                            // no element, only text
        {"<name>b</name>", "b", nullptr},                      // the neighbours have a v
        {"<v>2</v><name>c</name><v>3</v>", "c", "2"},         // the first of a name
        {"<name>d</name><!-- x --><w/><v></v>", "d", ""},
        {"", "", nullptr},                                     // last, empty
    };
    QString xml = QStringLiteral("<page><componet>");
    for (const Case& c : cases)
        xml += QStringLiteral("<c>%1</c>").arg(QString::fromUtf8(c.entry));
    xml += QStringLiteral("</componet></page>");
    PageIndex page;
    page.loadFromText(xml);
    ASSERT_EQ(page.comps.size(), qsizetype(std::size(cases)));
    const QList<sitegen::Comp> kept = page.comps;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(kept[i].name, QString::fromUtf8(c.name));
        EXPECT_EQ(kept[i].get(u"v"), c.v ? QString::fromUtf8(c.v) : QString());
        EXPECT_EQ(kept[i].get(u"v").isNull(), c.v == nullptr);
        EXPECT_EQ(kept[i].get(u"w").isNull(), !QByteArray(c.entry).contains("<w/>"));
        EXPECT_EQ(page.comps[i].get(u"v"), kept[i].get(u"v"));
    }
    page.loadFromText(QStringLiteral("<page><componet><c><name>z</name><v>9</v></c></componet></page>"));
    ASSERT_EQ(page.comps.size(), 1);
    EXPECT_EQ(page.comps[0].get(u"v"), QStringLiteral("9"));
    EXPECT_EQ(page.comps[0].get(u"w"), QString());
}

// Kinds, owners and styles that repeat are shared as they are read; the texts met are
// kept by a hash of their value, so many different values, values that merely begin or
// end alike, and values met again after many others must each still read as the
// element's own text.
TEST(PageReadTexts, RepeatedEntryTextsReadAsTheirElements)
{
    QStringList values = {QStringLiteral("TJButton"), QStringLiteral("TJButton2"), QStringLiteral("TJButto"),
                          QStringLiteral("2TJButton"), QStringLiteral(" TJButton"), QStringLiteral("TJButton "),
                          QStringLiteral("名"), QStringLiteral("a&amp;b"), QStringLiteral("<![CDATA[x]]>"),
                          QStringLiteral("\r\n\t"), QString()};
    for (int i = 0; i < 80; ++i)
        values << QStringLiteral("TJPanel%1_body").arg(i);
    QString xml = QStringLiteral("<page><componet>");
    int n = 0;
    // Every value in each of the three elements, in an order that comes back to values
    // after many others have been met.
    for (int round = 0; round < 3; ++round)
        for (qsizetype k = 0; k < values.size(); ++k, ++n) {
            const QString& type = values[(k * 7 + round) % values.size()];
            const QString& owner = values[(k * 13 + round * 5) % values.size()];
            const QString& style = values[(values.size() - 1 - k + round) % values.size()];
            xml += QStringLiteral("<c><name>n%1</name><type>%2</type><pareant>%3</pareant><style>%4</style></c>")
                       .arg(n)
                       .arg(type, owner, style);
        }
    xml += QStringLiteral("</componet></page>");
    PageIndex page;
    page.loadFromText(xml);
    ASSERT_EQ(page.comps.size(), n);
    for (const sitegen::Comp& c : page.comps) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(c.type, c.node.findChild(QStringLiteral("type")).text());
        EXPECT_EQ(c.pareant, c.node.findChild(QStringLiteral("pareant")).text());
        EXPECT_EQ(c.style, c.node.findChild(QStringLiteral("style")).text());
        EXPECT_EQ(c.get(u"type"), c.type);
    }
    EXPECT_EQ(page.comps[0].type, QStringLiteral("TJButton"));
}

// The kinds of a page, and whether a container holds a plain-HTML kind, are worked out
// once per kind text met; kinds that repeat, that merely look alike, that are read fresh
// each time (CDATA) or that come back after many others must each count as what they
// are, the latter in their own container only.
TEST(PageReadTexts, HtmlKindsCountedPerEntry)
{
    const char* const kinds[] = {"TJTable", "TJButton", "TJTable", "TJTable2", "TJTabl", "<![CDATA[TJLink]]>",
                                 "TJLink", "<![CDATA[TJButton]]>", "TJMenuV", "", "tjtable", "TJHtml"};
    const int kKinds = int(std::size(kinds));
    QString xml = QStringLiteral("<page><componet>");
    int n = 0;
    // Each entry alone in its own container; the kinds cycle with fifty others in between.
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < kKinds; ++k, ++n)
            xml += QStringLiteral("<c><name>e%1</name><type>%2</type><pareant>box%1</pareant></c>").arg(n).arg(QString::fromUtf8(kinds[k]));
        for (int other = 0; other < 50; ++other, ++n)
            xml += QStringLiteral("<c><name>e%1</name><type>TJOther%2</type><pareant>x%1</pareant></c>").arg(n).arg(other);
    }
    xml += QStringLiteral("</componet></page>");
    PageIndex page;
    page.loadFromText(xml);
    ASSERT_EQ(page.comps.size(), n);
    for (const sitegen::Comp& c : page.comps) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.type.toStdString());
        EXPECT_EQ(page.holdsHtmlKind(c.pareant), sitegen::isHtmlKind(c.type));
        EXPECT_TRUE(page.hasKind(c.type));
    }
    EXPECT_FALSE(page.hasKind(QStringLiteral("TJTab")));
    EXPECT_FALSE(page.hasKind(QStringLiteral("TJOther50")));
    EXPECT_TRUE(page.holdsHtmlKind(QStringLiteral("box0")));   // TJTable
    EXPECT_FALSE(page.holdsHtmlKind(QStringLiteral("box1")));  // TJButton
    EXPECT_TRUE(page.holdsHtmlKind(QStringLiteral("box5")));   // TJLink as CDATA
    EXPECT_FALSE(page.holdsHtmlKind(QStringLiteral("box10"))); // names are case-sensitive
}

} // namespace
