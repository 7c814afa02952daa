/*
 * Runs a timed arithmetic drill on top of the window interface. A start resets the counters, turns
 * the countdown on and makes a problem; Enter in the answer field scores the text against Answer
 * and makes the next one; timer ticks lower TimeLeft until the summary is shown. The window's
 * countdown flag alone says whether a game is running, so the start, stop and answer key handlers
 * ask it before acting.
 */
#include "engine/drillgame.h"

#include <utility>

#include "engine/messages.h"
#include "runtime/integerconversion.h"
#include "runtime/textformat.h"

namespace engine {

namespace {

// "×" and "÷" in Windows-1252.
char sign(Operation operation) {
    switch (operation) {
        case Operation::Addition:
            return '+';
        case Operation::Subtraction:
            return '-';
        case Operation::Multiplication:
            return '\xD7';
        case Operation::Division:
            break;
    }
    return '\xF7';
}

}  // namespace

void DrillGame::MakeProblem() {
    // Moving the focus first lets a range field being edited finish its exit handling.
    m_window.focusAnswerField();

    // A range field's text can still read out of its limits or out of order when the player never
    // left it (text pasted without entering it). The limits keep the numbers small and the
    // range holding a non-zero divisor; the order keeps the span positive.
    std::int32_t low = LowRules.limit(m_window.value(BoundField::LowEdt));
    std::int32_t high = HighRules.limit(m_window.value(BoundField::HighEdt));
    if (high < low) {
        std::swap(low, high);
    }
    // Both ends count: 3 to 7 gives a span of 5.
    const std::int32_t span = high - low + 1;

    std::int32_t left = low + m_random.draw(span);
    std::int32_t right = low + m_random.draw(span);
    const int selected = m_window.operationIndex();
    Operation operation = Operation::Addition;  // nothing selected yet: the first item
    if (selected == MixedOperations) {
        operation = static_cast<Operation>(m_random.draw(OperationCount));
    } else if (selected >= 0 && selected < OperationCount) {
        operation = static_cast<Operation>(selected);
    }

    switch (operation) {
        case Operation::Addition:
            Answer = left + right;
            break;
        case Operation::Subtraction:
            // The larger number goes first, since the answer field takes digits but no minus sign:
            // 3 and 8 become 8 - 3 = 5.
            if (right > left) {
                std::swap(left, right);
            }
            Answer = left - right;
            break;
        case Operation::Multiplication:
            Answer = left * right;
            break;
        case Operation::Division:
            // A zero divisor is drawn again. The loop can end because high is at least 1 after the
            // limits and the swap.
            while (right == 0) {
                right = low + m_random.draw(span);
            }
            // The product becomes the dividend, so the division leaves no remainder: 6 and 4 are
            // shown as 24 ÷ 4, with the answer 6.
            left *= right;
            Answer = left / right;
            break;
    }

    std::string equation = runtime::intToStr(left);
    equation += ' ';
    equation += sign(operation);
    equation += ' ';
    equation += runtime::intToStr(right);
    m_window.setText(TextField::EqEdt, equation);
    m_window.setText(TextField::AnsEdt, "");
}

void DrillGame::ValEdtExit() {
    const std::int32_t low = m_window.value(BoundField::LowEdt);
    const std::int32_t high = m_window.value(BoundField::HighEdt);
    if (high == low) {
        // Equal ends are spread by one, 5 and 5 becoming 5 and 6. The sum is made in 64 bits so
        // that it cannot overflow before it is limited.
        m_window.setValue(BoundField::HighEdt, HighRules.limit(static_cast<std::int64_t>(low) + 1));
    } else if (high < low) {
        m_window.setValue(BoundField::HighEdt, low);
        m_window.setValue(BoundField::LowEdt, high);
    }
}

void DrillGame::StartmsgClickClick() {
    if (m_window.countdownOn()) {
        return;
    }
    TimeLeft = GameSeconds;
    m_window.setText(TextField::TimeLeftEdt, runtime::intToStr(TimeLeft));
    m_window.setText(TextField::RightEdt, "0");
    RightCount = 0;
    m_window.setText(TextField::WrongEdt, "0");
    WrongCount = 0;
    m_window.setCountdown(true);
    MakeProblem();
}

void DrillGame::StopMsgClick() {
    if (m_window.countdownOn()) {
        // The next tick takes this to 0, so a stopped game ends through the same path as one that
        // ran out, summary included.
        TimeLeft = 1;
    }
}

void DrillGame::Timer1Timer() {
    --TimeLeft;
    m_window.setText(TextField::TimeLeftEdt, runtime::intToStr(TimeLeft));
    // Handlers of pending events can run inside this call and change TimeLeft, so it is tested
    // only afterwards.
    m_window.processMessages();
    if (TimeLeft > 0) {
        return;
    }
    m_window.setCountdown(false);
    m_window.messageBeep(Alert::Asterisk);
    m_window.showMessage(messages::summary(RightCount, WrongCount));
    m_window.setText(TextField::EqEdt, "");
    m_window.setText(TextField::AnsEdt, "");
}

void DrillGame::CheckAnswer() {
    const std::string text = m_window.text(TextField::AnsEdt);
    const std::int32_t number = runtime::lenientToInt(text);
    // Empty text converts to 0, which would score as right for a problem such as 4 - 4, so it is
    // caught first and counts neither way.
    if (text.empty()) {
        showPausing(std::string(messages::EnterANumber));
    } else if (number == Answer) {
        ++RightCount;
        m_window.setText(TextField::RightEdt, runtime::intToStr(RightCount));
    } else {
        ++WrongCount;
        m_window.setText(TextField::WrongEdt, runtime::intToStr(WrongCount));
        m_window.messageBeep(Alert::Exclamation);
        // The equation field still holds the problem just answered, because the caller runs
        // MakeProblem only after this method.
        showPausing(messages::correction(m_window.text(TextField::EqEdt), Answer));
    }
    m_window.setText(TextField::AnsEdt, "");
}

void DrillGame::FormKeyPress(unsigned char &key) {
    switch (runtime::upCase(key)) {
        case 'V':
            StartmsgClickClick();
            // Consumed even when the start was ignored; otherwise the answer field's handler would
            // reject the letter with a message.
            key = 0;
            break;
        case 'S':
            StopMsgClick();
            key = 0;
            break;
        default:
            break;
    }
}

void DrillGame::AnsEdtKeyPress(unsigned char &key) {
    if (!m_window.countdownOn()) {
        key = 0;
        m_window.messageBeep(Alert::Asterisk);
    } else if (key == '\r') {
        CheckAnswer();
        MakeProblem();
        key = 0;
    } else if (key == '\b' || (key >= '0' && key <= '9')) {
        // the field edits its text
    } else {
        key = 0;
        m_window.messageBeep(Alert::Asterisk);
        showPausing(std::string(messages::OnlyDigits));
    }
}

// Turns the countdown back on without asking whether it was on, so call it only during a running
// game. Its callers are reached after the countdown test in AnsEdtKeyPress.
void DrillGame::showPausing(const std::string &text) {
    m_window.setCountdown(false);
    m_window.showMessage(text);
    m_window.setCountdown(true);
}

}  // namespace engine
