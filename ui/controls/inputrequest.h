#pragma once

#include <QEvent>
#include <QString>
#include <string>

#include "ui/controls/programtext.h"

// What a screen reader asks of a control, delivered as an event rather than done on the spot: it
// reaches the control through the program's event filters like the player's own keys and clicks,
// so it meets the same rules (a message box that stops input stops it too), and the screen
// reader that asked gets its answer before any handler runs, even one that opens a message box.
class InputRequest : public QEvent {
public:
    enum class Action {
        // What a click does: a text's click handler, a button's click.
        Press,
        // The keyboard focus to the control, as the program moves it. The window that holds the
        // control moves it, so that leaving the control that had it follows the window's rules.
        Focus,
        // The characters of `text` typed over the characters from `start` to `end`, one by one,
        // as the keyboard would type them: the text from `start` to `end` is selected first, and
        // an empty text deletes the selection as Backspace would.
        TypeText,
    };

    explicit InputRequest(Action action) : QEvent(eventType()), m_action(action) {}
    InputRequest(int start, int end, const QString &text)
        : QEvent(eventType()),
          m_action(Action::TypeText),
          m_start(start),
          m_end(end),
          m_text(text) {}

    static QEvent::Type eventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    Action action() const { return m_action; }
    int start() const { return m_start; }
    int end() const { return m_end; }
    QString text() const { return m_text; }

    // The Windows-1252 characters that TypeText types, one after the other: Backspace alone for
    // an empty text over a range.
    std::string typedCharacters() const {
        if (m_text.isEmpty()) {
            return m_end > m_start ? std::string(1, '\b') : std::string();
        }
        return toProgramText(m_text);
    }

private:
    Action m_action;
    int m_start = 0;
    int m_end = 0;
    QString m_text;
};
