/*
 * Checks what happens to the two range texts when the focus moves from one of them to the answer
 * field. Each case puts texts straight into the fake window, moves the focus, and compares the
 * texts left behind, the values they read as, or the logged order of calls. The result combines
 * two steps, the game's exit handler and then the left field's own limiting, so a change in either
 * can show up here.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/drillgame.h"
#include "testgame.h"

namespace {

using engine::BoundField;
using testing::ElementsAre;

// Typed texts in the two range fields, then the typed-in field loses the focus.
TEST(BoundsRule, LeavingARangeFieldKeepsTheBoundsInOrder) {
    // The end texts and the read values are checked apart because a text can stay as typed: "+5"
    // remains "+5" but reads as 5, and an empty High remains empty but reads as its minimum, 1.
    struct Case {
        const char *name;
        const char *low;
        const char *high;
        Focus leaving;
        const char *endLow;
        const char *endHigh;
        std::int32_t readLow;
        std::int32_t readHigh;
    };
    // Low is limited to 0 .. 99 and High to 1 .. 100. With Low 0 and High -5 the exchange gives
    // High 0, limited to 1, and Low -5, limited to 0.
    const Case cases[] = {
        {"equal 5 from Low", "5", "5", Focus::LowEdt, "5", "6", 5, 6},
        {"equal 5 from High", "5", "5", Focus::HighEdt, "5", "6", 5, 6},
        {"equal 99", "99", "99", Focus::HighEdt, "99", "100", 99, 100},
        {"out of order", "20", "12", Focus::LowEdt, "12", "20", 12, 20},
        {"out of order from High", "20", "12", Focus::HighEdt, "12", "20", 12, 20},
        {"Low 500 above High 12", "500", "12", Focus::LowEdt, "12", "100", 12, 100},
        {"both 100 from Low", "100", "100", Focus::LowEdt, "99", "100", 99, 100},
        {"High 150", "0", "150", Focus::HighEdt, "0", "100", 0, 100},
        {"High -5 with Low 0", "0", "-5", Focus::HighEdt, "0", "1", 0, 1},
        {"empty High with Low 0", "0", "", Focus::HighEdt, "0", "", 0, 1},
        {"empty High with Low 5", "5", "", Focus::HighEdt, "1", "5", 1, 5},
        {"empty Low with High 12", "", "12", Focus::LowEdt, "", "12", 0, 12},
        {"Low +5", "+5", "12", Focus::LowEdt, "+5", "12", 5, 12},
        {"Low 05", "05", "12", Focus::LowEdt, "05", "12", 5, 12},
        {"High +5", "0", "+5", Focus::HighEdt, "0", "+5", 0, 5},
        {"High 05", "0", "05", Focus::HighEdt, "0", "05", 0, 5},
        {"High 0 with Low 0", "0", "0", Focus::HighEdt, "0", "1", 0, 1},
        {"huge Low", "2000000000", "12", Focus::LowEdt, "12", "100", 12, 100},
        {"huge equal", "2147483647", "2147483647", Focus::LowEdt, "99", "100", 99, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        t.window.lowText = c.low;
        t.window.highText = c.high;
        t.window.focus = c.leaving;
        t.window.focusAnswerField();
        EXPECT_EQ(t.window.lowText, c.endLow);
        EXPECT_EQ(t.window.highText, c.endHigh);
        EXPECT_EQ(t.window.value(BoundField::LowEdt), c.readLow);
        EXPECT_EQ(t.window.value(BoundField::HighEdt), c.readHigh);
        EXPECT_EQ(t.window.focus, Focus::AnsEdt);
    }
}

TEST(BoundsRule, ExchangeWritesHighFirstAndTheExitingFieldLimitsLast) {
    TestGame t;
    t.window.lowText = "500";
    t.window.highText = "12";
    t.window.focus = Focus::LowEdt;
    t.window.focusAnswerField();
    // High receives Low's old 500 and Low the old 12. As 12 is within Low's limits, no "limit"
    // entry follows.
    EXPECT_THAT(t.window.log,
                ElementsAre("exit LowEdt", "value HighEdt=500", "value LowEdt=12", "focus AnsEdt"));

    TestGame u;
    u.window.lowText = "100";
    u.window.highText = "100";
    u.window.focus = Focus::LowEdt;
    u.window.focusAnswerField();
    // The handler writes only High here; Low still holds 100 when its own limiting runs, which
    // brings it down to 99.
    EXPECT_THAT(u.window.log,
                ElementsAre("exit LowEdt", "value HighEdt=100", "limit LowEdt=99", "focus AnsEdt"));
}

// With 20 above 12, an exit handler that ran would exchange the texts, so the empty log and the
// unchanged Low show that it was not called.
TEST(BoundsRule, NothingHappensWhenTheAnswerFieldAlreadyHasTheFocus) {
    TestGame t;
    t.window.lowText = "20";
    t.window.highText = "12";
    t.window.focus = Focus::AnsEdt;
    t.window.focusAnswerField();
    EXPECT_TRUE(t.window.log.empty());
    EXPECT_EQ(t.window.lowText, "20");
}

}  // namespace
