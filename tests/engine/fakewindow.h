#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drillgame.h"
#include "engine/gamewindow.h"
#include "fakecountdown.h"

enum class Focus { None, AnsEdt, LowEdt, HighEdt };

// Stands in for the main window: keeps the controls' texts and records, in order, everything
// the game asks of it. The range fields hold text only and follow the engine's spin field rules.
class FakeWindow : public engine::GameWindow {
public:
    // "focus AnsEdt", "exit LowEdt", "limit HighEdt=100", "text EqEdt=7 + 3",
    // "value HighEdt=500", "beep 0x40", "countdown off", "message[countdown off] ...", "pump"
    std::vector<std::string> log;
    FakeCountdown countdown{log};

    std::map<engine::TextField, std::string> texts = {
        {engine::TextField::EqEdt, " "},        {engine::TextField::AnsEdt, " "},
        {engine::TextField::TimeLeftEdt, "60"}, {engine::TextField::RightEdt, "0"},
        {engine::TextField::WrongEdt, "0"},
    };
    std::string lowText = "0";
    std::string highText = "12";
    int operation = 0;
    Focus focus = Focus::None;

    // Window events waiting for the next pump, such as keys pressed during a tick.
    std::deque<std::function<void()>> pending;
    std::vector<std::string> messages;

    void attach(engine::DrillGame &game) { m_game = &game; }

    // Routes typed characters by the window's rule (engine::routeTypedCharacter), with the answer
    // field's handler when it has the focus; what is left edits the focused field's text.
    void type(std::string_view keys);

    std::string &boundText(engine::BoundField field);
    std::size_t mark() const { return log.size(); }
    std::vector<std::string> logSince(std::size_t mark) const;

    void focusAnswerField() override;
    std::string text(engine::TextField field) const override;
    void setText(engine::TextField field, const std::string &text) override;
    std::int32_t value(engine::BoundField field) const override;
    void setValue(engine::BoundField field, std::int32_t value) override;
    int operationIndex() const override { return operation; }
    void setCountdown(bool on) override { countdown.set(on); }
    bool countdownOn() const override { return countdown.on(); }
    void showMessage(const std::string &text) override;
    void messageBeep(engine::Alert alert) override;
    void processMessages() override;

private:
    engine::DrillGame *m_game = nullptr;
};

const char *fieldName(engine::TextField field);
const char *fieldName(engine::BoundField field);
