#include "generator/sitegen_page.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

using sitegen::Holes;

// The fills of a template, in order: the hole and its value.
struct Fill {
    const char* hole;
    const char* value;
};

// Filling through Holes must give what filling one hole after another with replaceAll
// gives: a later fill sees the earlier ones' values.
QString oneByOne(QString text, const std::vector<Fill>& fills)
{
    for (const Fill& f : fills)
        sitegen::replaceAll(text, QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
    return text;
}

QString throughHoles(QString text, const std::vector<Fill>& fills)
{
    Holes holes(text);
    for (const Fill& f : fills)
        holes.put(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
    return text;
}

TEST(Holes, FillAsOneReplaceAfterAnother)
{
    struct Case {
        const char* text;
        std::vector<Fill> fills;
        const char* result;
    } const cases[] = {
        {"a$x$b$x$c", {{"$x$", "1"}}, "a1b1c"},
        {"$fontcolor$$fontSize$", {{"$fontcolor$", "c;"}, {"$fontSize$", "s;"}}, "c;s;"},
        // Two holes sharing their middle "$": the first filled takes it.
        {"$a$b$", {{"$a$", "1"}, {"$b$", "2"}}, "1b$"},
        {"$a$b$", {{"$b$", "2"}, {"$a$", "1"}}, "$a2"},
        // A value that brings a hole, or makes one with the text around it, is filled later.
        {"$a$ $b$", {{"$a$", "$b$"}, {"$b$", "B"}}, "B B"},
        {"$a$b$", {{"$a$", "x$"}, {"$b$", "B"}}, "xB"},
        {"$a$$a$$a$", {{"$a$", "$"}}, "$$$"},
        {"$a$$a$$a$", {{"$a$", "$"}, {"$$", "-"}}, "-$"},
        // Not overlapping, left to right.
        {"$a$a$a$", {{"$a$", "1"}}, "1a1"},
        // Holes of another form are still found.
        {"x@t@y$", {{"@t@", "T"}, {"y$", "Y"}}, "xTY"},
        {"$#9$$#13$", {{"$#9$", "\t"}, {"$#13$", "\r"}}, "\t\r"},
        {"no holes", {{"$a$", "1"}}, "no holes"},
        {"", {{"$a$", "1"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(throughHoles(QString::fromUtf8(c.text), c.fills), QString::fromUtf8(c.result));
        EXPECT_EQ(oneByOne(QString::fromUtf8(c.text), c.fills), QString::fromUtf8(c.result));
    }
}

// Texts and values made of "$" and a few letters, filled in random orders: the shapes
// no hand-picked case thinks of.
TEST(Holes, RandomTextsFillAsOneReplaceAfterAnother)
{
    QRandomGenerator random(20261215);
    static const char* const kHoles[] = {"$a$", "$b$", "$ab$", "$$", "$", "a$", "$a", "ab"};
    static const char* const kValues[] = {"", "$", "$a$", "x", "$b", "a$", "$$", "$ab$$a$"};
    auto randomText = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += QLatin1Char("$$$ab"[random.bounded(5)]);
        return t;
    };
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomText(random.bounded(24));
        std::vector<Fill> fills;
        for (int i = random.bounded(8); i >= 0; --i)
            fills.push_back({kHoles[random.bounded(8)], kValues[random.bounded(8)]});
        QString trace = text;
        for (const Fill& f : fills)
            trace += QStringLiteral(" | %1 -> %2").arg(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
        SCOPED_TRACE(trace.toStdString());
        ASSERT_EQ(throughHoles(text, fills), oneByOne(text, fills));
    }
}

// A value is worked out only when its hole is there; a change made around the object
// is seen after changed().
TEST(Holes, ValuesOnlyForHolesThereAndChangesAroundSeen)
{
    QString t = QStringLiteral("<$a$>");
    Holes holes(t);
    int made = 0;
    holes.fill(u"$b$", [&] { ++made; return QStringLiteral("B"); });
    EXPECT_EQ(made, 0);
    holes.fill(u"$a$", [&] { ++made; return QStringLiteral("$b$"); });
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(holes.has(u"$b$"));
    t += QStringLiteral("$c$");
    holes.changed();
    holes.put(u"$c$", QStringLiteral("C"));
    holes.put(u"$b$", QStringLiteral("B"));
    EXPECT_EQ(t, QStringLiteral("<B>C"));
    EXPECT_FALSE(holes.has(u"$a$"));
}

} // namespace
