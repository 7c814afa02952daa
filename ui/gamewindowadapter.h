#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "engine/drillgame.h"
#include "engine/gamewindow.h"
#include "engine/keyrouting.h"
#include "runtime/randomgenerator.h"
#include "ui/windowcontrols.h"

class AlertPlayer;
class QWidget;

// The game in its window: engine::GameWindow over the window's controls, with the program's
// Windows-1252 texts turned into Qt's and back, and the game's handlers as the window's events run
// them: an error that escapes one is shown in the error box, and a tick never runs inside the one
// before it.
class GameWindowAdapter : public QObject, private engine::GameWindow {
    Q_OBJECT
public:
    GameWindowAdapter(QWidget &window, const WindowControls &controls, AlertPlayer &alerts);

    engine::DrillGame &game() { return m_game; }
    const engine::DrillGame &game() const { return m_game; }
    runtime::RandomGenerator &random() { return m_random; }

    // A handler of the game, for an event to run.
    std::function<void()> handler(void (engine::DrillGame::*handler)());
    // A character handler of the game. An error inside it ends the handling of that key: it is
    // consumed as if the handler had finished, and goes nowhere else.
    engine::KeyPressHandler keyPressHandler(void (engine::DrillGame::*handler)(unsigned char &));
    // A range field's own handler: a character the field does not take is consumed, with the
    // default alert, before the field edits anything.
    engine::KeyPressHandler rangeFilter(const SpinEdit &field);

    // Timer1's tick: the game's Timer1Timer. A tick that arrives while the one before still pumps
    // events waits for it to finish.
    void tick();
    // The window is closing: the game stops at once, also from inside a message box or a tick, and
    // stays stopped while its handlers unwind.
    void close();

signals:
    // The game wrote into a field, whether or not the field already showed that text.
    void textWritten(engine::TextField field);

private:
    // Runs a handler of the game; false after an error, which the error box has shown.
    template <typename Handler>
    bool guarded(Handler &&handler);

    // engine::GameWindow
    void focusAnswerField() override;
    std::string text(engine::TextField field) const override;
    void setText(engine::TextField field, const std::string &text) override;
    std::int32_t value(engine::BoundField field) const override;
    void setValue(engine::BoundField field, std::int32_t value) override;
    int operationIndex() const override;
    void setCountdown(bool on) override;
    bool countdownOn() const override;
    void showMessage(const std::string &text) override;
    void messageBeep(engine::Alert alert) override;
    void processMessages() override;

    EditField *editField(engine::TextField field) const;
    SpinEdit *spinEdit(engine::BoundField field) const;

    QWidget &m_window;
    const WindowControls &m_controls;
    AlertPlayer &m_alerts;
    runtime::RandomGenerator m_random;
    engine::DrillGame m_game{*this, m_random};
    bool m_countdownOn = false;
    bool m_inTick = false;
    bool m_tickDeferred = false;
    // The tick that waited for the one before it, once that one has finished.
    QTimer m_deferredTick;
    bool m_closing = false;
};
