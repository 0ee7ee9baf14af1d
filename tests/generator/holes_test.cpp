#include "generator/sitegen_page.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <iterator>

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

// Fills kept and written in one pass give what the fills one after another give, and a
// value is made for the same fills: those whose hole the text holds when its turn comes.
struct Filled {
    QString text;
    std::vector<int> made; // the fills whose value was made
};

Filled oneByOneMade(QString text, const std::vector<Fill>& fills)
{
    Filled out;
    for (size_t i = 0; i < fills.size(); ++i)
        if (sitegen::holeAt(text, QString::fromUtf8(fills[i].hole)) >= 0) {
            out.made.push_back(int(i));
            sitegen::replaceAll(text, QString::fromUtf8(fills[i].hole), QString::fromUtf8(fills[i].value));
        }
    out.text = text;
    return out;
}

Filled deferred(QString text, const std::vector<Fill>& fills)
{
    Filled out;
    {
        Holes holes(text);
        holes.defer();
        for (size_t i = 0; i < fills.size(); ++i)
            holes.fill(QString::fromUtf8(fills[i].hole), [&] {
                out.made.push_back(int(i));
                return QString::fromUtf8(fills[i].value);
            });
        holes.apply();
    }
    out.text = text;
    return out;
}

TEST(Holes, DeferredFillsAsOneReplaceAfterAnother)
{
    struct Case {
        const char* text;
        std::vector<Fill> fills;
        const char* result;
    } const cases[] = {
        // The shapes style rules have.
        {"left:$left$;top:$top$;$fontcolor$$fontSize$$font$",
         {{"$fontcolor$", ""}, {"$left$", " 1px"}, {"$top$", " 2px"}, {"$fontSize$", "font-size: 14px;"}, {"$font$", ""}},
         "left: 1px;top: 2px;font-size: 14px;"},
        {"$a$;$a$;$b$", {{"$a$", "A;"}, {"$b$", ""}, {"$a$", "again"}}, "A;;A;;"},
        // A value of name signs only joins its neighbours into a new hole.
        {"$p$$q$$r$", {{"$q$", "x"}, {"$x$", "X"}, {"$p$", "P"}, {"$r$", "R"}}, "$pXr$"},
        {"$a$$b$", {{"$a$", "80"}, {"$b$", "px"}}, "80px"},
        {"$a$$b$$c$$d$", {{"$b$", ""}, {"$c$", "xy"}, {"$xy$", "X"}, {"$a$", "A"}}, "$aXd$"},
        {"id=\"$id$\" class=\"$a$\"$b$", {{"$id$", "page1_b2"}, {"$a$", "a"}, {"$b$", "b"}}, "id=\"page1_b2\" class=\"a\"b"},
        // A gap of name signs is a hole already.
        {"$a$b$c$", {{"$b$", "B"}, {"$a$", "A"}}, "$aBc$"},
        // Values with "$" and holes of another form.
        {"$a$;$b$", {{"$a$", ";$b"}, {"$b$", "B"}}, ";$b;B"},
        {"$a$;$b$", {{"$a$", "$"}, {"$;$", "-"}}, "-b$"},
        {"$a$ x$", {{"$a$", "-"}, {"x$", "Y"}}, "- Y"},
        {"$a$ x$ $b$", {{"$b$", "B"}}, "$a$ x$ B"},
        {"no holes", {{"$a$", "1"}}, "no holes"},
        {"", {{"$a$", "1"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Filled want = oneByOneMade(QString::fromUtf8(c.text), c.fills);
        EXPECT_EQ(want.text, QString::fromUtf8(c.result));
        const Filled got = deferred(QString::fromUtf8(c.text), c.fills);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.made, want.made);
    }
}

// Rules made of holes, separators and stray signs, filled in random orders.
TEST(Holes, RandomDeferredFillsAsOneReplaceAfterAnother)
{
    QRandomGenerator random(20261216);
    static const char* const kParts[] = {"$a$", "$b$", "$ab$", "$#9$", ";", ":", "x", "a", "$", ""};
    static const char* const kHoles[] = {"$a$", "$b$", "$ab$", "$x$", "$#9$", "$$", "$;$", "$:x$", "$a$;$b$", "a$", "$a"};
    static const char* const kValues[] = {"", ";", " 1px", "x", "a", "ab", "$", "$a$", "b;", "x:y"};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int i = random.bounded(10); i >= 0; --i)
            text += QString::fromUtf8(kParts[random.bounded(int(std::size(kParts)))]);
        std::vector<Fill> fills;
        for (int i = random.bounded(8); i >= 0; --i)
            fills.push_back({kHoles[random.bounded(int(std::size(kHoles)))], kValues[random.bounded(int(std::size(kValues)))]});
        QString trace = text;
        for (const Fill& f : fills)
            trace += QStringLiteral(" | %1 -> %2").arg(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
        SCOPED_TRACE(trace.toStdString());
        const Filled want = oneByOneMade(text, fills), got = deferred(text, fills);
        ASSERT_EQ(got.text, want.text);
        ASSERT_EQ(got.made, want.made);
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

namespace {
// A hole named by a literal is worked out when compiled: it must read as the same hole
// named at run time, or a literal fill would look in the wrong place.
TEST(Holes, LiteralAndRuntimeNamesAgree)
{
    using sitegen::HoleName;
    static constexpr HoleName literal[] = {u"$id$", u"$#9$", u"$a b$", u"$a$b$", u"$$", u"$", u"ab", u"x$", u"$htmlName$", u""};
    for (const HoleName& l : literal) {
        SCOPED_TRACE(l.text.toString().toStdString());
        const QString copy = l.text.toString();
        const HoleName r(copy);
        EXPECT_EQ(l.name, r.name);
        EXPECT_EQ(l.plain, r.plain);
        EXPECT_EQ(l.slot, r.slot);
    }
    EXPECT_TRUE(HoleName(u"$id$").name);
    EXPECT_TRUE(HoleName(u"$#13$").name);
    EXPECT_FALSE(HoleName(u"$a b$").name);
    EXPECT_TRUE(HoleName(u"$a b$").plain);
    EXPECT_FALSE(HoleName(u"$a$b$").plain);
    EXPECT_FALSE(HoleName(u"$").plain);
}

// Texts holding many holes, with each hole asked for before and after fills around it:
// the filter of the text's holes never hides one that is there.
TEST(Holes, ManyHolesAllFound)
{
    QString text;
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        names << QStringLiteral("$h%1x$").arg(i);
        text += names.last() + (i % 3 ? QStringLiteral(";") : QString());
    }
    QString deferredText = text;
    Holes holes(text);
    Holes later(deferredText);
    later.defer();
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(holes.has(names[i])) << i;
        ASSERT_FALSE(holes.has(QStringLiteral("$g%1x$").arg(i))) << i;
        holes.put(names[i], QString::number(i));
        later.put(names[i], QString::number(i));
    }
    later.apply();
    QString want;
    for (int i = 0; i < 300; ++i)
        want += QString::number(i) + (i % 3 ? QStringLiteral(";") : QString());
    EXPECT_EQ(text, want);
    EXPECT_EQ(deferredText, want);
}
} // namespace

namespace {
// A template's layout kept from one fill serves the next fill of the same template, and
// only of it: a copy of the template resumes, an equal text of other data does not.
TEST(Holes, KeptLayoutResumesOnlyTheSameTemplate)
{
    // Templates come from style files: their data is shared by every copy.
    const QString tmpl = QString::fromUtf8("<a id=\"$id$\" class=\"$cls$\">$x$;$#13$</a>");
    const std::vector<Fill> fills = {{"$id$", "one"}, {"$cls$", "$x$"}, {"$x$", "X"}, {"$#13$", "\r"}};
    Holes::Layout kept;
    {
        QString t = tmpl;
        Holes holes(t);
        EXPECT_FALSE(holes.resume(kept)); // nothing kept yet
        holes.defer();
        holes.keep(kept);
        for (const Fill& f : fills)
            holes.put(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
        holes.apply();
        EXPECT_EQ(t, oneByOne(tmpl, fills));
    }
    for (int round = 0; round < 2; ++round) {
        QString t = tmpl;
        Holes holes(t);
        ASSERT_TRUE(holes.resume(kept)) << round;
        for (const Fill& f : fills)
            holes.put(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
        holes.apply();
        EXPECT_EQ(t, oneByOne(tmpl, fills));
    }
    QString equal = QString(tmpl.constData(), tmpl.size());
    Holes other(equal);
    EXPECT_FALSE(other.resume(kept));
}

// A template resumed from its kept layout may be written out before any of its fills (a
// step reads the text) or stop deferring for a hole of another form: the fills after that
// go one after another and must still find every hole where the text has it.
TEST(Holes, ResumedTemplateWrittenBeforeItsFillsFindsItsHoles)
{
    const QString tmpl = QString::fromUtf8("<a id=\"$id$\" class=\"x$cls$\">$x$;$#13$</a>");
    struct Case {
        bool applyFirst; // written out before the fills
        std::vector<Fill> fills;
    } const cases[] = {
        {true, {{"$id$", "one"}, {"$x$", "X"}, {"$#13$", "\r"}}},
        {true, {{"$#13$", "\r"}, {"$cls$", " c"}}},
        {false, {{"x$", "Y"}, {"$x$", "X"}, {"$id$", "i"}}}, // another form first
        {false, {{"$cls$", ""}, {"\">$", "|"}, {"$#13$", "\r"}}},
    };
    Holes::Layout kept;
    {
        QString t = tmpl;
        Holes holes(t);
        holes.defer();
        holes.keep(kept);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fills.front().hole);
        QString t = tmpl;
        Holes holes(t);
        ASSERT_TRUE(holes.resume(kept));
        if (c.applyFirst)
            holes.apply();
        for (const Fill& f : c.fills)
            holes.put(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
        holes.apply();
        EXPECT_EQ(t, oneByOne(tmpl, c.fills));
    }
}

// A hole is told from every name of its length that differs from it in one sign, wherever
// that sign stands (names of one slot are compared sign by sign), filled one after another
// and deferred alike.
TEST(Holes, NamesDifferingInOneSignAreFilledApart)
{
    for (int length = 3; length <= 20; ++length) {
        QString name(length, QLatin1Char('a'));
        name[0] = name[length - 1] = QLatin1Char('$');
        for (int at = 1; at < length - 1; ++at) {
            QString other = name;
            other[at] = QLatin1Char('b');
            SCOPED_TRACE((name + QLatin1Char(' ') + other).toStdString());
            const QString text = other + QLatin1Char(';') + name + QLatin1Char(';') + other + QLatin1Char(';') + name;
            const QString want = other + QStringLiteral(";1;") + other + QStringLiteral(";1");
            QString plain = text;
            {
                Holes holes(plain);
                holes.put(name, QStringLiteral("1"));
            }
            EXPECT_EQ(plain, want);
            QString kept = text;
            {
                Holes holes(kept);
                holes.defer();
                ASSERT_TRUE(holes.deferring());
                holes.put(name, QStringLiteral("1"));
                holes.apply();
            }
            EXPECT_EQ(kept, want);
        }
    }
}

// While deferring, a fill goes only through the holes sharing its slot. Names of one
// length whose inner ends differ by (+5, -17) share a slot: "$ab_x$", "$fb_g$" and
// "$kb_V$" do. Interleaved, each fill must reach every occurrence of its own name and
// none of the other's, from a fresh defer and from a kept layout resumed on the same
// template.
TEST(Holes, HolesSharingASlotAreFilledApart)
{
    static_assert(sitegen::HoleName::slotOf(6, u'a', u'x') == sitegen::HoleName::slotOf(6, u'f', u'g'));
    static_assert(sitegen::HoleName::slotOf(6, u'a', u'x') == sitegen::HoleName::slotOf(6, u'k', u'V'));
    struct Case {
        const char* text;
        std::vector<Fill> fills;
    } const cases[] = {
        {"$ab_x$ $fb_g$ $ab_x$ $fb_g$ $ab_x$", {{"$ab_x$", "1"}, {"$fb_g$", "2"}}},
        {"$ab_x$ $fb_g$ $ab_x$ $fb_g$ $ab_x$", {{"$fb_g$", "2"}, {"$ab_x$", "1"}}},
        // The first occurrence of a name after the first of its slot; a third name of that slot.
        {"$fb_g$;$kb_V$;$ab_x$;$fb_g$;$kb_V$;$ab_x$", {{"$ab_x$", "A"}, {"$kb_V$", "K"}, {"$fb_g$", "F"}}},
        // A fill of a name that is not there while others of its slot are.
        {"$ab_x$;$fb_g$", {{"$kb_V$", "K"}, {"$fb_g$", "F"}, {"$ab_x$", ""}}},
        // Filled again after a first fill took every occurrence: nothing left for it.
        {"$ab_x$ $fb_g$ $ab_x$", {{"$ab_x$", "1"}, {"$ab_x$", "9"}, {"$fb_g$", "2"}}},
        // Other holes between them, of other slots.
        {"$a$$ab_x$;$b$;$fb_g$$a$;$ab_x$", {{"$a$", "x"}, {"$fb_g$", "2"}, {"$b$", ";"}, {"$ab_x$", "1"}}},
    };
    auto filledThrough = [](Holes& holes, const std::vector<Fill>& fills) {
        for (const Fill& f : fills)
            holes.put(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
        holes.apply();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString source = QString::fromUtf8(c.text);
        const QString want = oneByOne(source, c.fills);

        QString fresh = source;
        Holes::Layout kept;
        {
            Holes holes(fresh);
            holes.defer();
            ASSERT_TRUE(holes.deferring());
            holes.keep(kept);
            filledThrough(holes, c.fills);
        }
        EXPECT_EQ(fresh, want);

        // Twice from the kept layout: the first round's fills leave the kept one as it was.
        for (int round = 0; round < 2; ++round) {
            QString again = source;
            Holes holes(again);
            ASSERT_TRUE(holes.resume(kept)) << round;
            filledThrough(holes, c.fills);
            EXPECT_EQ(again, want) << round;
        }
    }
}

} // namespace
