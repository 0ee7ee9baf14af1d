#include "utilities/UnitFunction.h"
#include "support/testutil.h"
#include "generator/bootstrap/UnitCreate2.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

using F = TFormFunction;

using testutil::u;

TEST(Fields, CountAndNthField)
{
    struct Case {
        const char* text;
        char sep;
        int n;
        const char* field;
        int count;
    } const cases[] = {
        {"", '|', 1, "", 1},          // the empty text has one empty field
        {"", '|', 2, "", 1},
        {"a|b|", '|', 3, "", 3},      // a trailing separator makes an empty last field
        {"a||c", '|', 2, "", 3},
        {"a|b|c", '|', 3, "c", 3},
        {"a|b|c", '|', 4, "", 3},     // past the last field
        {"a|b|c", '|', 0, "", 3},
        {"a|b", '|', -1, "a", 2},     // a negative number gives the first field
        {" a | b ", '|', 2, "b", 2},  // fields are trimmed
        {"a|  \t |c", '|', 2, "", 3}, // blanks only
        {"\x01x\x1f|y", '|', 1, "x", 2}, // control characters trimmed too
        {"a b|c", '|', 1, "a b", 2},  // inner blanks kept
        {"名称_组件_3", '_', 2, "组件", 3},
        {"x=1=2", '=', 2, "1", 3},
    };
    for (const Case& c : cases) {
        const QChar sep = QLatin1Char(c.sep);
        EXPECT_EQ(F::nthField(u(c.text), sep, c.n), u(c.field)) << c.text << " n=" << c.n;
        EXPECT_EQ(F::fieldCount(u(c.text), sep), c.count) << c.text;
    }
}

TEST(Fields, SetNthFieldReplacesOneAndTrimsTheRest)
{
    struct Case {
        const char* text;
        int n;
        const char* value;
        const char* result;
    } const cases[] = {
        {"a| b |c", 2, "X", "a|X|c"},
        {"a| b |c", 5, "X", "a|b|c"},  // out of range: only the trimming happens
        {"a| b |c", 0, "X", "a|b|c"},
        {"", 1, "X", ""},              // the empty text stays empty
        {"a|b", 1, " v ", " v |b"},    // the new value is not trimmed
        {"a||", 3, "z", "a||z"},
        {"only", 1, "new", "new"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::setNthField(u(c.text), QLatin1Char('|'), c.n, u(c.value)), u(c.result)) << c.text << " n=" << c.n;
}

TEST(Fields, ListAndStyleValues)
{
    struct ListCase {
        const char* text;
        const char* name;
        const char* value;
    } const lists[] = {
        {"a=1;b=2;a=3", "a", "3"}, // the last match wins
        {"a=1;b=2;a=3", "A", ""},  // names compare with case
        {"a=1;b=2", "b", "2"},
        {"a= 1 ;b=2", "a", "1"},
        {"a=x=y", "a", "x"},       // the value ends at a second "="
        {"a=1", " a", ""},         // the given name is not trimmed
        {"", "a", ""},
        {"=v", "", "v"},
    };
    for (const ListCase& c : lists)
        EXPECT_EQ(F::getListValue(u(c.text), QLatin1Char(';'), u(c.name)), u(c.value)) << c.text << " " << c.name;

    struct StyleCase {
        const char* style;
        const char* key;
        const char* value;
    } const styles[] = {
        {"color:red; width : 10px ;", "width", "10px"},
        {"color:red; width : 10px ;", "color", "red"},
        {":x;width:5", "width", "5"},         // a field that starts with its colon is skipped
        {":x;width:5", "", ""},
        {"width:1;width:2", "width", "1"},    // the first match wins
        {"background:url(a:b)", "background", "url(a"}, // the value is cut at a second colon
        {"Color:red", "color", ""},
        {"", "color", ""},
        {"color", "color", ""},
    };
    for (const StyleCase& c : styles)
        EXPECT_EQ(F::getStyleValue(u(c.style), u(c.key)), u(c.value)) << c.style << " " << c.key;
}

TEST(Fields, NameInListAndInStrings)
{
    struct Case {
        const char* name;
        const char* list;
        bool found;
    } const cases[] = {
        {"b", "a, b ,c", true},
        {"B", "a, b ,c", false},
        {"", "a,,c", true},   // an empty entry
        {"", "", true},       // the empty list has one empty entry
        {" b", "a, b ,c", false}, // the name is not trimmed
        {"ab", "a,b", false},
        {"TJButton", "TJLabel,TJButton", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormCreate2::nameInList(u(c.name), u(c.list)), c.found) << c.name << " in " << c.list;

    const QStringList list{QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("B")};
    EXPECT_FALSE(F::inStrings(QStringLiteral(" "), list)); // a blank text is never in a list
    EXPECT_TRUE(F::inStrings(QStringLiteral("a"), list));
    EXPECT_FALSE(F::inStrings(QStringLiteral("b"), list));
    EXPECT_FALSE(F::inStrings(QStringLiteral(" a"), list));
}

TEST(Fields, NumberTests)
{
    struct Case {
        const char* text;
        bool integer;
        bool floating;
    } const cases[] = {
        {"-12", true, true},
        {"007", true, true},
        {"-", false, false},
        {"+5", false, true},
        {"1.0", false, true},
        {" 12", false, true},
        {"12 ", false, true},
        {"", false, false},
        {"   ", false, false},
        {"99999999999999999999", true, true}, // no length limit
        {"1e3", false, true},
        {"-.5", false, true},
        {"5.", false, true},
        {"1,5", false, false},   // the decimal point is "."
        {"1e400", false, false}, // out of range
        {"inf", false, false},
        {"nan", false, false},
        {"0x10", false, false},
        {"١٢", false, false},    // digits of other scripts are no digits here
        {"12px", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::isInteger(u(c.text)), c.integer) << "isInteger " << c.text;
        EXPECT_EQ(F::isFloat(u(c.text)), c.floating) << "isFloat " << c.text;
    }
}

TEST(Fields, StrToInt)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    } const cases[] = {
        {"12", true, 12},         {" 12", true, 12},     {"-7", true, -7},   {"+7", true, 7},
        {"12 ", false, 0},        {"", false, 0},        {"-", false, 0},    {"1.5", false, 0},
        {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN}, {"2147483648", false, 0},
        {"99999999999999999999", false, 0}, {"12px", false, 0},
    };
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(F::strToInt(u(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text; // untouched on failure
    }
}

TEST(Fields, SmallTextAndNumberRoutines)
{
    struct Ceil {
        double x;
        int64_t result;
    } const ceils[] = {{2.0, 2}, {2.1, 3}, {0.0, 0}, {-2.0, -2}, {-1.5, 0}, {-0.5, 1}, {1e-9, 1}};
    for (const Ceil& c : ceils)
        EXPECT_EQ(F::ceilFloat(c.x), c.result) << c.x;

    EXPECT_EQ(F::maxInt(3, -4), 3);
    EXPECT_EQ(F::minInt(3, -4), -4);
    EXPECT_EQ(F::stripSpaces(QStringLiteral(" a\tb\r\nc d ")), QStringLiteral("abcd"));
    EXPECT_EQ(F::stripSpaces(u("名 称")), u("名称"));

    struct Drop {
        const char* text;
        const char* result;
    } const drops[] = {{"", ""}, {"a", ""}, {"ab", ""}, {"abc\r\n", "abc"}, {"中文\r\n", "中文"}};
    for (const Drop& d : drops)
        EXPECT_EQ(F::dropLastTwo(u(d.text)), u(d.result)) << d.text;
}

} // namespace
