/*
 * Checks the random generator against fixed values and against a second implementation of its
 * formula, and checks how the time of day becomes a seed. Each draw first advances the 32-bit
 * state and then scales the new state to the bound, so both results and states are compared. Two
 * generators agree only while they start from the same state and make the same number of draws.
 */
#include <chrono>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/randomgenerator.h"

namespace {

using runtime::RandomGenerator;

// The generator's formula, written out independently of the class.
struct Reference {
    std::uint32_t state;

    std::int32_t draw(std::int32_t n) {
        // The 64-bit product cannot overflow, and the remainder keeps its low 32 bits as the new
        // state.
        state = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * 134775813u + 1u) %
                                           (std::uint64_t{1} << 32));
        // Takes the state as a fraction of 2^32 and scales it by n, so the result stays below n.
        // State 134775814 with n = 100 gives 13477581400 / 2^32, which is 3.
        return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * state) >> 32);
    }
};

TEST(RandomGenerator, SeedZeroStartsAtOne) {
    RandomGenerator random(0);
    EXPECT_EQ(random.draw(100), 0);
    EXPECT_EQ(random.state(), 1u);
    EXPECT_EQ(random.draw(100), 3);
    EXPECT_EQ(random.state(), 134775814u);
    EXPECT_EQ(random.draw(100), 86);
    EXPECT_EQ(random.state(), 3698175007u);
    EXPECT_EQ(random.draw(2147483647), 435039309);
    EXPECT_EQ(random.state(), 870078620u);
}

TEST(RandomGenerator, FollowsTheFormula) {
    const std::vector<std::uint32_t> seeds = {0u,        1u,          49512345u,
                                              86399999u, 0x7FFFFFFFu, 0xFFFFFFFFu};
    const std::vector<std::int32_t> bounds = {1, 2, 4, 12, 100, 101, 65536, 2147483647};
    for (const std::uint32_t seed : seeds) {
        RandomGenerator random(seed);
        Reference reference{seed};
        // Both generators run in lockstep through 400 draws per seed. The assertions stop the test
        // at the first mismatch, as later draws would only repeat it.
        for (int round = 0; round < 50; ++round) {
            for (const std::int32_t n : bounds) {
                const std::int32_t value = random.draw(n);
                ASSERT_EQ(value, reference.draw(n)) << "seed " << seed << " bound " << n;
                ASSERT_GE(value, 0);
                ASSERT_LT(value, n);
                ASSERT_EQ(random.state(), reference.state);
            }
        }
    }
}

TEST(RandomGenerator, DrawOfOneIsAlwaysZero) {
    RandomGenerator random(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.draw(1), 0);
    }
}

TEST(RandomGenerator, MillisecondsSinceMidnightUtc) {
    using namespace std::chrono;
    struct Case {
        const char *name;
        system_clock::time_point time;
        std::uint32_t expected;
    };
    const sys_days day = year{2024} / February / 29;
    // 13:45:12.345 is 46800000 + 2700000 + 12000 + 345 = 49512345. The 1969 time lies one hour
    // before the epoch, so a plain remainder would be -3600000 instead of 82800000.
    const Case cases[] = {
        {"afternoon", day + 13h + 45min + 12s + 345ms, 49512345u},
        {"midnight", day, 0u},
        {"last millisecond", day + 23h + 59min + 59s + 999ms, 86399999u},
        {"sub-millisecond truncated", day + 13h + 45min + 12s + 345999us, 49512345u},
        {"before 1970", sys_days{year{1969} / December / 31} + 23h, 82800000u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RandomGenerator::millisecondsSinceMidnightUtc(c.time), c.expected) << c.name;
    }
}

TEST(RandomGenerator, RandomizeSetsTheStateToTheTimeOfDay) {
    using namespace std::chrono;
    RandomGenerator random(777);
    random.randomize(sys_days{year{2001} / March / 3} + 13h + 45min + 12s + 345ms);
    // The old state 777 leaves no trace, and seeding itself does not advance the state: the first
    // step comes with the next draw.
    EXPECT_EQ(random.state(), 49512345u);

    Reference reference{49512345u};
    EXPECT_EQ(random.draw(100), reference.draw(100));
}

}  // namespace
