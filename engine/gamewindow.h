#pragma once

#include <cstdint>
#include <string>

#include "engine/alert.h"

namespace engine {

// The window's fields, by the program's fixed names of their controls.
enum class TextField { EqEdt, AnsEdt, TimeLeftEdt, RightEdt, WrongEdt };
enum class BoundField { LowEdt, HighEdt };

// The operations, in the order of the operation selector's items.
enum class Operation { Addition, Subtraction, Multiplication, Division };
inline constexpr int OperationCount = 4;
// The selector's last item, after the operations: each problem draws one of them.
inline constexpr int MixedOperations = OperationCount;

// What the game needs from its window. Texts are Windows-1252.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Synchronous: a range field that had the focus has run its whole exit handling on return.
    virtual void focusAnswerField() = 0;

    virtual std::string text(TextField field) const = 0;
    virtual void setText(TextField field, const std::string &text) = 0;

    // Read and written by the range field's rules (runtime::SpinRules).
    virtual std::int32_t value(BoundField field) const = 0;
    virtual void setValue(BoundField field, std::int32_t value) = 0;

    // The selector's selected item: an Operation, MixedOperations, or -1 while none is selected.
    virtual int operationIndex() const = 0;

    // The countdown; whether it is on is the one flag of a running game.
    virtual void setCountdown(bool on) = 0;
    virtual bool countdownOn() const = 0;

    // Modal: returns when the player has closed the box.
    virtual void showMessage(const std::string &text) = 0;
    // Returns at once.
    virtual void messageBeep(Alert alert) = 0;
    // Handles every window event pending now, then returns.
    virtual void processMessages() = 0;
};

}  // namespace engine
