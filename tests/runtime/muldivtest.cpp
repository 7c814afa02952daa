#include <gtest/gtest.h>

#include "runtime/muldiv.h"

namespace {

// Font sizes convert between pixels and points at 96 pixels per inch, rounding halves outwards.
TEST(MulDiv, RoundsToTheNearestWithHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {16, 72, 96, 12}, {11, 72, 96, 8},  {13, 72, 96, 10}, {19, 72, 96, 14},
        {8, 96, 72, 11},  {14, 96, 72, 19}, {1, 1, 2, 1},     {-1, 1, 2, -1},
        {3, 1, 2, 2},     {-3, 1, 2, -2},   {0, 5, 7, 0},     {2000000000, 3, 4, 1500000000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(runtime::mulDiv(c.a, c.b, c.c), c.expected)
            << c.a << " x " << c.b << " / " << c.c;
    }
}

}  // namespace
