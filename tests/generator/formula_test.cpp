/*
 * Checks formula evaluation on its own and inside template text. One table pairs formulas with the
 * whole number they must give, and a list of malformed texts must give 0 with the ok flag cleared.
 * The last test runs formulas between "$" signs through replaceFormulas, which swaps in results
 * and reports the texts that had no value.
 */
#include "generator/sitegen_formula.h"
#include <gtest/gtest.h>

namespace {

using sitegen::evalFormula;

struct Case {
    const char* formula;
    // Each division is rounded before the next step, halves to the even neighbour: 5/2*2 is 2*2 =
    // 4, and -7/2 is -4. Dividing by zero gives the dividend, so width/0 is 150.
    int result;
};

// left 10, top 20, width 150, height 45.
constexpr Case kWorked[] = {
    {"width", 150}, {"-5", -5}, {"(5)", 5}, {"((5))", 5}, {"width - 20", 130}, {"width/4", 38},
    {"(width+1)/2", 76}, {"-5/2", -2}, {"-7/2", -4}, {"5/2*2", 4}, {"2*5/2", 5}, {"width/0", 150},
    {"width/(left-10)", 150}, {"10-2*3", 4}, {"2*3-10", -4}, {"10-width+5", -135}, {"width-10-5", 135},
    {"width*height/100", 68}, {"width*(height/100)", 0}, {"5*-3", -15}, {"5--3", 8}, {"5+-3", 2},
    {"-10--5", -5}, {"width-(-10)", 160}, {"2*(-3)", -6}, {"0-left", -10}, {"IF(width>100)(10)(20)", 10},
    {"if(width<100)(10)(20)", 20}, {"IF(width<>150)(1)(2)", 2}, {"IF(width>=150)(width-10)(0)", 140},
    {"IF(width>100)((width-10)/2)(0)", 70}, {"IF(width>100)(0)(IF(width>50)(50)(0))", 0},
    {"IF (width > 100) (1) (2)", 1}, {"IF(width+left>=160)(1)(0)", 1}, {"IF(width+left>160)(1)(0)", 0},
    {"0-width/2", -75}, {"100/3*3", 99}, {"1+1/2", 1}, {"-width/2", 0}, {"-left+3", 3},
};

TEST(Formula, WorkedExamples)
{
    for (const Case& c : kWorked) {
        SCOPED_TRACE(c.formula);
        // Starts as the opposite of what is expected, so the check below fails unless evalFormula
        // sets it.
        bool ok = false;
        EXPECT_EQ(evalFormula(QString::fromUtf8(c.formula), 10, 20, 150, 45, &ok), c.result);
        EXPECT_TRUE(ok);
    }
}

// Without an end, these texts would loop for ever; each gives 0 and says it had no value.
TEST(Formula, TextsWithoutValueEndAtZeroInsteadOfLooping)
{
    for (const char* f : {"", "Width", "abc", "1.5", "+5", "5-", "5-+3", "(width", "width)", "-width", "2*-width",
                          "-(width-200)", "-(-5)", "IF(width)(1)(2)", "IF(width>1)(1)", "IF(width==1)(1)(2)",
                          "IF(width>1)(1)(2)x", "1+IF(width>1)(1)(2)", "((((((((((1"}) {
        SCOPED_TRACE(f);
        bool ok = true;
        // The 0 alone can't tell failure from a real result such as width*(height/100); only the
        // flag does.
        EXPECT_EQ(evalFormula(QString::fromUtf8(f), 10, 20, 150, 45, &ok), 0);
        EXPECT_FALSE(ok);
    }
}

TEST(Formula, ReplaceFormulasLeavesHolesAndKeepsCrFormulas)
{
    QStringList failed;
    // "$left$" is a bare name, not a formula, so it stays as a hole for a later fill.
    EXPECT_EQ(sitegen::replaceFormulas(QStringLiteral("width:$width-20$px;left:$left$;w2:$width-20$"), 10, 20, 150, 45, &failed),
              QStringLiteral("width:130px;left:$left$;w2:130"));
    EXPECT_TRUE(failed.isEmpty());
    // A formula holding a CR is evaluated without it, so the text as written stays.
    EXPECT_EQ(sitegen::replaceFormulas(QStringLiteral("a:$width\r-20$"), 10, 20, 150, 45),
              QStringLiteral("a:$width\r-20$"));
    // A formula without a value is still replaced, by 0, and its text is listed without the "$"
    // signs.
    EXPECT_EQ(sitegen::replaceFormulas(QStringLiteral("a:$abc+$;"), 0, 0, 0, 0, &failed), QStringLiteral("a:0;"));
    EXPECT_EQ(failed, QStringList{QStringLiteral("abc+")});
    EXPECT_TRUE(sitegen::isFormula(QStringLiteral("(x)")));
    EXPECT_FALSE(sitegen::isFormula(QStringLiteral("left")));
}

} // namespace
