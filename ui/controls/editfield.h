#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <string>

#include "engine/keyrouting.h"
#include "ui/controls/clientarea.h"
#include "ui/controls/contentsized.h"
#include "ui/controls/filledcontrol.h"

// A single-line field with a sunken classic edge and the text flush left. Its height follows the
// font as the style sizes a field (ClassicStyle::PM_FieldHeight); its width stays. Entering it by
// Tab, Backtab or by the program selects all of its text, entering it by a click does not; the
// selection is hidden while it has no focus and comes back when the window gets the focus back.
// Read-only keeps keys from changing the text, nothing else: the field still takes the focus and
// shows a blinking caret in its own colour.
// It holds at most 1000 characters, far more than any number the game reads; a longer paste is cut
// there.
//
// Every character typed into the field takes one path, typeCharacter, whichever way it came: a key,
// an input method's committed text or a screen reader's text, one character at a time. The field
// takes no input method: what it takes (digits and a few signs) needs none, and a key then
// reaches the field in the order it was typed, which an input method that answers asynchronously
// (IBus) does not keep. Text an input method commits all the same is typed like any other; its
// pre-edit text is never shown.
class EditField : public FilledControl<QLineEdit>, public ContentSized, public ClientArea {
    Q_OBJECT
public:
    explicit EditField(QWidget *parent = nullptr);

    void fitToContent() override;
    // Inside the sunken edge (ClassicStyle::PM_FieldEdgeWidth).
    QRect clientRect() const override;

    // The field's own handler of typed characters, run after the window's (KeyPreview); none: the
    // field takes every character.
    void setOnKeyPress(engine::KeyPressHandler handler);

    // A typed Windows-1252 character, on the window's way (engine::routeTypedCharacter): the
    // window's key preview, then the field's own handler, then the edit. Backspace
    // (8, also from Ctrl+H) deletes the selection or the character before the caret, a printable
    // character replaces the selection; a read-only field changes nothing. False when nothing
    // consumed the character and it edits nothing by itself (another control character), so that
    // its key keeps its usual meaning (Ctrl+C copies, Ctrl+V pastes).
    bool typeCharacter(unsigned char key);
    // Characters typed one after the other, each into the field that has the focus by then (a V
    // moves it to the answer field). A message box ends the text, as keys typed while it is open
    // would go to the box.
    void typeText(const std::string &characters);
    // Selects the characters from start to end (clamped to the text), where typed text goes.
    void selectForTyping(int start, int end);

    // No input method: Qt::ImEnabled is false, asked either way.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    void fontChanged() override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct Selection {
        int start = 0;
        int length = 0;
        int cursor = 0;
    };

    // Backspace or a printable character; false for any other.
    bool edit(unsigned char key);

    engine::KeyPressHandler m_onKeyPress;
    Selection m_hiddenSelection;
    bool m_leftWithWindow = false;
    QBasicTimer m_caretTimer;
    bool m_caretOn = false;
};
