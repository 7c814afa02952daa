/*
 * Plays drill games through a fake window and checks the scoring, the closing message and the
 * order of what the game asks of the window. Keys go in through the window's type(), and time
 * passes only when a test calls ticks(), so nothing waits on a real clock. Results are read back
 * from the field texts, the messages and the log, where a mark cuts off what came earlier. Tests
 * that need a known problem narrow the range and draw until it turns up.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/drillgame.h"
#include "engine/gamewindow.h"
#include "engine/messages.h"
#include "runtime/textformat.h"
#include "testgame.h"

namespace {

using engine::TextField;
using runtime::intToStr;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

const std::string NoAnswersSummary =
    "Hai dato 0 risposte corrette \r e 0 risposte sbagliate\rPremi V per iniziare una nuova gara";

std::string correction(const std::string &equation, std::int32_t answer) {
    return "Mi spiace, la risposta corretta \xE8 " + equation + " = " + intToStr(answer);
}

// Starts a game and makes problems until `equation` is on screen.
void startWith(TestGame &t, const std::string &equation) {
    t.window.type("v");
    // The limit turns a problem that cannot come up into a failure instead of an endless loop.
    // Multiplication over 3 to 7 has 5 * 5 = 25 ordered pairs, so a given one normally appears
    // long before.
    for (int i = 0; i < 10000 && t.window.texts[TextField::EqEdt] != equation; ++i) {
        t.game.MakeProblem();
    }
    ASSERT_EQ(t.window.texts[TextField::EqEdt], equation);
}

// 60 seconds of play answering two problems right and one wrong in every second.
TEST(DrillGame, WholeGames) {
    const std::vector<OperationCase> cases = everyOperationAnd({
        {"mixed at the top", 4, "99", "100", {'+', '-', Times, Divided}},
    });
    for (const OperationCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t(20240229);
        t.withRange(c.operation, c.low, c.high);
        const int low = std::stoi(c.low);
        const int high = std::stoi(c.high);
        std::set<unsigned char> signs;
        t.window.type("v");
        ASSERT_TRUE(t.window.countdown.on());
        for (int second = 1; second <= 60; ++second) {
            for (int k = 0; k < 3; ++k) {
                const std::string eq = t.window.texts[TextField::EqEdt];
                // An empty string means no fault, and also that the text parses, which the
                // dereference on the next line relies on.
                ASSERT_EQ(problemFault(eq, t.game.answer(), low, high), "") << eq;
                const Equation parsed = *parseEquation(eq);
                signs.insert(parsed.sign);
                const bool right = k < 2;
                // Subtraction keeps the larger operand on the left, so results are never negative
                // and only digits are typed. Enter puts the next problem on screen at once, ready
                // for the next pass.
                t.window.type(intToStr(parsed.result() + (right ? 0 : 1)) + "\r");
                if (!right) {
                    ASSERT_FALSE(t.window.messages.empty());
                    ASSERT_EQ(t.window.messages.back(), correction(eq, parsed.result()));
                }
            }
            // With three answers per second, the fields must read 20 and 10 after second 10.
            ASSERT_EQ(t.window.texts[TextField::RightEdt], intToStr(2 * second));
            ASSERT_EQ(t.window.texts[TextField::WrongEdt], intToStr(second));
            t.ticks(1);
            ASSERT_EQ(t.window.texts[TextField::TimeLeftEdt], intToStr(60 - second));
            ASSERT_EQ(t.window.countdown.on(), second < 60);
        }
        // A game shows 180 problems, enough for the mixed rows to bring up all four signs; the
        // other rows must show just their own.
        EXPECT_EQ(signs, c.signs);
        // 60 corrections, one per wrong answer, plus the summary at the end.
        EXPECT_EQ(t.window.messages.size(), 61u);
        EXPECT_EQ(t.window.messages.back(),
                  "Hai dato 120 risposte corrette \r e 60 risposte sbagliate\r"
                  "Premi V per iniziare una nuova gara");
        EXPECT_EQ(t.game.rightCount(), 120);
        EXPECT_EQ(t.game.wrongCount(), 60);
    }
}

// The log is compared from its very first entry, so nothing may be asked of the window before the
// reset.
TEST(DrillGame, StartResetsTheFieldsThenShowsTheFirstProblem) {
    TestGame t;
    // Stale counts, written straight into the map and so not logged, show that the start really
    // overwrites them.
    t.window.texts[TextField::RightEdt] = "7";
    t.window.texts[TextField::WrongEdt] = "3";
    t.window.type("V");
    EXPECT_THAT(t.window.log, ElementsAre("text TimeLeftEdt=60", "text RightEdt=0",
                                          "text WrongEdt=0", "countdown on", "focus AnsEdt",
                                          StartsWith("text EqEdt="), "text AnsEdt="));
    EXPECT_EQ(t.game.timeLeft(), 60);
    t.ticks(1);
    EXPECT_EQ(t.window.texts[TextField::TimeLeftEdt], "59");
}

// Each case answers 7 times 3. The text is read as a number, not compared as a string, so leading
// zeros, a leading blank and trailing garbage still give 21.
TEST(DrillGame, AnswersAreScoredByTheLenientConversion) {
    struct Case {
        const char *name;
        const char *typed;   // through the keyboard, then Enter
        const char *pasted;  // put into the field without typing, then Enter
        const char *right;
        const char *wrong;
    };
    // 2100000000 still fits a signed 32-bit integer, whose maximum is 2147483647; 4294967317 does
    // not.
    const Case cases[] = {
        {"right", "21", nullptr, "1", "0"},
        {"leading zero", "021", nullptr, "1", "0"},
        {"many leading zeros", "0000000021", nullptr, "1", "0"},
        {"wrong", "20", nullptr, "0", "1"},
        {"ten digits", "2100000000", nullptr, "0", "1"},
        // A result that wrapped around 2^32 would count 2^32 + 21 as right.
        {"2^32 + 21", "4294967317", nullptr, "0", "1"},
        {"edited with backspace", "2\b21", nullptr, "1", "0"},
        {"pasted with a leading blank", nullptr, " 21", "1", "0"},
        {"pasted with trailing garbage", nullptr, "21x", "1", "0"},
        {"pasted negative", nullptr, "-21", "0", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        t.withRange(2, "3", "7");
        startWith(t, "7 \xD7 3");
        if (c.typed) {
            t.window.type(c.typed);
        } else {
            // Writing the text directly bypasses the key handler, which would refuse the blank,
            // the letter and the minus sign.
            t.window.texts[TextField::AnsEdt] = c.pasted;
        }
        t.window.type("\r");
        EXPECT_EQ(t.window.texts[TextField::RightEdt], c.right);
        EXPECT_EQ(t.window.texts[TextField::WrongEdt], c.wrong);
        EXPECT_EQ(t.window.texts[TextField::AnsEdt], "");
        EXPECT_TRUE(t.window.countdown.on());
        const auto expected = std::string(c.wrong) == "1"
                                  ? std::vector<std::string>{correction("7 \xD7 3", 21)}
                                  : std::vector<std::string>{};
        EXPECT_EQ(t.window.messages, expected);
    }
}

// The correction quotes the problem just answered, so it has to be shown before the next one
// replaces it. The countdown is off while the message is open, so reading it costs no time.
TEST(DrillGame, WrongAnswerCountsBeepsThenShowsTheCorrectionWithTheCountdownOff) {
    TestGame t;
    t.withRange(2, "3", "7");
    startWith(t, "7 \xD7 3");
    t.window.type("20");
    const auto mark = t.window.mark();
    t.window.type("\r");
    // The answer field is cleared twice: first by the handling of Enter, then by MakeProblem after
    // it has written the equation.
    EXPECT_THAT(
        t.window.logSince(mark),
        ElementsAre("text WrongEdt=1", "beep 0x30", "countdown off",
                    "message[countdown off] Mi spiace, la risposta corretta \xE8 7 \xD7 3 = 21",
                    "countdown on", "text AnsEdt=", StartsWith("text EqEdt="), "text AnsEdt="));
    EXPECT_EQ(t.game.wrongCount(), 1);
    EXPECT_EQ(t.game.rightCount(), 0);
}

// The log is matched in full, so a beep, a message or a touched countdown would fail the test.
TEST(DrillGame, RightAnswerCountsSilently) {
    TestGame t;
    t.withRange(2, "3", "7");
    startWith(t, "7 \xD7 3");
    t.window.type("21");
    const auto mark = t.window.mark();
    t.window.type("\r");
    EXPECT_THAT(
        t.window.logSince(mark),
        ElementsAre("text RightEdt=1", "text AnsEdt=", StartsWith("text EqEdt="), "text AnsEdt="));
}

// An empty field is neither right nor wrong: both counts stay 0 and there is no beep, yet a new
// problem replaces the old one.
TEST(DrillGame, EmptyAnswerAsksForANumberAndSkipsTheProblem) {
    TestGame t;
    t.window.type("v");
    const auto mark = t.window.mark();
    t.window.type("\r");
    EXPECT_THAT(
        t.window.logSince(mark),
        ElementsAre("countdown off", "message[countdown off] Enter a number", "countdown on",
                    "text AnsEdt=", StartsWith("text EqEdt="), "text AnsEdt="));
    EXPECT_EQ(t.window.texts[TextField::RightEdt], "0");
    EXPECT_EQ(t.window.texts[TextField::WrongEdt], "0");
    EXPECT_EQ(t.game.rightCount() + t.game.wrongCount(), 0);
}

TEST(DrillGame, GameWithoutAnswersEndsAfterSixtyTicks) {
    TestGame t;
    t.window.type("v");
    t.ticks(59);
    EXPECT_EQ(t.window.texts[TextField::TimeLeftEdt], "1");
    EXPECT_TRUE(t.window.countdown.on());
    EXPECT_THAT(t.window.messages, IsEmpty());

    const auto mark = t.window.mark();
    t.ticks(1);
    // The 0 is shown first, then waiting window events are handled, and only then does the game
    // close. The equation and the answer are emptied after the message; the counts are not
    // rewritten.
    EXPECT_THAT(
        t.window.logSince(mark),
        ElementsAre("text TimeLeftEdt=0", "pump", "countdown off", "beep 0x40",
                    "message[countdown off] " + NoAnswersSummary, "text EqEdt=", "text AnsEdt="));
    EXPECT_EQ(t.window.texts[TextField::RightEdt], "0");
    EXPECT_EQ(t.window.texts[TextField::WrongEdt], "0");
    EXPECT_FALSE(t.window.countdown.on());
}

TEST(DrillGame, CountsStayOnScreenAfterTheEndAndRestartFromZero) {
    TestGame t;
    t.withRange(2, "3", "7");
    startWith(t, "7 \xD7 3");
    t.window.type("21\r");
    // The smallest product in the range is 3 * 3 = 9, so 1 is wrong whichever problem came next.
    t.window.type("1\r");
    t.ticks(60);
    EXPECT_EQ(t.window.texts[TextField::RightEdt], "1");
    EXPECT_EQ(t.window.texts[TextField::WrongEdt], "1");
    EXPECT_EQ(t.window.texts[TextField::TimeLeftEdt], "0");
    EXPECT_EQ(t.window.texts[TextField::EqEdt], "");
    EXPECT_EQ(t.window.texts[TextField::AnsEdt], "");
    EXPECT_EQ(t.window.messages.back(),
              "Hai dato 1 risposte corrette \r e 1 risposte sbagliate\r"
              "Premi V per iniziare una nuova gara");

    // The next game counts from 0 again.
    t.window.type("v");
    EXPECT_EQ(t.window.texts[TextField::RightEdt], "0");
    EXPECT_EQ(t.window.texts[TextField::WrongEdt], "0");
    t.window.type(intToStr(t.game.answer()) + "\r" + intToStr(t.game.answer() + 1) + "\r");
    EXPECT_EQ(t.window.texts[TextField::RightEdt], "1");
    EXPECT_EQ(t.window.texts[TextField::WrongEdt], "1");
}

// Stopping does not end the game by itself: it cuts the remaining time to 1, and the next tick
// takes the ordinary way out, with the same log as a game that ran its full time.
TEST(DrillGame, StopEndsTheGameAtTheNextTick) {
    TestGame t;
    t.window.type("v");
    t.ticks(20);
    t.window.type("1");
    const auto mark = t.window.mark();
    t.window.type("s");
    t.window.type("S");
    // Consumed: nothing typed, nothing shown yet.
    EXPECT_THAT(t.window.logSince(mark), IsEmpty());
    EXPECT_EQ(t.window.texts[TextField::AnsEdt], "1");
    // The field still shows 60 - 20 = 40, as the stop changes the time left without rewriting the
    // text.
    EXPECT_EQ(t.window.texts[TextField::TimeLeftEdt], "40");
    t.ticks(1);
    EXPECT_THAT(
        t.window.logSince(mark),
        ElementsAre("text TimeLeftEdt=0", "pump", "countdown off", "beep 0x40",
                    "message[countdown off] " + NoAnswersSummary, "text EqEdt=", "text AnsEdt="));
}

// A stop before a game and a start during one must leave no trace, whether they come from a key or
// from the click handler.
TEST(DrillGame, StopAndStartDoNothingOutOfTurn) {
    TestGame t;
    t.window.type("s");
    t.game.StopMsgClick();
    EXPECT_THAT(t.window.log, IsEmpty());
    EXPECT_EQ(t.game.timeLeft(), 0);

    t.window.type("v");
    t.ticks(5);
    const std::string eq = t.window.texts[TextField::EqEdt];
    t.window.type("4");
    const auto mark = t.window.mark();
    t.window.type("V");
    t.game.StartmsgClickClick();
    EXPECT_THAT(t.window.logSince(mark), IsEmpty());
    EXPECT_EQ(t.game.timeLeft(), 55);
    EXPECT_EQ(t.window.texts[TextField::EqEdt], eq);
    EXPECT_EQ(t.window.texts[TextField::AnsEdt], "4");
}

// The tick pumps waiting events after showing 0 but before it closes the game, so Enter still
// meets a running game. Pumping after the end would lose this answer.
TEST(DrillGame, AnswerTypedDuringTheLastTickIsScoredBeforeTheEnd) {
    TestGame t;
    t.withRange(2, "3", "7");
    startWith(t, "7 \xD7 3");
    t.ticks(59);
    // Only queued here: it runs from the pump inside the next tick, while t is still alive.
    t.window.pending.push_back([&t] { t.window.type("21\r"); });
    const auto mark = t.window.mark();
    t.ticks(1);
    const auto log = t.window.logSince(mark);
    EXPECT_THAT(log, ElementsAre("text TimeLeftEdt=0", "pump", "text RightEdt=1", "text AnsEdt=",
                                 StartsWith("text EqEdt="), "text AnsEdt=", "countdown off",
                                 "beep 0x40", StartsWith("message[countdown off] Hai dato 1 "),
                                 "text EqEdt=", "text AnsEdt="));
}

// The 20th tick has already shown 40 when its pump delivers the s. The stop leaves 1, not 0, so
// this tick does not end the game; the 21st counts down to 0 and does.
TEST(DrillGame, StopPressedDuringATickTakesEffectAtTheNextTick) {
    TestGame t;
    t.window.type("v");
    t.ticks(19);
    t.window.pending.push_back([&t] { t.window.type("s"); });
    t.ticks(1);
    EXPECT_EQ(t.window.texts[TextField::TimeLeftEdt], "40");
    EXPECT_TRUE(t.window.countdown.on());
    EXPECT_THAT(t.window.messages, IsEmpty());
    t.ticks(1);
    EXPECT_EQ(t.window.texts[TextField::TimeLeftEdt], "0");
    EXPECT_FALSE(t.window.countdown.on());
    EXPECT_THAT(t.window.messages, ElementsAre(NoAnswersSummary));
}

TEST(DrillGame, MessagesTexts) {
    EXPECT_EQ(engine::messages::correction("7 \xD7 3", 21),
              "Mi spiace, la risposta corretta \xE8 7 \xD7 3 = 21");
    EXPECT_EQ(engine::messages::correction("12 \xF7 4", 3),
              "Mi spiace, la risposta corretta \xE8 12 \xF7 4 = 3");
    EXPECT_EQ(engine::messages::summary(0, 0), NoAnswersSummary);
    // Two different counts would reveal swapped arguments: the right answers come first.
    EXPECT_EQ(engine::messages::summary(15, 102),
              "Hai dato 15 risposte corrette \r e 102 risposte sbagliate\r"
              "Premi V per iniziare una nuova gara");
    EXPECT_EQ(engine::messages::EnterANumber, "Enter a number");
    EXPECT_EQ(engine::messages::OnlyDigits, "Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed");
}

}  // namespace
