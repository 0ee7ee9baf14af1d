/*
 * Checks the conversions between colour numbers and their text forms, and the check made on colour
 * text a user types. A colour number holds red in the lowest byte, then green, then blue, so the
 * hex digits appear in reverse byte order. Failures surface in three ways: the HTML reading
 * returns black and writes a log entry, the component conversion throws, and the typed check shows
 * a message. The fixture covers the first by reading the log in the program folder.
 */
#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/ui.h"
#include <QFile>

namespace {

using F = TFormFunction;

class ColorTextTest : public ProgramFolderTest {
protected:
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }
    // One failed conversion writes this line once, so counting it counts entries. The line end
    // keeps a longer number that starts with 327 from matching.
    int logEntries() const { return static_cast<int>(logText().count(QStringLiteral("error: 327\r\n"))); }
};

TEST_F(ColorTextTest, HtmlColorToColorReadsEveryForm)
{
    // For "#D7E3F9" red D7 goes to the low byte, E3 to the middle and F9 to the top, giving
    // 0xF9E3D7. In the rgba form 257 keeps 1 and -1 keeps 0xFF, hence 0xFF01.
    struct Case {
        const char* text;
        uint32_t value;
        bool logged;
    } const cases[] = {
        {"#FF0000", 0x0000FF, false}, // red lands in the lowest byte
        {"#D7E3F9", 0xF9E3D7, false},
        {"#f00", 0x0000FF, false},    // short form: each digit doubled
        {"#abc", 0xCCBBAA, false},
        {"#aabbcc", 0xCCBBAA, false},
        {"#12345678", 0x563412, false}, // characters past the seventh are ignored
        {"#12", 0x12, false},         // missing positions add nothing
        {"rgba(255, 128, 0, 0.5)", 0x0080FF, false},
        {"rgba(1,2,3,0.25)", 0x030201, false},
        {"rgba(256,0,0,1)", 0, false}, // only the lowest eight bits
        {"rgba(257,-1,0,1)", 0xFF01, false},
        {"", 0, false},               // empty: black without a log entry
        {"   ", 0, true},             // blanks go to the rgba reading and fail
        {"#GGGGGG", 0, true},
        {"#", 0, true},
        {"rgb(1,2,3)", 0, true},      // the blue field keeps its bracket
        {" #FF0000", 0, true},        // not trimmed
        {"red", 0, true},
        {"rgba(1,2)", 0, true},
    };
    for (const Case& c : cases) {
        // The log grows over the whole table, so each case compares the count before and after
        // instead of an absolute number.
        const int before = logEntries();
        EXPECT_EQ(F::htmlColorToColor(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_EQ(logEntries() - before, c.logged ? 1 : 0) << c.text;
    }
}

TEST_F(ColorTextTest, ConversionFailureLogsFourLines)
{
    // Starting without a log puts the entry's time line at index 0, which the fixed indexes below
    // rely on.
    QFile::remove(nativeDir() + "log/log.txt");
    EXPECT_EQ(F::htmlColorToColor(QStringLiteral("abc")), 0u);
    const QStringList lines = logText().split(QStringLiteral("\r\n"));
    // Four lines that each end in CR LF split into five fields, the last one empty. The size is
    // asserted because the indexes below would otherwise run past the list.
    ASSERT_EQ(lines.size(), 5) << logText().toStdString();
    EXPECT_EQ(lines[1], "error: 327");
    EXPECT_EQ(lines[2], "EConvertError");
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], "");
}

TEST(ColorText, HexAndComponentsRoundTrip)
{
    struct Case {
        uint32_t value;
        const char* hex;
        const char* r;
        const char* g;
        const char* b;
    } const cases[] = {
        {0x0000FF, "#FF0000", "255", "0", "0"},
        {0xF9E3D7, "#D7E3F9", "215", "227", "249"},
        {0, "#000000", "0", "0", "0"},
        {0x0080FF, "#FF8000", "255", "128", "0"},
        {0xFF0A0B0C, "#0C0B0A", "12", "11", "10"}, // a system colour: the high byte is ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::colorToHex(c.value), QString::fromLatin1(c.hex));
        QString r, g, b;
        // The components come back as decimal text through the three reference arguments, ready to
        // be passed to rgbToColor unchanged.
        F::colorToRgb(c.value, r, g, b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
        // The high byte has no place in either text form, so the way back is compared with the low
        // 24 bits: 0xFF0A0B0C returns as 0x0A0B0C.
        EXPECT_EQ(F::rgbToColor(r, g, b), c.value & 0xFFFFFF);
        EXPECT_EQ(F::htmlColorToColor(F::colorToHex(c.value)), c.value & 0xFFFFFF);
    }
    // The opacity lives only in the text: converting back drops it.
    EXPECT_EQ(F::colorToHex(F::htmlColorToColor(QStringLiteral("rgba(255, 128, 0, 0.5)"))), "#FF8000");
}

TEST(ColorText, RgbToColorRaisesToItsCaller)
{
    EXPECT_THROW(F::rgbToColor("12", "x", "0"), platform::EConvertError);
    EXPECT_THROW(F::rgbToColor("", "0", "0"), platform::EConvertError);
    // A leading blank and a plus sign are accepted; 1, 2 and 3 fill the bytes from the lowest up,
    // giving 0x030201.
    EXPECT_EQ(F::rgbToColor(" 1", "+2", "3"), 0x030201u);
}

// This check is looser and stricter than the reading by turns: blanks pass here though
// htmlColorToColor logs them, while "#FFFF" is refused because only three or six digits fit. The
// rgba form needs its full prefix, in either case, and exactly four parts.
TEST(ColorText, TypedColourCheckShowsTheFormatMessage)
{
    platform::ui::clearQueue();
    struct Case {
        const char* text;
        bool wrong;
    } const cases[] = {
        {"", false},       {"  ", false},          {"#FFF", false},
        {"#FFF000", false}, {"#GGGGGG", true}, {"#12345z", true}, // non-hex would be stored and read as black
        {"#FFFF", true},   {"FFF000", true},       {"rgba(1,2,3,0.5)", false},
        {"RGBA(1,2,3,1)", false}, {"rgba(1,2,3)", true}, {"rgb(1,2,3,4)", true},
        {"rgba(1,2,3,4,5)", true},
    };
    for (const Case& c : cases) {
        // Clearing per case lets a refused text be matched with exactly one message and an
        // accepted one with none.
        platform::ui::clearRecords();
        EXPECT_EQ(F::isColorTextWrong(QString::fromUtf8(c.text)), c.wrong) << c.text;
        if (c.wrong) {
            ASSERT_EQ(platform::ui::records().size(), 1) << c.text;
            EXPECT_EQ(platform::ui::records()[0].kind, "message");
            EXPECT_EQ(platform::ui::records()[0].text, QStringLiteral("格式不正确！正确格式：#FFF000或rgba(255,255,0,0.8)！"));
        } else {
            EXPECT_TRUE(platform::ui::records().isEmpty()) << c.text;
        }
    }
    // The opening "RgBa(" is enough for isRgba, so a true answer says nothing about the components
    // being complete.
    EXPECT_TRUE(F::isRgba(QStringLiteral("RgBa(")));
    EXPECT_FALSE(F::isRgba(QStringLiteral("rgb")));
    EXPECT_FALSE(F::isRgba(QString()));
}

} // namespace
