/*
 * Calls MakeProblem directly, without starting a game, and checks that the equation on screen, the
 * stored answer and the chosen range agree. The tests set the operation or the range texts on the
 * fake window and read back the equation text and answer(). Several judge it with the shared
 * parsing helpers, while one recomputes each problem from the generator's arithmetic. Seeds are
 * fixed, so the random problems are the same on every run.
 */
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/drillgame.h"
#include "engine/gamewindow.h"
#include "runtime/textformat.h"
#include "testgame.h"

namespace {

using engine::TextField;
using testing::ElementsAre;
using testing::StartsWith;

TEST(MakeProblem, EveryOperationStaysInItsRange) {
    const std::vector<OperationCase> cases = everyOperationAnd({
        {"subtraction 0 to 1", 1, "0", "1", {'-'}},
        {"addition at the top", 0, "99", "100", {'+'}},
        {"multiplication at the top", 2, "99", "100", {Times}},
        {"division at the top", 3, "99", "100", {Divided}},
        {"mixed full range", 4, "0", "100", {'+', '-', Times, Divided}},
    });
    for (const OperationCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t(7);
        t.withRange(c.operation, c.low, c.high);
        const std::int32_t low = std::stoi(c.low);
        const std::int32_t high = std::stoi(c.high);
        std::set<unsigned char> signs;
        std::set<std::int32_t> operands;
        for (int i = 0; i < 400; ++i) {
            // Leftover text shows that MakeProblem empties the answer field each time.
            t.window.texts[TextField::AnsEdt] = "5";
            t.game.MakeProblem();
            const std::string eq = t.window.texts[TextField::EqEdt];
            ASSERT_EQ(problemFault(eq, t.game.answer(), low, high), "") << eq;
            ASSERT_EQ(t.window.texts[TextField::AnsEdt], "");
            const auto parsed = *parseEquation(eq);
            signs.insert(parsed.sign);
            // In a division the quotient is the drawn value and the dividend may exceed the range:
            // over 0 to 12, 144 divided by 12 is allowed, and the 12 is what counts here.
            operands.insert(parsed.sign == Divided ? parsed.left / parsed.right : parsed.left);
            operands.insert(parsed.right);
        }
        EXPECT_EQ(signs, c.signs);
        // Both ends of the range turn up.
        EXPECT_TRUE(operands.count(low) && operands.count(high));
    }
}

TEST(MakeProblem, RangeZeroToOneDividesOnlyByOne) {
    TestGame t(3);
    t.window.operation = 3;
    t.window.lowText = "0";
    t.window.highText = "1";
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) {
        t.game.MakeProblem();
        ++seen[t.window.texts[TextField::EqEdt]];
    }
    // A divisor of 0 is redrawn until it is 1, which leaves only these two. The map sorts its
    // keys, so the order does not depend on the draws.
    EXPECT_THAT(seen, ElementsAre(testing::Key("0 \xF7 1"), testing::Key("1 \xF7 1")));
}

TEST(MakeProblem, MixedPicksEachOperationAboutEqually) {
    TestGame t(11);
    t.window.operation = 4;
    std::map<unsigned char, int> counts;
    for (int i = 0; i < 4000; ++i) {
        t.game.MakeProblem();
        ++counts[parseEquation(t.window.texts[TextField::EqEdt])->sign];
    }
    ASSERT_EQ(counts.size(), 4u);
    for (const auto &[sign, count] : counts) {
        // 4000 / 4 = 1000 are expected for each sign. The standard deviation is about 27, so 150
        // either way is more than five of them.
        EXPECT_GT(count, 850) << sign;
        EXPECT_LT(count, 1150) << sign;
    }
}

