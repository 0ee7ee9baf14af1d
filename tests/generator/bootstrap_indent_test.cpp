#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "generator/sitegen_page.h"
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

// The two escape holes are filled in one pass; the result must be what filling every "$#9$"
// and then every "$#13$" gives, also where the two share a "$" or repeat back to back.
TEST(Bs2Indent, EscapeHolesFillAsTabsFirstThenReturns)
{
    const char* const cases[] = {
        "a$#9$b$#13$c",
        "$#13$#9$",      // the "$" they share goes to the tab
        "$#9$#13$",      // the tab's closing "$" is gone: no return
        "$#9$#9$#9$",    // every other one
        "$#13$#13$#13$", // likewise
        "$#13$$#13$",
        "$#1$#13$3$",
        "$#$#9$9$",
        "x$#13",         // cut short at the end
        "$#9",
        "$#",
        "$#13$\nb",      // the return and the line feed make one break
        "\xe4\xb8\xad$#9$\xe6\x96\x87$#13$",
    };
    for (const char* c : cases) {
        const QString in = QString::fromUtf8(c);
        QString expected = in;
        expected.replace(QStringLiteral("$#9$"), QStringLiteral("\t")).replace(QStringLiteral("$#13$"), QStringLiteral("\r"));
        const qsizetype first = in.indexOf(QStringLiteral("$#"));
        ASSERT_GE(first, 0) << c;
        EXPECT_EQ(bs2::expandBreakHoles(in, first), expected) << c;
        // Indented, the returns filled in break lines like any other.
        EXPECT_EQ(bs2::indent(in, 1, u"\r"), sitegen::indentLines(expected, 1, u"\r")) << c;
    }
}

} // namespace
