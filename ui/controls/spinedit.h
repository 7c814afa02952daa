#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <QString>

#include "runtime/spinrules.h"
#include "ui/controls/editbox.h"

class SpinButton;

// An edit box for a whole number between two limits, with two arrow buttons inside its right
// edge. Its text is the only store of its value: reading converts the text, writing limits the
// value. Typing takes digits, "+", "-", the locale's decimal separator and control characters
// other than Enter; any other character inserts nothing and is reported, from a key, an input
// method or a screen reader alike. Leaving the box first reports the exit, then replaces a number
// outside the limits by the nearer limit.
class SpinEdit : public EditBox {
    Q_OBJECT
public:
    // Without limits of its own: any 32-bit value.
    explicit SpinEdit(QWidget *parent = nullptr);
    explicit SpinEdit(const runtime::SpinRules &rules, QWidget *parent = nullptr);

    const runtime::SpinRules &rules() const { return m_rules; }
    // Leaves the text as it is.
    void setRules(const runtime::SpinRules &rules) { m_rules = rules; }

    // The text converted; MinValue when it does not convert. The limits are not applied.
    int value() const;
    void setValue(int value);

    // +1 or -1 on the value as read, written through the limits.
    void step(int delta);

    // Cell height + the smaller of that and the screen font's cell height, div 4, + 6.
    int minimumContentHeight() const;

    SpinButton *upButton() const { return m_upButton; }
    SpinButton *downButton() const { return m_downButton; }

    // Raises the height to the minimum and keeps any smaller height raised, until released.
    void fitToContent() override;
    void releaseFit() override;
    // Refuses a character the box does not take before it edits anything.
    bool typeCharacter(unsigned char key) override;

    // The focus leaving the box: an arrow held down is raised, the exit reported, then the text
    // limited. The focus events run it; a window that moves the focus while it is not active,
    // when Qt sends no focus events, runs it itself.
    void leaveBox();

signals:
    // A typed character the box does not take.
    void characterRefused();
    // The focus is leaving the box; the box limits its text only after this returns.
    void exited();

protected:
    void focusOutEvent(QFocusEvent *event) override;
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
    bool accepts(unsigned char c) const;

    runtime::SpinRules m_rules;
    SpinButton *m_upButton = nullptr;
    SpinButton *m_downButton = nullptr;
};
