#include "layout/layoutSupport.h"
#include "platform/xml.h"
#include <gtest/gtest.h>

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

} // namespace
