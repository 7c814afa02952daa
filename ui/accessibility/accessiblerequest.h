#pragma once

#include <QString>

class EditField;
class QWidget;

// A screen reader's action on a control. It acts once the screen reader that asked has its answer
// (a handler may open a message box and wait for the player meanwhile), by the same means as the
// player's own input: a press is a click, text is typed. While a message box stops input to the
// control, it does nothing.
namespace accessibility {

// The standard actions a control offers (press, toggle, set focus). False when the action is none
// of those, so that the caller can handle it otherwise.
bool performAction(QWidget *control, const QString &actionName);

// The characters of `text` typed over those from `start` to `end` of an edit field, once the field
// has the focus; an empty text deletes them as Backspace would.
void typeText(EditField *field, int start, int end, const QString &text);

// Whether a screen reader may change what `control` shows (its selection, its caret) now.
bool mayChange(const QWidget *control);

}  // namespace accessibility