// Catches draws in the wrong order (operation before the operands, or a redrawn divisor before
// the operation), which give other problems from the same seed.
TEST(MakeProblem, DrawsOperandsThenOperationThenDivisorRedraws) {
    const std::uint32_t seed = 49512345;
    TestGame t(seed);
    t.window.operation = 4;
    // Over 0 to 4 one divisor in five is drawn as 0, so about 1 problem in 20 goes through the
    // redraw.
    t.window.lowText = "0";
    t.window.highText = "4";

    std::uint32_t state = seed;
    // The state advances modulo 2^32 by unsigned wrap-around; n times the state, shifted down by
    // 32 bits, gives 0 to n - 1. With n = 5 and a state of 2^31 that is 2.5, cut to 2.
    const auto draw = [&state](std::int32_t n) {
        state = state * 134775813u + 1u;
        return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * state) >> 32);
    };
    const std::array<const char *, 4> signs = {"+", "-", "\xD7", "\xF7"};
    int redraws = 0;
    for (int i = 0; i < 300; ++i) {
        std::int32_t left = draw(5);
        std::int32_t right = draw(5);
        const int op = draw(4);
        std::int32_t answer = 0;
        if (op == 0) {
            answer = left + right;
        } else if (op == 1) {
            // Swapping costs no draw, so the sequence stays in step with the game's.
            if (right > left) {
                std::swap(left, right);
            }
            answer = left - right;
        } else if (op == 2) {
            answer = left * right;
        } else {
            // Each redraw advances the state, so one too many or too few would shift the problems
            // after it.
            for (; right == 0; ++redraws) {
                right = draw(5);
            }
            // The left draw becomes the quotient: draws of 3 and 2 show 6 divided by 2, with the
            // answer 3.
            answer = left;
            left *= right;
        }
        t.game.MakeProblem();
        const std::string expected =
            runtime::intToStr(left) + " " + signs[op] + " " + runtime::intToStr(right);
        ASSERT_EQ(t.window.texts[TextField::EqEdt], expected) << "problem " << i;
        ASSERT_EQ(t.game.answer(), answer) << "problem " << i;
    }
    EXPECT_GT(redraws, 0);
}

TEST(MakeProblem, WithNoOperationSelectedAdds) {
    TestGame t;
    // With -1 there is no item to go by, and addition is the fallback.
    t.window.operation = -1;
    for (int i = 0; i < 50; ++i) {
        t.game.MakeProblem();
        const auto eq = parseEquation(t.window.texts[TextField::EqEdt]);
        ASSERT_TRUE(eq);
        EXPECT_EQ(eq->sign, '+');
        EXPECT_EQ(t.game.answer(), eq->left + eq->right);
    }
}

// Catches bounds read before the focus leaves a range field, while they are still out of order.
TEST(MakeProblem, MovesTheFocusBeforeReadingTheRange) {
    TestGame t;
    t.window.lowText = "5";
    t.window.highText = "5";
    t.window.focus = Focus::HighEdt;
    t.game.MakeProblem();
    EXPECT_THAT(t.window.log, ElementsAre("exit HighEdt", "value HighEdt=6", "focus AnsEdt",
                                          StartsWith("text EqEdt="), "text AnsEdt="));
    // Checks the problem already on screen before making the next, so the one made while the focus
    // moved is covered too. High is 6 because leaving the field raised it.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(problemFault(t.window.texts[TextField::EqEdt], t.game.answer(), 5, 6), "");
        t.game.MakeProblem();
    }
}

// Catches range texts the player never left (out of order, out of the limits, both 0) that hang
// the divisor redraw or give a negative span; the range is limited and put in order.
TEST(MakeProblem, RangeTextsNeverLeftAreLimitedAndOrdered) {
    struct Case {
        const char *name;
        const char *low;
        const char *high;
        std::int32_t usedLow;
        std::int32_t usedHigh;
    };
    // Low is limited to 0 to 99 and High to 1 to 100, then the two are put in order: 2000000000
    // and 12 become 99 and 12, then 12 to 99. As High is at least 1, a divisor other than 0 exists
    // in every row. Equal bounds such as 50 and 50 stay and leave a single value.
    const Case cases[] = {
        {"both 0", "0", "0", 0, 1},
        {"out of order", "50", "10", 10, 50},
        {"huge Low", "2000000000", "12", 12, 99},
        {"huge High", "5", "2000000000", 5, 100},
        {"both huge", "2000000000", "2000000000", 99, 100},
        {"negative", "-7", "-3", 0, 1},
        {"both 100", "100", "100", 99, 100},
        {"equal", "50", "50", 50, 50},
        {"unreadable", "abc", "", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int operation = 0; operation <= 4; ++operation) {
            TestGame t(static_cast<std::uint32_t>(operation) * 1000 + 1);
            t.window.operation = operation;
            // No range field has the focus, so no exit handling corrects these texts before they
            // are read.
            t.window.lowText = c.low;
            t.window.highText = c.high;
            for (int i = 0; i < 200; ++i) {
                t.game.MakeProblem();
                ASSERT_EQ(problemFault(t.window.texts[TextField::EqEdt], t.game.answer(), c.usedLow,
                                       c.usedHigh),
                          "")
                    << "operation " << operation << ": " << t.window.texts[TextField::EqEdt];
            }
            // The range fields themselves are left as they were.
            EXPECT_EQ(t.window.lowText, c.low);
            EXPECT_EQ(t.window.highText, c.high);
        }
    }
}

}  // namespace
