/*
 * Pins the random sequence that picks the result texts and the step from a fraction to one of four
 * rows.
 */
#include "game/lcg_random.h"
#include "game/result_texts.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(LcgRandomTest, EveryRunRepeatsTheSameFirstFractions) {
    // x1..x4 of x <- (x * 1140671485 + 12820163) mod 2^24 from x0 = 327680.
    const double expected[] = {11837123.0, 8949370.0, 9722709.0, 4858052.0};
    LcgRandom random;
    for (double x : expected) {
        // 16777216 is 2^24, the modulus, so each state divided by it stays below 1.
        EXPECT_DOUBLE_EQ(random.NextFraction(), x / 16777216.0);
    }
}

TEST(LcgRandomTest, FractionsStayInTheUnitInterval) {
    LcgRandom random;
    for (int i = 0; i < 100000; ++i) {
        const double f = random.NextFraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

// 0.7499 gives 2.9996 and so row 2; 1.0 would give 4 and is held at 3.
TEST(DrawOfFourTest, PicksTheRowFromFourTimesTheFraction) {
    const std::pair<double, int> cases[] = {{0.0, 0},    {0.2499, 0}, {0.25, 1},   {0.5, 2},
                                            {0.7499, 2}, {0.75, 3},   {0.9999, 3}, {1.0, 3}};
    for (const auto &[fraction, draw] : cases) {
        EXPECT_EQ(DrawOfFour(fraction), draw) << fraction;
    }
}

} // namespace
} // namespace zorp
