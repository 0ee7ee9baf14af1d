/*
 * Pins down two ways of rounding a double to a 64-bit integer, which differ only at exact halves:
 * one goes to the even neighbour, the other towards positive infinity, so -3.5 gives -4 and -3.
 */
#include "platform/rounding.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Rounding, HalfEvenAndHalfUp)
{
    struct Case {
        double x;
        int64_t even;
        int64_t up;
    } const cases[] = {
        {2.5, 2, 3},   {3.5, 4, 4},   {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 1},     {1.5, 2, 2},
        {-0.5, 0, 0},  {2.4, 2, 2},   {2.6, 3, 3},    {-2.6, -3, -3}, {7.0, 7, 7},     {0.0, 0, 0},
        {0.49999999999999994, 0, 0}, // floor(x + 0.5) would give 1
        {4503599627370495.5, 4503599627370496, 4503599627370496},
        {100.5, 100, 101},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::roundHalfEven(c.x), c.even) << c.x;
        EXPECT_EQ(platform::roundHalfUp(c.x), c.up) << c.x;
    }
    // Divisions as the callers write them.
    EXPECT_EQ(platform::roundHalfEven(5 / 2.0), 2);
    EXPECT_EQ(platform::roundHalfEven(7 / 2.0), 4);
}

// NaN and infinity give 0, while finite values beyond the 64-bit range stop at its nearest end:
// 1e300 gives INT64_MAX and -1e300 gives INT64_MIN.
TEST(Rounding, NoUndefinedCastsOnNonFiniteOrHugeValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(platform::roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(platform::roundHalfUp(inf), 0);
    EXPECT_EQ(platform::roundHalfEven(1e300), INT64_MAX);
    EXPECT_EQ(platform::roundHalfUp(-1e300), INT64_MIN);
}

} // namespace
