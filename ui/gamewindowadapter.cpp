/*
 * Runs the game's handlers for window events and carries out what the game asks of its window.
 * Events enter through tick() and the functions made by handler() and keyPressHandler(), which run
 * the game inside guarded(); the game calls back through the engine::GameWindow overrides, which
 * work on the controls. Flags such as m_inTick and m_closing link the two directions, because a
 * handler may pump events or open a box and so let other events in before it returns.
 */
#include "ui/gamewindowadapter.h"

#include <QCoreApplication>
#include <QWidget>
#include <exception>
#include <stdexcept>

#include "ui/controls/editfield.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/input/programtext.h"
#include "ui/platform/alertplayer.h"
#include "ui/platform/messagebox.h"
#include "ui/platform/modalsession.h"

// The references are kept, so the window, the controls and the alerts must outlive the adapter.
GameWindowAdapter::GameWindowAdapter(QWidget &window, const WindowControls &controls,
                                     AlertPlayer &alerts)
    : m_window(window), m_controls(controls), m_alerts(alerts) {
    m_deferredTick.setSingleShot(true);
    m_deferredTick.setInterval(0);
    connect(&m_deferredTick, &QTimer::timeout, this, [this] {
        // Still due only if the game runs on: a game ended since stays ended.
        if (m_countdownOn && m_controls.Timer1->isActive()) {
            tick();
        }
    });
    // A box that opens stands the game still: the tick is no longer due.
    if (const ModalSession *session = ModalSession::instance()) {
        connect(session, &ModalSession::opened, &m_deferredTick, &QTimer::stop);
    }
}

template <typename Handler>
bool GameWindowAdapter::guarded(Handler &&handler) {
    // Errors stop here because Qt does not support exceptions passing through its event loop. The
    // message is read as UTF-8, not as the game's Windows-1252.
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        showErrorBox(&m_window, QString::fromUtf8(error.what()));
        return false;
    }
}

std::function<void()> GameWindowAdapter::handler(void (engine::DrillGame::*handler)()) {
    return [this, handler] { guarded([&] { (m_game.*handler)(); }); };
}

engine::KeyPressHandler GameWindowAdapter::keyPressHandler(
    void (engine::DrillGame::*handler)(unsigned char &)) {
    return [this, handler](unsigned char &key) {
        if (!guarded([&] { (m_game.*handler)(key); })) {
            key = 0;
        }
    };
}

engine::KeyPressHandler GameWindowAdapter::rangeFilter(const SpinEdit &field) {
    // The field is captured by reference and must live as long as the filter is in use.
    return [this, &field](unsigned char &key) {
        if (!field.takes(key)) {
            key = 0;
            messageBeep(engine::Alert::Default);
        }
    };
}

void GameWindowAdapter::tick() {
    if (m_inTick) {
        // Ticks that arrive meanwhile leave one flag, not a count: three of them cause a single
        // tick afterwards.
        m_tickDeferred = true;
        return;
    }
    m_inTick = true;
    guarded([this] { m_game.Timer1Timer(); });
    m_inTick = false;
    if (m_tickDeferred) {
        m_tickDeferred = false;
        // Started as a timer rather than called, so this tick returns before the next one begins.
        m_deferredTick.start();
    }
}

void GameWindowAdapter::close() {
    // From here on setCountdown(true), showMessage() and processMessages() do nothing, and a
    // deferred tick finds m_countdownOn false.
    m_closing = true;
    m_countdownOn = false;
    m_controls.Timer1->stop();
}

// The range field that had the focus runs its exit before the move returns (SpinEdit::followFocus).
void GameWindowAdapter::focusAnswerField() {
    m_controls.AnsEdt->setFocus(Qt::OtherFocusReason);
}

// Each TextField value needs its case here: text() and setText() use the pointer without a null
// test.
EditField *GameWindowAdapter::editField(engine::TextField field) const {
    switch (field) {
        case engine::TextField::EqEdt:
            return m_controls.EqEdt;
        case engine::TextField::AnsEdt:
            return m_controls.AnsEdt;
        case engine::TextField::TimeLeftEdt:
            return m_controls.TimeLeftEdt;
        case engine::TextField::RightEdt:
            return m_controls.RightEdt;
        case engine::TextField::WrongEdt:
            return m_controls.WrongEdt;
    }
    return nullptr;
}

SpinEdit *GameWindowAdapter::spinEdit(engine::BoundField field) const {
    return field == engine::BoundField::LowEdt ? m_controls.LowEdt : m_controls.HighEdt;
}

std::string GameWindowAdapter::text(engine::TextField field) const {
    return toProgramText(editField(field)->text());
}

void GameWindowAdapter::setText(engine::TextField field, const std::string &text) {
    editField(field)->setText(fromProgramText(text));
    emit textWritten(field);
}

std::int32_t GameWindowAdapter::value(engine::BoundField field) const {
    return spinEdit(field)->value();
}

void GameWindowAdapter::setValue(engine::BoundField field, std::int32_t value) {
    spinEdit(field)->setValue(value);
}

int GameWindowAdapter::operationIndex() const {
    return m_controls.OperatorBox->itemIndex();
}

// A request for the state already held returns early, so asking for on twice does not restart the
// running interval. The closing and message box conditions hold back only switching on.
void GameWindowAdapter::setCountdown(bool on) {
    // A game abandoned by closing the window stays stopped while its handlers unwind; under a
    // message box the game stands still, whatever asks to go on.
    if (on == m_countdownOn || (on && (m_closing || ModalSession::openBox() != nullptr))) {
        return;
    }
    m_countdownOn = on;
    QTimer *const timer = m_controls.Timer1;
    if (!on) {
        timer->stop();
        return;
    }
    timer->start();
    // A timer the system could not supply has no id (Qt still calls it active).
    if (timer->timerId() <= 0) {
        throw std::runtime_error("Not enough timers available");
    }
}

bool GameWindowAdapter::countdownOn() const {
    return m_countdownOn;
}

void GameWindowAdapter::showMessage(const std::string &text) {
    if (m_closing) {
        return;
    }
    showMessageBox(&m_window, fromProgramText(text));
}

void GameWindowAdapter::messageBeep(engine::Alert alert) {
    m_alerts.play(alert);
}

void GameWindowAdapter::processMessages() {
    if (!m_closing) {
        // This can deliver a tick, a key or the window's closing before it returns, so the caller
        // must expect changed state afterwards.
        QCoreApplication::processEvents();
    }
}
