#include "host/core/mul_div.h"

#include <gtest/gtest.h>

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    const MulDivCase cases[] = {
        {10, 3, 4, 8},       // 7.5 -> 8
        {-10, 3, 4, -8},     // -7.5 -> -8
        {10, -3, 4, -8},     // sign from the numerator
        {10, 3, -4, -8},     // sign from the denominator
        {-10, -3, -4, -8},   // three negatives
        {-10, -3, 4, 8},     // two negatives
        {7, 1, 3, 2},        // 2.33 -> 2
        {8, 1, 3, 3},        // 2.67 -> 3
        {1, 1, 2, 1},        // 0.5 -> 1
        {-1, 1, 2, -1},      // -0.5 -> -1
        {0, 5, 7, 0},
        {100000, 100000, 100000, 100000}, // the product needs 64 bits
        {5, 5, 0, -1},       // a zero divisor
        {0x7FFFFFFF, 2, 1, -1}, // overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::win::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

} // namespace
