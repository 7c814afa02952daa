/*
 * Checks how a number field with a lower and an upper limit reads, writes, corrects and steps its
 * text. Reading does not limit the number, writing does, and a step reads, adds and writes in that
 * order. Each case runs against two sets of limits, so that a result can be told to follow from
 * the limits and not from the text alone.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/spinrules.h"

namespace {

// The limits of the game's two range fields.
constexpr runtime::SpinRules LowRules{0, 99};
constexpr runtime::SpinRules HighRules{1, 100};

TEST(SpinRules, ReadConvertsTheWholeTextWithoutLimiting) {
    struct Case {
        const char *text;
        std::int32_t low;
        std::int32_t high;
    };
    // Text that does not convert as a whole reads as the lower limit, hence 0 and 1 for "1,5" or
    // "7 ". A number outside the limits, such as 500, comes back unchanged.
    const Case cases[] = {
        {"7", 7, 7},           {"  7", 7, 7},     {"+5", 5, 5},   {"05", 5, 5},
        {"$A", 10, 10},        {"500", 500, 500}, {"-5", -5, -5}, {"", 0, 1},
        {"-", 0, 1},           {",", 0, 1},       {"1,5", 0, 1},  {"7 ", 0, 1},
        {"99999999999", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(LowRules.read(c.text), c.low);
        EXPECT_EQ(HighRules.read(c.text), c.high);
    }
}

TEST(SpinRules, WriteLimitsThenFormats) {
    struct Case {
        std::int64_t value;
        const char *low;
        const char *high;
    };
    // The last two values lie just outside 32 bits; they must reach the nearer limit and not wrap
    // round to the other end.
    const Case cases[] = {
        {0, "0", "1"},           {1, "1", "1"},      {50, "50", "50"}, {99, "99", "99"},
        {100, "99", "100"},      {500, "99", "100"}, {-5, "0", "1"},   {2147483648, "99", "100"},
        {-2147483649, "0", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LowRules.write(c.value), c.low);
        EXPECT_EQ(HighRules.write(c.value), c.high);
    }
}

TEST(SpinRules, LeavingRewritesOnlyNumbersOutOfTheLimits) {
    struct Case {
        const char *text;
        std::optional<std::string> low;
        std::optional<std::string> high;
    };
    // An empty optional means the text stays as typed. That holds for "+5" and "05", which are not
    // tidied up, and for text that is no number, although read gives the lower limit for it.
    const Case cases[] = {
        {"5", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"05", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"0", std::nullopt, "1"},
        {"100", "99", std::nullopt},
        {"150", "99", "100"},
        {"-5", "0", "1"},
        {"$FF", "99", "100"},
        {"99999999999", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(LowRules.textOnExit(c.text), c.low);
        EXPECT_EQ(HighRules.textOnExit(c.text), c.high);
    }
}

TEST(SpinRules, StepWorksOnTheValueAsRead) {
    struct Case {
        const char *text;
        int delta;
        const char *low;
        const char *high;
    };
    // Limiting comes after the addition: "150" less 1 is 149 and gives "99", not "98". Empty text
    // counts from the lower limit, so one step up gives "1" or "2".
    const Case cases[] = {
        {"5", 1, "6", "6"},      {"5", -1, "4", "4"},      {"99", 1, "99", "100"},
        {"100", 1, "99", "100"}, {"0", -1, "0", "1"},      {"", 1, "1", "2"},
        {"", -1, "0", "1"},      {"150", -1, "99", "100"}, {"+5", 1, "6", "6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.delta);
        EXPECT_EQ(LowRules.step(c.text, c.delta), c.low);
        EXPECT_EQ(HighRules.step(c.text, c.delta), c.high);
    }
}

}  // namespace
