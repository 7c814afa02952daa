#pragma once

#include <cstdint>
#include <string>

#include "engine/gamewindow.h"
#include "runtime/randomgenerator.h"
#include "runtime/spinrules.h"

namespace engine {

// Limits of the two range fields.
inline constexpr runtime::SpinRules LowRules{0, 99};
inline constexpr runtime::SpinRules HighRules{1, 100};

inline constexpr std::int32_t GameSeconds = 60;

// One timed game of problems: the range rule, the problem generator, the countdown and scoring.
// It keeps no state but the four counters; everything else lives in the window's controls.
class DrillGame {
public:
    DrillGame(GameWindow &window, runtime::RandomGenerator &random)
        : m_window(window), m_random(random) {}

    // Bound to the window's events, under the program's fixed names.
    void StartmsgClickClick();
    void StopMsgClick();
    void Timer1Timer();
    void ValEdtExit();

    // Character handlers; a handler consumes the typed character by setting it to 0.
    void FormKeyPress(unsigned char &key);
    void AnsEdtKeyPress(unsigned char &key);

    // Writes a new problem of the selected operation and range into the equation field and empties
    // the answer field.
    void MakeProblem();

    std::int32_t answer() const { return Answer; }
    std::int32_t timeLeft() const { return TimeLeft; }
    std::int32_t rightCount() const { return RightCount; }
    std::int32_t wrongCount() const { return WrongCount; }

private:
    // Scores the answer field and empties it; the caller makes the next problem.
    void CheckAnswer();
    // Shows a message with the countdown standing still while it is open.
    void showPausing(const std::string &text);

    GameWindow &m_window;
    runtime::RandomGenerator &m_random;

    // The program's fixed names.
    std::int32_t Answer = 0;
    std::int32_t TimeLeft = 0;
    std::int32_t RightCount = 0;
    std::int32_t WrongCount = 0;
};

}  // namespace engine
