/*
 * Checks a string list that converts between items and text in three forms: lines, delimited text
 * with quoting, and name=value entries. It also covers searching, sorting and the handling of
 * duplicates. Most tests run a table of cases through a fresh list, so settings such as the
 * delimiter, strictness or duplicate rule are made before the text is parsed or the items are
 * added. Comparisons ignore case unless CaseSensitive is set, which affects lookup by name,
 * IndexOf and what counts as a duplicate.
 */
#include "platform/TStringList.h"
#include "platform/errors.h"
#include <gtest/gtest.h>

namespace {

// Decodes the literals as UTF-8, so the tables can hold Chinese text.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

// Writing ends every item with CR LF, the last included, so an empty list and a list of one empty
// item stay distinct: "" against a lone break. Reading accepts CR LF, LF or CR, even mixed in one
// text.
TEST(StringList, TextUsesCrLf)
{
    TStringList list(L({"a", "", "中文"}));
    EXPECT_EQ(list.Text(), "a\r\n\r\n中文\r\n");
    EXPECT_EQ(TStringList().Text(), "");

    struct Case {
        const char* text;
        QStringList items;
    } const cases[] = {
        {"", {}},
        {"a", L({"a"})},
        {"a\r\n", L({"a"})},        // a final break adds no empty line
        {"\r\n", L({""})},
        {"a\r\nb", L({"a", "b"})},
        {"a\nb\rc", L({"a", "b", "c"})},
        {"a\n\nb\r\n\r\n", L({"a", "", "b", ""})},
        {" x \r\n", L({" x "})},     // lines are not trimmed
    };
    for (const Case& c : cases) {
        TStringList s;
        s.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(s.items(), c.items) << c.text;
    }
}

// Items holding a blank, tab, comma or quote are wrapped in quotes, with inner quotes doubled. A
// single empty item is written as a pair of quotes because bare empty text reads back as no items;
// between other items an empty one needs none, as in a,,b.
TEST(StringList, CommaTextQuotesWhatWouldSplit)
{
    struct Case {
        QStringList items;
        const char* comma;
    } const cases[] = {
        {L({"a", "b"}), "a,b"},
        {L({"a b", "c"}), "\"a b\",c"},
        {L({"x,y"}), "\"x,y\""},
        {L({"say \"hi\""}), "\"say \"\"hi\"\"\""},
        {L({""}), "\"\""},            // a single empty item
        {L({"a", "", "b"}), "a,,b"},
        {L({"tab\there"}), "\"tab\there\""},
        {{}, ""},
        {L({"中文", "名 称"}), "中文,\"名 称\""},
    };
    for (const Case& c : cases) {
        TStringList s(c.items);
        EXPECT_EQ(s.CommaText(), QString::fromUtf8(c.comma));
        TStringList back;
        back.setCommaText(s.CommaText());
        EXPECT_EQ(back.items(), c.items) << c.comma; // what is written reads back the same
    }
}

// Without strict mode blanks separate items and those around a delimiter are dropped; strict mode
// splits at the delimiter alone and keeps them, so "x|y| z" ends with " z". An empty item after
// the last delimiter appears only when nothing follows it: "a," gives two items, "a, " gives one.
TEST(StringList, ReadingDelimitedText)
{
    struct Case {
        const char* text;
        char delimiter;
        bool strict;
        QStringList items;
    } const cases[] = {
        {"a b,c", ',', false, L({"a", "b", "c"})},    // blanks split too unless strict
        {"a b,c", ',', true, L({"a b", "c"})},
        {"  a , b ", ',', false, L({"a", "b"})},
        {"a,", ',', false, L({"a", ""})},             // a trailing delimiter gives an empty item
        {"a, ", ',', false, L({"a"})},
        {",a", ',', false, L({"", "a"})},
        {"\"a,b\",c", ',', false, L({"a,b", "c"})},
        {"\"a\"\"b\"", ',', false, L({"a\"b"})},
        {"\"open", ',', false, L({"open"})},          // no closing quote: the rest
        {"\"a\"b,c", ',', false, L({"a", "b", "c"})}, // text after a closing quote is not lost
        {"x|y| z", '|', true, L({"x", "y", " z"})},
        {"", ',', false, {}},
    };
    for (const Case& c : cases) {
        TStringList s;
        s.Delimiter = QLatin1Char(c.delimiter);
        s.StrictDelimiter = c.strict;
        s.setDelimitedText(QString::fromUtf8(c.text));
        EXPECT_EQ(s.items(), c.items) << c.text;
    }
    TStringList s(L({"a b", "c"}));
    s.Delimiter = QLatin1Char('|');
    s.StrictDelimiter = true;
    EXPECT_EQ(s.DelimitedText(), "a b|c"); // strict: blanks need no quotes
}

// An entry splits at its first "=", so k=a=b has the name k and the value a=b. Without an "=" both
// name and value read as empty. The indexes in the table hold only until the setValue calls below
// change the list.
TEST(StringList, NamesAndValues)
{
    TStringList s(L({"IE=C:\\ie.exe", "Chrome=/usr/bin/chromium", "novalue", "=empty", "k=a=b"}));
    struct Case {
        int index;
        const char* name;
        const char* value;
    } const rows[] = {{0, "IE", "C:\\ie.exe"}, {2, "", ""}, {3, "", "empty"}, {4, "k", "a=b"}};
    for (const Case& c : rows) {
        EXPECT_EQ(s.Names(c.index), c.name) << c.index;
        EXPECT_EQ(s.ValueFromIndex(c.index), c.value) << c.index;
    }
    EXPECT_EQ(s.Values("chrome"), "/usr/bin/chromium"); // names compare without case by default
    EXPECT_EQ(s.Values("novalue"), "");
    EXPECT_EQ(s.IndexOfName("K"), 4);
    // setValue has three outcomes: a known name is rewritten in place, an unknown one is appended,
    // and an empty value removes the entry.
    s.setValue("IE", "x");
    EXPECT_EQ(s[0], "IE=x");
    s.setValue("new", "1");
    EXPECT_EQ(s[s.Count() - 1], "new=1");
    s.setValue("IE", "");
    EXPECT_EQ(s.IndexOfName("IE"), -1);
    EXPECT_THROW(s.Names(99), platform::EListError);
}

TEST(StringList, IndexOfAndCase)
{
    TStringList s(L({"Alpha", "beta", "alpha"}));
    EXPECT_EQ(s.IndexOf("ALPHA"), 0);
    EXPECT_EQ(s.IndexOf("gamma"), -1);
    s.CaseSensitive = true;
    // The same search gave 0 while case was ignored; now "Alpha" no longer matches and the exact
    // item at 2 is found.
    EXPECT_EQ(s.IndexOf("alpha"), 2);
    EXPECT_THROW(s[3], platform::EListError);
    EXPECT_THROW(s[-1], platform::EListError);
    EXPECT_THROW(s.Delete(3), platform::EListError);
    EXPECT_THROW(s.Insert(5, "x"), platform::EListError);
}

TEST(StringList, SortedListsAndDuplicates)
{
    struct Case {
        TStringList::Duplicates dup;
        QStringList expected;
        int indexOfB;
    } const cases[] = {
        {TStringList::Duplicates::Ignore, L({"a", "B", "c"}), 1},
        {TStringList::Duplicates::Accept, L({"a", "b", "B", "B", "c"}), 1}, // a new equal item goes first
    };
    for (const Case& c : cases) {
        TStringList s;
        // The duplicate rule is set before the first Add, since it is applied as each item
        // arrives. With Ignore, the second "B" and then "b" are dropped because "B" is already
        // there, leaving a, B, c.
        s.duplicates = c.dup;
        s.setSorted(true);
        for (const char* item : {"c", "B", "a", "B", "b"})
            s.Add(QString::fromLatin1(item));
        // Among equal items the first is reported: in a, b, B, B, c that is index 1.
        EXPECT_EQ(s.IndexOf("b"), c.indexOfB);
        EXPECT_EQ(s.items(), c.expected);
    }
    TStringList strict;
    strict.duplicates = TStringList::Duplicates::Error;
    strict.setSorted(true);
    strict.Add("x");
    // "X" equals "x" when case is ignored, so it counts as a duplicate and throws.
    EXPECT_THROW(strict.Add("X"), platform::EListError);
    EXPECT_THROW(strict.Insert(0, "y"), platform::EListError); // a sorted list decides the place

    // Sorting an unsorted list keeps equal items in their order and keeps duplicates.
    TStringList plain(L({"b2", "a", "B2", "c", "b2"}));
    plain.Sort();
    EXPECT_EQ(plain.items(), L({"a", "b2", "B2", "b2", "c"}));
    TStringList later(L({"z", "y", "y"}));
    // Turning sorting on orders the items already present but does not thin them out: both "y"
    // entries stay, although no duplicate rule was set here.
    later.setSorted(true);
    EXPECT_EQ(later.items(), L({"y", "y", "z"}));
    // Add returns the place where the item landed, not the end of the list: "x" sorts before "y".
    EXPECT_EQ(later.Add("x"), 0);
}

} // namespace
