/*
 * Checks the formatting of 32-bit integers as decimal text and the upper-casing of single bytes,
 * the latter over the whole byte range.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "runtime/textformat.h"

namespace {

TEST(TextFormat, IntToStrIsPlainDecimal) {
    struct Case {
        std::int32_t value;
        const char *expected;
    };
    // The smallest value has no positive counterpart in 32 bits, so it cannot be formatted by
    // negating it first.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {21, "21"},
        {10000, "10000"},
        {-5, "-5"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(runtime::intToStr(c.value), c.expected) << c.value;
    }
}

TEST(TextFormat, UpCaseChangesOnlyAToZ) {
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const unsigned char expected =
            (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : byte;
        EXPECT_EQ(runtime::upCase(byte), expected) << "byte " << c;
    }
    EXPECT_EQ(runtime::upCase('v'), 'V');
    EXPECT_EQ(runtime::upCase('s'), 'S');
    EXPECT_EQ(runtime::upCase(0xE8), 0xE8);  // è stays
    // Subtracting 32 here would give 0xD7, turning a cp1252 division sign into a multiplication
    // sign.
    EXPECT_EQ(runtime::upCase(0xF7), 0xF7);
}

}  // namespace
