/*
 * Holds the text helpers of TFormFunction to tables of input and expected output, with the input
 * streamed into each table's failure message. The helpers turn plain text into HTML or full-width
 * punctuation, build list numbering and compare short dates. They are called as static functions
 * without a fixture, so the tests share no state and can run in any order. Only the last test
 * touches the disk: it sets a file's modification time and reads it back as a short date.
 */
#include "support/harness.h"
#include "support/testutil.h"
#include "utilities/UnitFunction.h"
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include "platform/paths.h"

namespace {

using F = TFormFunction;

using testutil::u;

TEST(HtmlTexts, Escaping)
{
    // escapeTags changes only angle brackets, so an existing entity passes through it; escapeHtml
    // also converts ampersands and double quotes. Converting the ampersand after the brackets
    // would escape the entities just made a second time. Single quotes stay as they are in both.
    struct Case {
        const char* text;
        const char* tags;
        const char* html;
    } const cases[] = {
        {"a&lt;", "a&lt;", "a&amp;lt;"}, // "&" goes first
        {"<b class=\"x\">", "&lt;b class=\"x\"&gt;", "&lt;b class=&quot;x&quot;&gt;"},
        {"", "", ""},
        {"中文'", "中文'", "中文'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::escapeTags(u(c.text)), u(c.tags)) << c.text;
        EXPECT_EQ(F::escapeHtml(u(c.text)), u(c.html)) << c.text;
    }
}

TEST(HtmlTexts, FullWidthForms)
{
    // Slashes are paired from left to right and an ideographic space splits the pair: of three
    // slashes the first two are split and the third follows unchanged. Opening and closing quotes,
    // single or double, become the same character.
    struct Case {
        const char* text;
        const char* result;
    } const cases[] = {
        {"$.ajax('x')", "$ ajax（“x“）"},
        {"<a>", "《a》"},
        {"http://x", "http:/\u3000/x"},
        {"///", "/\u3000//"},
        {"say \"hi\"", "say “hi“"},
        {"$$.", "$$ "},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::toFullWidth(u(c.text)), u(c.result)) << c.text;
}

TEST(HtmlTexts, Paragraphs)
{
    // Once a line feed is present, n breaks give n + 1 paragraphs: the two breaks between a and b
    // give three, the middle one empty.
    struct Case {
        const char* text;
        const char* result;
    } const cases[] = {
        {"one <line>", "one &lt;line&gt;"}, // a single line has no paragraph tags
        {"a\r\n b ", "<p>a</p><p>b</p>"},   // lines are trimmed
        {"a\r\n", "<p>a</p><p></p>"},       // a trailing break adds an empty paragraph
        {"a\n\nb", "<p>a</p><p></p><p>b</p>"},
        {"it's \"x\"", "it“s &quot;x&quot;"}, // the quote was already an entity
        {"a\rb", "ab"},                     // CR alone is removed, not a break
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::textToParagraphs(u(c.text)), u(c.result)) << c.text;
}

TEST(HtmlTexts, Tabs)
{
    // Zero and negative counts give an empty string, so a computed count needs no clamping before
    // the call.
    EXPECT_EQ(F::makeTabs(3), "\t\t\t");
    EXPECT_EQ(F::makeTabs(0), "");
    EXPECT_EQ(F::makeTabs(-2), "");
}

TEST(Numbering, PrefixesInEveryStyle)
{
    // The numeral of n replaces the marker in the style and the punctuation stays. Where the
    // numeral has no form for n, the punctuation stands alone, as for 100 in Chinese or -1 in
    // letters; a style that is not known gives an empty prefix.
    struct Case {
        int n;
        const char* style;
        const char* prefix;
    } const cases[] = {
        {3, "1.", "3."},     {3, "1)", "3)"},     {3, "1、", "3、"},   {3, "一、", "三、"},  {3, "(一)", "(三)"},
        {3, "A.", "C."},     {3, "a.", "c."},     {3, "a)", "c)"},     {3, "I.", "III."},   {3, "(I)", "(III)"},
        {28, "A.", "BB."},   {100, "一、", "、"}, {0, "一、", "、"},   {0, "1.", "0."},     {-1, "a)", ")"},
        {3, "1", ""},        {3, "", ""},         {3, "（一）", ""},   {3, "i.", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::numberingPrefix(c.n, u(c.style)), u(c.prefix)) << c.n << " " << c.style;

    // These ten styles are the ones that get a non-empty prefix in the table above, so a new style
    // belongs in both places.
    for (const char* s : {"1.", "1)", "1、", "一、", "(一)", "A.", "a.", "a)", "I.", "(I)"})
        EXPECT_TRUE(F::isNumberingStyle(u(s))) << s;
    for (const char* s : {"", "1", "一", "(i)", "1,"})
        EXPECT_FALSE(F::isNumberingStyle(u(s))) << s;
}

TEST(Numbering, Numerals)
{
    // Past Z the letter is repeated, not carried as in spreadsheet columns: 27 is AA, 28 is BB,
    // and 53 = 2 x 26 + 1 is A three times.
    struct Letters {
        int n;
        const char* upper;
    } const letters[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "ZZ"}, {53, "AAA"}, {0, ""}, {-3, ""}};
    for (const Letters& c : letters) {
        EXPECT_EQ(F::upperLetterNumber(c.n), u(c.upper)) << c.n;
        EXPECT_EQ(F::lowerLetterNumber(c.n), u(c.upper).toLower()) << c.n;
    }

    // Numerals exist for 1 to 99 only, and the tens drop a leading one: 11 is ten-one.
    struct Chinese {
        int n;
        const char* text;
    } const chinese[] = {{1, "一"}, {9, "九"}, {10, "十"}, {11, "十一"}, {20, "二十"}, {35, "三十五"},
                         {99, "九十九"}, {0, ""}, {-5, ""}, {100, ""}};
    for (const Chinese& c : chinese)
        EXPECT_EQ(F::chineseNumber(c.n), u(c.text)) << c.n;

    // 1994 splits into 1000, 900, 90 and 4. There is no upper limit at 3999: 4000 just repeats M.
    struct Roman {
        int n;
        const char* text;
    } const romans[] = {{1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {90, "XC"}, {400, "CD"},
                        {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}, {0, ""}, {-1, ""}};
    for (const Roman& c : romans)
        EXPECT_EQ(F::romanNumber(c.n), u(c.text)) << c.n;
}

TEST(ShortDates, ShapeAndLaterDate)
{
    // A short date is six characters with 01 to 12 in the middle pair and 01 to 31 in the last.
    // The first pair may even be "-1".
    struct Shape {
        const char* text;
        bool ok;
    } const shapes[] = {
        {"240105", true}, {"241231", true}, {"240231", true}, // the day is not checked against the month
        {"241301", false}, {"241232", false}, {"241200", false}, {"240001", false},
        {"24011", false},  {"2401055", false}, {"", false}, {"24 105", false}, {"-10101", true},
    };
    for (const Shape& s : shapes)
        EXPECT_EQ(F::isShortDate(u(s.text)), s.ok) << s.text;

    // An empty side gives way to a real date. When a side has the right shape but is no calendar
    // date, the first argument is returned, so swapping the arguments changes the result.
    struct Later {
        const char* a;
        const char* b;
        const char* later;
    } const cases[] = {
        {"240105", "231231", "240105"},
        {"231231", "240105", "240105"},
        {"240105", "240105", "240105"},
        {"240105", "", "240105"},
        {"", "240105", "240105"},
        {"", "xx", ""},
        {"240231", "250101", "240231"}, // 31 February is no date: the first wins
        {"250101", "240231", "250101"},
        {"-10101", "240101", "-10101"}, // no year either
    };
    for (const Later& c : cases)
        EXPECT_EQ(F::laterDate(u(c.a), u(c.b)), u(c.later)) << c.a << " " << c.b;
}

TEST(FileDate, ModificationDateAsShortDate)
{
    QTemporaryDir dir;
    const QString native = dir.path() + "/page1.xml";
    const QString appPath = platform::fs::designer(dir.path()) + "\\";
    testsupport::writeBytes(native, "<page/>");
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Half an hour before New Year, local time: read as UTC in a zone behind it, the date would
    // come out as 240101. setFileTime needs the file to be open.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 12, 31), QTime(23, 30)), QFileDevice::FileModificationTime));
    f.close();
    // The file on disk is page1.xml, so this also needs a lookup that ignores case.
    EXPECT_EQ(F::getFileDate(appPath + "PAGE1.xml"), "231231");
    EXPECT_EQ(F::getFileDate(appPath + "missing.xml"), "");
    EXPECT_EQ(F::getFileDate(QString()), "");
    EXPECT_EQ(F::getFileDate(platform::fs::designer(dir.path())), ""); // a folder is no file
}

} // namespace
