/*
 * Checks the conversion between cp1252 bytes and Unicode in both directions. Whole strings go
 * through toUtf8 and fromUtf8, single characters through toUnicode and fromUnicode. A character
 * without a byte turns into a question mark in a string, but into an empty optional when converted
 * alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "runtime/cp1252.h"

namespace {

namespace cp1252 = runtime::cp1252;

TEST(Cp1252, RoundTripsTheProgramsCharacters) {
    struct Case {
        const char *name;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"multiplication sign", "\xD7", "\u00D7"},
        {"division sign", "\xF7", "\u00F7"},
        {"e grave", "\xE8", "\u00E8"},
        {"euro", "\x80", "\u20AC"},
        {"ascii", "7 + 3", "7 + 3"},
        {"carriage return", "a\rb", "a\rb"},
        {"correction", "Mi spiace, la risposta corretta \xE8 7 \xD7 3 = 21",
         "Mi spiace, la risposta corretta \u00E8 7 \u00D7 3 = 21"},
        {"unassigned byte keeps its C1 control", "\x81", "\u0081"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cp1252::toUtf8(c.bytes), c.utf8) << c.name;
        EXPECT_EQ(cp1252::fromUtf8(c.utf8), c.bytes) << c.name;
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    // The counter is an int because an unsigned char never reaches 256, so the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(cp1252::fromUnicode(cp1252::toUnicode(byte)), byte) << "byte " << b;
    }
}

// Catches a character without a byte, or malformed UTF-8 such as an overlong "\xC0\xB1", read as a
// character of its own.
TEST(Cp1252, UnmappableBecomesQuestionMark) {
    struct Case {
        const char *name;
        std::string utf8;
        std::string bytes;
    };
    // A well-formed character costs one question mark however many bytes it has, and so does a
    // sequence cut short: E2 82 before "a" gives "?a". Bytes that cannot form a valid sequence
    // count singly, so C0 B1 gives two. The literals before "b" and "a" are split because a hex
    // escape would take the letter as a further digit.
    const Case cases[] = {
        {"CJK", "\u4E2D", "?"},
        {"U+0080 has a euro byte instead", "\u0080", "?"},
        {"emoji", "\U0001F600", "?"},
        {"amid text", "7 \u2212 3", "7 ? 3"},
        {"malformed lead byte",
         "a\xFF"
         "b",
         "a?b"},
        {"truncated sequence", "a\xC3", "a?"},
        {"cut short before a letter",
         "\xE2\x82"
         "a",
         "?a"},
        {"overlong digit", "\xC0\xB1", "??"},
        {"overlong three-byte slash", "\xE0\x80\xAF", "???"},
        {"overlong four-byte euro", "\xF0\x82\x82\xAC", "????"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"lead byte beyond F4", "\xF5\x80", "??"},
        {"highest character", "\xF4\x8F\xBF\xBF", "?"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cp1252::fromUtf8(c.utf8), c.bytes) << c.name;
    }
    EXPECT_EQ(cp1252::fromUnicode(0x4E2D), std::nullopt);
    EXPECT_EQ(cp1252::fromUnicode(0x0080), std::nullopt);
    EXPECT_EQ(cp1252::fromUnicode(0x20AC), 0x80);
}

}  // namespace
