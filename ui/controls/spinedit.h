#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <QString>

#include "runtime/spinrules.h"
#include "ui/controls/editfield.h"

class SpinButton;

// An edit field for a whole number between two limits, with two arrow buttons inside its right
// edge. Its text is the only store of its value: reading converts the text, writing limits the
// value. The characters it takes (takes()) are digits, "+", "-", the locale's decimal separator and
// control characters other than Enter; its window binds the filter that refuses the others, from a
// key, an input method or a screen reader alike, as the field's own handler. Leaving the field
// first reports the exit, then replaces a number outside the limits by the nearer limit: once each
// time the focus leaves, however it leaves.
class SpinEdit : public EditField {
    Q_OBJECT
public:
    // Without limits of its own: any 32-bit value.
    explicit SpinEdit(QWidget *parent = nullptr);
    explicit SpinEdit(const runtime::SpinRules &rules, QWidget *parent = nullptr);
    ~SpinEdit() override;

    const runtime::SpinRules &rules() const { return m_rules; }
    // Leaves the text as it is.
    void setRules(const runtime::SpinRules &rules) { m_rules = rules; }

    // The text converted; MinValue when it does not convert. The limits are not applied.
    int value() const;
    void setValue(int value);

    // Whether the field takes a typed Windows-1252 character.
    bool takes(unsigned char character) const;

    // +1 or -1 on the value as read, written through the limits.
    void step(int delta);

    // As the style sizes a spin field for its font (ClassicStyle::PM_SpinFieldHeight).
    int minimumContentHeight() const;

    SpinButton *upButton() const { return m_upButton; }
    SpinButton *downButton() const { return m_downButton; }

    // Raises the height to the minimum and keeps any smaller height raised, until released.
    void fitToContent() override;
    void releaseFit() override;
    // Whether the field has its window's focus, and the exit if the focus has left it since the
    // field last had it. The focus events run it, and so does every focus move in the window:
    // Qt sends no focus events while the window is not active, but the player can still move the
    // focus then (a click where no window manager activates the window, a screen reader).
    void followFocus();

signals:
    // The focus is leaving the field; the field limits its text only after this returns.
    void exited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::string textBytes() const;
    void setTextBytes(const std::string &bytes);
    void placeButtons();
    void keepTextClearOfButtons();
    // Both arrows take the size that fits the smaller button.
    void matchArrows();
    // The focus leaving the field: an arrow held down is raised, the exit reported, then the text
    // limited.
    void leaveField();

    runtime::SpinRules m_rules;
    SpinButton *m_upButton = nullptr;
    SpinButton *m_downButton = nullptr;
    // The field had the focus when the focus was last looked at.
    bool m_hadFocus = false;
    QMetaObject::Connection m_windowFocusMoves;
};
