#include "layout/layoutSupport.h"
#include "platform/errors.h"
#include "platform/xml.h"
#include "platform/xmlchanges.h"
#include <gtest/gtest.h>
#include <string_view>

// A pass reads element texts through a cache; whatever the pass or anyone else writes
// in between must be what the next read sees.
namespace {

struct CachedPass {
    CachedPass() { layout::beginValueCache(); }
    ~CachedPass() { layout::endValueCache(); }
};

platform::XmlNode firstEntry(platform::XmlDocument& doc)
{
    return doc.documentElement().findChild(QStringLiteral("componet")).childAt(0);
}

TEST(ValueCacheTest, ReadsFollowEveryChangeOfTheTree)
{
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page><componet><c><name>a</name><left>10</left><note/></c>"
                                    "<c><name>b</name><left>20</left></c></componet></page>"));
    platform::XmlNode a = firstEntry(doc);
    CachedPass pass;
    EXPECT_EQ(layout::val(a, "left"), QStringLiteral("10"));
    layout::setVal(a, QStringLiteral("left"), QStringLiteral("11"));
    EXPECT_EQ(layout::val(a, "left"), QStringLiteral("11"));
    // Same length, written in place.
    a.findChild(QStringLiteral("left")).setText(QStringLiteral("12"));
    EXPECT_EQ(layout::val(a, "left"), QStringLiteral("12"));
    // Missing, then added; empty, then filled; then removed.
    EXPECT_EQ(layout::val(a, "top"), QString());
    layout::setVal(a, QStringLiteral("top"), QStringLiteral("5"));
    EXPECT_EQ(layout::val(a, "top"), QStringLiteral("5"));
    EXPECT_EQ(layout::val(a, "note"), QString());
    a.findChild(QStringLiteral("note")).setText(QStringLiteral("x"));
    EXPECT_EQ(layout::val(a, "note"), QStringLiteral("x"));
    a.removeChild(a.findChild(QStringLiteral("top")));
    EXPECT_EQ(layout::val(a, "top"), QString());
    // Entries keep their own values.
    EXPECT_EQ(layout::val(firstEntry(doc).nextSibling(), "left"), QStringLiteral("20"));
}

// A pass's own writes keep the other values it read; a record of an entry met again in a
// later pass must not give a value that a pass in between wrote without reading it.
TEST(ValueCacheTest, OwnWritesKeepOtherValuesAndNoPassSeesAnOlderOne)
{
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page><componet><c><name>a</name><left>10</left><top>1</top></c>"
                                    "<c><name>b</name><left>20</left></c></componet></page>"));
    platform::XmlNode a = firstEntry(doc), b = a.nextSibling();
    {
        CachedPass pass;
        EXPECT_EQ(layout::val(a, "top"), QStringLiteral("1"));
        EXPECT_EQ(layout::val(a, "left"), QStringLiteral("10"));
        layout::setVal(a, QStringLiteral("left"), QStringLiteral("11"));
        EXPECT_EQ(layout::val(a, "top"), QStringLiteral("1"));
        EXPECT_EQ(layout::val(a, "left"), QStringLiteral("11"));
        a.findChild(QStringLiteral("top")).setText(QStringLiteral("2"));
        EXPECT_EQ(layout::val(a, "top"), QStringLiteral("2"));
        EXPECT_EQ(layout::val(b, "left"), QStringLiteral("20"));
    }
    {
        CachedPass pass;
        layout::setVal(b, QStringLiteral("left"), QStringLiteral("21"));
    }
    {
        CachedPass pass;
        EXPECT_EQ(layout::val(a, "left"), QStringLiteral("11"));
        EXPECT_EQ(layout::val(b, "left"), QStringLiteral("21"));
    }
}

