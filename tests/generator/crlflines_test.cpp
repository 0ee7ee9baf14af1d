#include "generator/sitegen_run.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

// One byte at a time: each line, whatever its break, ends in CR LF; a last line without a
// break gets one too.
QByteArray plainCrLf(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = [&] {
            qsizetype j = i;
            while (j < text.size() && text[j] != '\r' && text[j] != '\n')
                ++j;
            return j;
        }();
        out += text.mid(i, at - i) + "\r\n";
        if (at == text.size())
            break;
        i = at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    }
    return out;
}

QByteArray crLf(const QByteArray& lead, const QString& text)
{
    QByteArray bytes = lead;
    sitegen::appendCrLfLines(bytes, text);
    return bytes;
}

TEST(CrLfLines, EachLineEndsInCrLfAfterWhatCameBefore)
{
    const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\r", "a\r\n"},
        {"a\n", "a\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\n\r", "a\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"<p>\rb\nc\r\nd", "<p>\r\nb\r\nc\r\nd\r\n"},
        {"0123456789abcde\r", "0123456789abcde\r\n"},   // the break last in a block
        {"0123456789abcdef\r", "0123456789abcdef\r\n"}, // the break first after one
        {"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef\r\n"},
        {"0123456789abcdef0123456789abcde\r\nx", "0123456789abcdef0123456789abcde\r\nx\r\n"}, // CR LF across blocks
        {"\xe4\xb8\xad\xe6\x96\x87\r\xe9\xa1\xb5", "\xe4\xb8\xad\xe6\x96\x87\r\n\xe9\xa1\xb5\r\n"},
        {"0123456789abcde\xc3\xa9\n0123456789abcdef\xf0\x9f\x98\x80", // signs of two, three and four bytes
         "0123456789abcde\xc3\xa9\r\n0123456789abcdef\xf0\x9f\x98\x80\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crLf(QByteArray(), QString::fromUtf8(c.text)), QByteArray(c.want)) << c.text;
        EXPECT_EQ(crLf("<!-- t -->\r\n", QString::fromUtf8(c.text)), "<!-- t -->\r\n" + QByteArray(c.want)) << c.text;
    }
}

// Lone breaks double in size, far past the room first made; long lines, breaks and wide
// signs fall anywhere against the blocks the signs are copied in; halves of a pair that
// stand alone are written as toUtf8 writes them.
TEST(CrLfLines, AnyMixOfLinesAndSignsMatchesEncodingThenTurningBreaks)
{
    EXPECT_EQ(crLf("x", QString(5000, u'\n')), "x" + plainCrLf(QByteArray(5000, '\n')));
    EXPECT_EQ(crLf("x", QString(5000, u'\u4e2d')), "x" + plainCrLf(QString(5000, u'\u4e2d').toUtf8()));
    QRandomGenerator random(7);
    const char16_t signs[] = {u'\r', u'\n', u'a', u'<', u'\u00e9', u'\u4e2d', 0xD83D, 0xDE00};
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int size = int(random.bounded(200));
        const int breaks = int(random.bounded(1, 40)); // from many breaks to nearly none
        const int wide = int(random.bounded(1, 60));   // from many wide signs to nearly none
        for (int i = 0; i < size; ++i)
            text += QChar(random.bounded(breaks) == 0 ? signs[random.bounded(2)]
                          : random.bounded(wide) == 0 ? signs[4 + random.bounded(4)]
                                                      : signs[2 + random.bounded(2)]);
        ASSERT_EQ(crLf("lead", text), "lead" + plainCrLf(text.toUtf8())) << text.toUtf8().toHex().constData();
    }
}

// A text written in pieces comes out as the same text written whole, wherever it is cut:
// between a CR and its LF, between the halves of a pair, into empty pieces, after a last
// break.
TEST(CrLfLines, PiecesWriteWhatTheJoinedTextWrites)
{
    auto inPieces = [](const QList<QStringView>& pieces) {
        QByteArray bytes = "lead";
        qsizetype size = 0;
        for (const QStringView p : pieces)
            size += p.size();
        {
            sitegen::CrLfLines lines(bytes, size / 2); // less room than needed: it grows
            for (const QStringView p : pieces)
                lines.add(p);
            lines.finish();
        }
        return bytes;
    };
    const QString texts[] = {
        QStringLiteral("a\r\nb"), QStringLiteral("\r\n\r\n"), QStringLiteral("x\r"), QStringLiteral("\n"),
        QStringLiteral("0123456789abcdef\r\n0123456789abcdef0123"), QString::fromUtf16(u"\u4e2d\U0001F600\r\n\U0001F600"),
        QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00) + QChar(0xD83D), // halves standing alone
    };
    for (const QString& text : texts) {
        const QByteArray whole = crLf("lead", text);
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const QStringView v(text);
            EXPECT_EQ(inPieces({v.left(i), v.mid(i)}), whole) << text.toUtf8().constData() << " cut at " << i;
            EXPECT_EQ(inPieces({v.left(i), QStringView(), QStringView(), v.mid(i), QStringView()}), whole) << i;
            for (qsizetype j = i; j <= text.size(); ++j)
                ASSERT_EQ(inPieces({v.left(i), v.mid(i, j - i), v.mid(j)}), whole) << i << " " << j;
        }
    }
}

TEST(ScriptNames, AsciiLettersDigitsUnderscoreAndDollarNotLeadingDigit)
{
    const struct {
        const char* text;
        bool name;
    } cases[] = {
        {"a", true},      {"_", true},        {"$", true},         {"Zz9_$", true}, {"btn1", true},
        {"", false},      {"1a", false},      {"a-b", false},      {"a b", false},  {"a.b", false},
        {"\xc3\xa9", false}, {"a\xe4\xb8\xad", false}, {"\xd9\xa1", false}, // Arabic digit one
        {"a\x7f", false}, {"{", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sitegen::SiteRun::isScriptName(QString::fromUtf8(c.text)), c.name) << c.text;
}

} // namespace
