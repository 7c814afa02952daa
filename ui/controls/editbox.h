#pragma once

#include <QBasicTimer>
#include <QLineEdit>

#include "ui/controls/clientarea.h"
#include "ui/controls/contentsized.h"

// A single-line box with a sunken classic edge and the text flush left. Its height follows the
// font (cell height + 8); its width stays. Entering it by Tab, Backtab or by the program selects
// all of its text, entering it by a click does not; the selection is hidden while it has no
// focus and comes back when the window gets the focus back. Read-only keeps keys from changing the
// text, nothing else: the box still takes the focus and shows a blinking caret in its own colour.
// A character edits the text by what it is, whichever way it came: a key, an input method's
// committed text or a screen reader's text go through typeCharacter one character at a time. An
// input method's pre-edit text is never shown in the box.
class EditBox : public QLineEdit, public ContentSized, public ClientArea {
    Q_OBJECT
public:
    // The classic sunken edge drawn inside the bounds.
    static constexpr int EdgeWidth = 2;

    explicit EditBox(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);

    void fitToContent() override;
    // Inside the sunken edge.
    QRect clientRect() const override;

    // A typed Windows-1252 character: the box's own filter, then the edit. Backspace (8, also
    // from Ctrl+H) deletes the selection or the character before the caret, a printable character
    // replaces the selection; a read-only box changes nothing. False when the character edits
    // nothing by itself (another control character), so that its key keeps its usual meaning
    // (Ctrl+C copies, Ctrl+V pastes).
    virtual bool typeCharacter(unsigned char key);
    // Selects the characters from start to end (clamped to the text), where typed text goes.
    void selectForTyping(int start, int end);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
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

    Selection m_hiddenSelection;
    bool m_leftWithWindow = false;
    QBasicTimer m_caretTimer;
    bool m_caretOn = false;
};
