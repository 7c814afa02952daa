#include <cstdint>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "runtime/integerconversion.h"

namespace {

constexpr std::optional<std::int32_t> None = std::nullopt;

struct Case {
    std::string_view text;
    std::optional<std::int32_t> strict;
    std::int32_t lenient;
};

const Case Cases[] = {
    // decimal and signs
    {"0", 0, 0},
    {"21", 21, 21},
    {"+5", 5, 5},
    {"-5", -5, -5},
    {"   42", 42, 42},
    {" -7", -7, -7},
    // leading zeros
    {"05", 5, 5},
    {"021", 21, 21},
    {"0000000021", 21, 21},
    {"-007", -7, -7},
    // hexadecimal
    {"$FF", 255, 255},
    {"$ff", 255, 255},
    {"x1A", 26, 26},
    {"X1a", 26, 26},
    {"0x10", 16, 16},
    {"0X10", 16, 16},
    {"-$10", -16, -16},
    {"$7FFFFFFF", 2147483647, 2147483647},
    {"$G", None, 0},
    {"$", None, 0},
    {"0x", None, 0},
    {"12AB", None, 12},
    // nothing to convert
    {"", None, 0},
    {"   ", None, 0},
    {"+", None, 0},
    {"-", None, 0},
    {",", None, 0},
    {".", None, 0},
    {"abc", None, 0},
    {"- 5", None, 0},
    // trailing garbage: the digits before the stop, without the sign
    {"12 ", None, 12},
    {"1,5", None, 1},
    {"1.5", None, 1},
    {"7abc", None, 7},
    {"-5x", None, 5},
    {"+5x", None, 5},
    // 32-bit limits
    {"2147483647", 2147483647, 2147483647},
    {"+2147483647", 2147483647, 2147483647},
    {"-2147483647", -2147483647, -2147483647},
    {"-2147483648", -2147483647 - 1, -2147483647 - 1},
    {"$80000000", None, 134217728},
    // one past the limits: the last digit does not fit
    {"2147483648", None, 214748364},
    {"-2147483649", None, 214748364},
    // a cut-off negative number of the smallest magnitude does not fit without its sign
    {"-2147483648x", None, 214748364},
    {"-$80000000x", None, 134217728},
    {"-0x80000000 ", None, 134217728},
    // ten-digit answers
    {"1234567890", 1234567890, 1234567890},
    {"9999999999", None, 999999999},
    {"10000000000", None, 1000000000},
    {"00000000000000000021", 21, 21},
};

TEST(IntegerConversion, Strict) {
    for (const Case &c : Cases) {
        EXPECT_EQ(runtime::strictToInt(c.text), c.strict) << '"' << c.text << '"';
    }
}

TEST(IntegerConversion, Lenient) {
    for (const Case &c : Cases) {
        EXPECT_EQ(runtime::lenientToInt(c.text), c.lenient) << '"' << c.text << '"';
    }
}

// An answer of 2^32 + 21 must not wrap around to 21 and count as right.
TEST(IntegerConversion, LenientNeverWraps) {
    EXPECT_EQ(runtime::lenientToInt("4294967317"), 429496731);
    EXPECT_EQ(runtime::lenientToInt("4294967296"), 429496729);
    EXPECT_EQ(runtime::strictToInt("4294967317"), None);
}

// Any number of ten or more significant digits stays far away from a result of 0 to 10,000.
TEST(IntegerConversion, TenOrMoreSignificantDigitsNeverLookLikeAResult) {
    const std::string_view leads[] = {"", "0", "000"};
    const std::string_view numbers[] = {"1000000000",  "4294967317",          "4294977296",
                                        "8589934613",  "9999999999",          "10000000021",
                                        "21474836470", "99999999999999999999"};
    for (const std::string_view lead : leads) {
        for (const std::string_view number : numbers) {
            const std::string text = std::string(lead) + std::string(number);
            EXPECT_GT(runtime::lenientToInt(text), 10000) << text;
        }
    }
}

}  // namespace
