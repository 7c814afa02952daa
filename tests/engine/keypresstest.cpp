/*
 * Feeds single characters to the game's two key handlers and checks what they let through. A
 * handler takes the character by reference and sets it to 0 to consume it; a character left
 * unchanged goes on to the focused field. Some tests call a handler directly, others type through
 * the fake window, where the routing between form and answer field takes part as well.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/drillgame.h"
#include "engine/gamewindow.h"
#include "testgame.h"

namespace {

using engine::TextField;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(FormKeyPress, VStartsAndSStopsInEitherCase) {
    for (const unsigned char v : {'v', 'V'}) {
        TestGame t;
        unsigned char key = v;
        t.game.FormKeyPress(key);
        EXPECT_EQ(key, 0) << v;
        EXPECT_TRUE(t.window.countdown.on()) << v;
        EXPECT_EQ(t.game.timeLeft(), 60) << v;
    }
    for (const unsigned char s : {'s', 'S'}) {
        TestGame t;
        t.game.StartmsgClickClick();
        t.ticks(20);
        unsigned char key = s;
        t.game.FormKeyPress(key);
        EXPECT_EQ(key, 0) << s;
        // 20 ticks leave 40; the stop cuts that to 1, not 0, so that the next tick runs the normal
        // end of the game.
        EXPECT_EQ(t.game.timeLeft(), 1) << s;
    }
}

TEST(FormKeyPress, LeavesOtherCharactersAlone) {
    // Near misses are included: 22 and 19 are the control codes of V and S, and 0xD6, 0xF6, 0xD3
    // and 0xF3 are V, v, S and s with the top bit set, as in 0x56 + 0x80 = 0xD6.
    const std::vector<unsigned char> keys = {'a', 'w', 't', 'r',  '5',  '\r', '\b', 27,
                                             22,  19,  ' ', 0xE8, 0xD6, 0xF6, 0xD3, 0xF3};
    for (const bool running : {false, true}) {
        TestGame t;
        if (running) {
            t.game.StartmsgClickClick();
        }
        const auto mark = t.window.mark();
        for (const unsigned char original : keys) {
            unsigned char key = original;
            t.game.FormKeyPress(key);
            EXPECT_EQ(key, original) << "key " << int{original} << (running ? " running" : "");
        }
        EXPECT_THAT(t.window.logSince(mark), IsEmpty());
        EXPECT_EQ(t.window.countdown.on(), running);
    }
}

TEST(FormKeyPress, WorksFromARangeFieldAndTypesNothingIntoIt) {
    TestGame t;
    t.window.focus = Focus::HighEdt;
    t.window.highText = "1";
    t.window.type("5v");
    // The start moved the focus: the exit handling limited the typed 15.
    EXPECT_TRUE(t.window.countdown.on());
    EXPECT_EQ(t.window.highText, "15");
    EXPECT_EQ(t.window.focus, Focus::AnsEdt);

    // The focus is set directly, without any exit handling; the S must stop the game and not end
    // up in the field.
    t.window.focus = Focus::LowEdt;
    t.window.type("S");
    EXPECT_EQ(t.window.lowText, "0");
    EXPECT_EQ(t.game.timeLeft(), 1);
}

TEST(AnsEdtKeyPress, WithoutAGameEveryCharacterIsRefusedWithAnAsterisk) {
    const std::vector<unsigned char> keys = {'5', '0', '\r', '\b', 'a', ' ', 27};
    for (const unsigned char original : keys) {
        // A new game for each key, so the log must hold exactly one beep. Digits are refused just
        // like letters.
        TestGame t;
        unsigned char key = original;
        t.game.AnsEdtKeyPress(key);
        EXPECT_EQ(key, 0) << int{original};
        EXPECT_THAT(t.window.log, ElementsAre("beep 0x40")) << int{original};
    }
    // Through the window: the blank of the answer field stays.
    TestGame t;
    t.window.focus = Focus::AnsEdt;
    t.window.type("12\r");
    EXPECT_EQ(t.window.texts[TextField::AnsEdt], " ");
    EXPECT_THAT(t.window.messages, IsEmpty());
}

TEST(AnsEdtKeyPress, DigitsAndBackspacePass) {
    TestGame t;
    t.game.StartmsgClickClick();
    const auto mark = t.window.mark();
    for (const unsigned char original : {'0', '1', '5', '9', '\b'}) {
        unsigned char key = original;
        t.game.AnsEdtKeyPress(key);
        EXPECT_EQ(key, original);
    }
    EXPECT_THAT(t.window.logSince(mark), IsEmpty());
}

TEST(AnsEdtKeyPress, EnterChecksThenMakesANewProblem) {
    TestGame t;
    t.game.StartmsgClickClick();
    // Read before Enter, which replaces the problem and its answer.
    const std::int32_t answer = t.game.answer();
    t.window.texts[TextField::AnsEdt] = std::to_string(answer);
    unsigned char key = '\r';
    const auto mark = t.window.mark();
    t.game.AnsEdtKeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_THAT(t.window.logSince(mark),
                ElementsAre("text RightEdt=1", "text AnsEdt=", testing::StartsWith("text EqEdt="),
                            "text AnsEdt="));
}

// While a game runs, a refusal explains itself in a message with the countdown off; without a game
// there is only the beep.
TEST(AnsEdtKeyPress, AnythingElseIsRefusedWithAMessageAndTheAnswerKept) {
    // v and s are not in the list: during a game they are commands and do not end in this refusal.
    const std::vector<unsigned char> keys = {'a', 'w', ' ', 27, 22, '-', '+', '.', ',', 0xE8, 0xD7};
    for (const unsigned char original : keys) {
        TestGame t;
        t.window.type("v12");
        const auto mark = t.window.mark();
        t.window.type(std::string(1, static_cast<char>(original)));
        EXPECT_THAT(
            t.window.logSince(mark),
            ElementsAre("beep 0x40", "countdown off",
                        "message[countdown off] Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed",
                        "countdown on"))
            << "key " << int{original};
        EXPECT_EQ(t.window.texts[TextField::AnsEdt], "12") << "key " << int{original};
    }
}

// The v is consumed as the start command, although a game is already running, so neither the beep
// nor the message that other letters cause appears.
TEST(AnsEdtKeyPress, LowerCaseVInTheAnswerFieldChangesNothing) {
    TestGame t;
    t.window.type("v3");
    const std::string eq = t.window.texts[TextField::EqEdt];
    const auto mark = t.window.mark();
    t.window.type("v");
    EXPECT_THAT(t.window.logSince(mark), IsEmpty());
    EXPECT_EQ(t.window.texts[TextField::AnsEdt], "3");
    EXPECT_EQ(t.window.texts[TextField::EqEdt], eq);
}

}  // namespace
