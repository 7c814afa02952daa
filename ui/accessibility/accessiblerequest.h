#pragma once

#include <QString>

class QWidget;

// A screen reader's action, sent to its control through the input gate as the player's own input
// is: it meets the same rules, and while a message box stops input to the control it does nothing.
namespace accessibility {

// The standard actions a control offers (press, toggle, set focus). False when the action is none
// of those, so that the caller can handle it otherwise.
bool performAction(QWidget *control, const QString &actionName);

// The characters of `text` typed over those from `start` to `end` of an edit box.
void typeText(QWidget *editBox, int start, int end, const QString &text);

// Whether a screen reader may change what `control` shows (its selection, its caret) now.
bool mayChange(const QWidget *control);

}  // namespace accessibility