// An entry read for many elements, more than any short table of them holds: each read
// gives its own element's text, also once later ones were written.
TEST(ValueCacheTest, AnEntryReadForManyElementsKeepsEachApart)
{
    static const char* const kElements[] = {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10", "e11", "e12", "e13", "e14", "e15", "e16", "e17", "e18", "e19"};
    QString entry = QStringLiteral("<page><componet><c>");
    for (const char* element : kElements)
        entry += QStringLiteral("<%1>%1 text</%1>").arg(QLatin1String(element));
    platform::XmlDocument doc;
    doc.loadFromText(entry + QStringLiteral("</c></componet></page>"));
    platform::XmlNode a = firstEntry(doc);
    CachedPass pass;
    for (int round = 0; round < 2; ++round)
        for (const char* element : kElements) {
            EXPECT_EQ(layout::val(a, element), QLatin1String(element) + QStringLiteral(" text")) << element;
            EXPECT_EQ(layout::val(a, "absent"), QString()) << element;
        }
    layout::setVal(a, "e19", QStringLiteral("last"));
    layout::setVal(a, "e0", QStringLiteral("first"));
    for (const char* element : kElements) {
        const QString want = element == std::string_view("e19") ? QStringLiteral("last")
                             : element == std::string_view("e0") ? QStringLiteral("first")
                                                                  : QLatin1String(element) + QStringLiteral(" text");
        EXPECT_EQ(layout::val(a, element), want) << element;
    }
}

TEST(ValueCacheTest, ANewDocumentIsReadAfresh)
{
    for (const char* left : {"1", "2"}) {
        platform::XmlDocument doc;
        doc.loadFromText(QStringLiteral("<page><componet><c><left>%1</left></c></componet></page>")
                             .arg(QLatin1String(left)));
        CachedPass pass;
        EXPECT_EQ(layout::val(firstEntry(doc), "left"), QLatin1String(left));
    }
}

// Values are kept from pass to pass: whatever changed the tree in between, by a text, a
// removed element or entries moved through pugixml, the next pass reads the tree's.
TEST(ValueCacheTest, ALaterPassSeesWhatChangedBetweenPasses)
{
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page><componet><c><name>a</name><pareant>jFormRoot</pareant><left>10</left>"
                                    "<top>7</top></c><c><name>b</name><pareant>jFormRoot</pareant><left>20</left>"
                                    "</c></componet></page>"));
    platform::XmlNode a = firstEntry(doc);
    {
        CachedPass pass;
        EXPECT_EQ(layout::intVal(a, "left"), 10);
        EXPECT_EQ(layout::val(a, "top"), QStringLiteral("7"));
    }
    a.findChild(QStringLiteral("left")).setText(QStringLiteral("x"));
    {
        CachedPass pass;
        EXPECT_EQ(layout::val(a, "left"), QStringLiteral("x"));
        EXPECT_EQ(layout::intVal(a, "left"), std::nullopt);
        EXPECT_THROW(layout::needInt(a, "left", QStringLiteral("left")), platform::EConvertError);
    }
    a.removeChild(a.findChild(QStringLiteral("top")));
    {
        CachedPass pass;
        EXPECT_EQ(layout::val(a, "top"), QString());
        EXPECT_EQ(layout::intVal(a, "top"), std::nullopt);
    }
    // The page index follows entries moved behind the cache's back once the move is noted.
    layout::PageIndex ix(doc);
    ASSERT_EQ(ix.indexOf(QStringLiteral("b")), 1);
    pugi::xml_node componet = doc.documentElement().findChild(QStringLiteral("componet")).raw();
    componet.insert_move_before(componet.last_child(), componet.first_child());
    platform::noteXmlStructureChange();
    {
        CachedPass pass;
        ix.refresh(doc);
        EXPECT_EQ(ix.indexOf(QStringLiteral("b")), 0);
        EXPECT_EQ(layout::val(ix.at(0), "left"), QStringLiteral("20"));
    }
}

// Numbers are written as their decimal text, and only where the element holds another
// text: "010" becomes "10", a missing element is added, an equal text is left alone.
TEST(ValueCacheTest, NumbersAreWrittenOnlyWhereTheirTextDiffers)
{
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page><componet><c><left>010</left><top>5</top></c></componet></page>"));
    platform::XmlNode a = firstEntry(doc);
    CachedPass pass;
    const quint64 before = platform::xmlTextChanges();
    layout::setIntVal(a, "top", 5);
    EXPECT_EQ(platform::xmlTextChanges(), before);
    layout::setIntVal(a, "left", 10);
    layout::setIntVal(a, "width", 30);
    EXPECT_EQ(a.findChild(QStringLiteral("left")).text(), QStringLiteral("10"));
    EXPECT_EQ(a.findChild(QStringLiteral("width")).text(), QStringLiteral("30"));
    EXPECT_EQ(layout::val(a, "left"), QStringLiteral("10"));
    EXPECT_EQ(layout::intVal(a, "width"), 30);
    layout::setVal(a, "top", QStringLiteral("6"));
    EXPECT_EQ(a.findChild(QStringLiteral("top")).text(), QStringLiteral("6"));
    EXPECT_EQ(layout::intVal(a, "top"), 6);
}

} // namespace

// What a pass works out from a kind's or a style's text is found again only for that very
// text: an equal text held elsewhere is worked out afresh, and a text its owner lets go stays
// held, so no other text can take its place and read the value kept for it.
TEST(ValueCacheTest, TextMemoFindsOnlyTheTextsItKept)
{
    layout::TextMemo<int, 2> memo;
    QString kind = QString::fromLatin1("TJPanel");
    const QString style = QString::fromLatin1("default");
    memo.keep({kind, style}, 7);
    ASSERT_NE(memo.find({kind, style}), nullptr);
    EXPECT_EQ(*memo.find({kind, style}), 7);
    EXPECT_EQ(memo.find({QString::fromLatin1("TJPanel"), style}), nullptr);
    EXPECT_EQ(memo.find({style, kind}), nullptr);
    kind = QString();
    for (int i = 0; i < 200; ++i) {
        const QString other = QString::fromLatin1("TJLabel");
        EXPECT_EQ(memo.find({other, style}), nullptr) << i;
    }
}
