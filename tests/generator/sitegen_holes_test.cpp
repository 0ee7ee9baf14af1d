#include "generator/sitegen_page.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

// Hole searches scan eight signs at a time and finish sign by sign: a hole that starts
// in one block and ends in the next, or lies in the last signs of the text, must be
// found where QString finds it, and a hole cut off by the text's end must not be.
TEST(HoleSearch, FindsWhereQStringFindsAcrossBlockEnds)
{
    struct Case {
        const char* text;
        const char* hole;
    } const cases[] = {
        {"1234567$a$", "$a$"},          // starts in the first block, ends in the second
        {"12345678$a$", "$a$"},         // starts a block
        {"123456$a", "$a$"},            // cut off by the end
        {"1234567$", "$a$"},            // first sign only, last in the text
        {"123456789012345$", "$"},      // one sign, at the very end
        {"$b$$a$$a$", "$a$"},           // the first of two
        {"1234567$$a$$", "$$"},         // pairs of one sign
        {"$a$x", "$a$x"},               // the whole text
        {"$a", "$a$"},                  // shorter than the hole
        {"", "$"},
        {"1234567\xe6\x96\x87$#13$", "$#"}, // a sign beyond Latin-1 before it
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text), hole = QString::fromUtf8(c.hole);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sitegen::holeAt(text, hole), text.indexOf(hole));
    }
}

// Texts of "$", a few letters and other signs, of lengths over several blocks: every
// search and fill agrees with QString's.
TEST(HoleSearch, RandomTextsAgreeWithQString)
{
    QRandomGenerator random(20261216);
    static const char* const kHoles[] = {"$a$", "$ab$", "$$", "$", "a$", "$#9$", "$#", "ab"};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int i = random.bounded(40); i > 0; --i)
            text += QLatin1Char("$$ab#9x"[random.bounded(7)]);
        const QString hole = QString::fromLatin1(kHoles[random.bounded(8)]);
        SCOPED_TRACE((text + QStringLiteral(" | ") + hole).toStdString());
        ASSERT_EQ(sitegen::holeAt(text, hole), text.indexOf(hole));
        QString filled = text;
        sitegen::replaceAll(filled, hole, QStringLiteral("<v>"));
        ASSERT_EQ(filled, QString(text).replace(hole, QStringLiteral("<v>")));
        // Through Holes too: its scan lists the "$" of the text by blocks as well.
        QString held = text;
        {
            sitegen::Holes holes(held);
            holes.put(hole, QStringLiteral("<v>"));
        }
        ASSERT_EQ(held, filled);
    }
}

} // namespace
