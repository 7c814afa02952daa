/*
 * Presents an edit field to screen readers as editable text. Queries read the field directly,
 * through its displayed text, so offsets count the characters on the screen. Changes to the text
 * all pass through replaceText, which has them typed later from the event loop, while selection
 * and caret moves act at once if accessibility::mayChange allows them.
 */
#include "ui/accessibility/editfieldaccessible.h"

#include <algorithm>

#include <QFontMetricsF>

#include "ui/accessibility/accessiblerelations.h"
#include "ui/accessibility/accessiblerequest.h"
#include "ui/controls/editfield.h"

EditFieldAccessible::EditFieldAccessible(EditField *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

EditField *EditFieldAccessible::edit() const {
    return static_cast<EditField *>(widget());
}

QString EditFieldAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty()) {
                return widget()->accessibleName();
            }
            // The label comes second, after a name set on the field itself.
            if (const QWidget *label = accessibility::labelOf(widget())) {
                return accessibility::labelText(label);
            }
            return {};
        case QAccessible::Value:
            // The displayed text, not the stored one, so a field that masks its input does not
            // give it away here.
            return edit()->displayText();
        default:
            return QAccessibleWidget::text(t);
    }
}

void EditFieldAccessible::setText(QAccessible::Text t, const QString &text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Setting the value is typing over everything from the first character to the last.
    replaceText(0, characterCount(), text);
}

QAccessible::State EditFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.selectableText = true;
    // Any echo mode other than Normal counts as a password field.
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    return state;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> EditFieldAccessible::relations(
    QAccessible::Relation match) const {
    return QAccessibleWidget::relations(match) + accessibility::labelRelations(widget(), match);
}

void *EditFieldAccessible::interface_cast(QAccessible::InterfaceType t) {
    // Each interface is a separate base class with its own address inside this object. The result
    // travels as void *, so the cast to the exact base has to happen here; returning `this`
    // unconverted would give callers a wrong pointer.
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void EditFieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // The field has at most one selection, index 0; any other index, or no selection, reads as 0
    // to 0.
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }
}

int EditFieldAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void EditFieldAccessible::addSelection(int startOffset, int endOffset) {
    // There is no second selection to add, so this replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void EditFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0 && accessibility::mayChange(widget())) {
        edit()->deselect();
    }
}

void EditFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0 && accessibility::mayChange(widget())) {
        // The field takes a start and a length: offsets 2 to 5 become start 2, length 3.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int EditFieldAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void EditFieldAccessible::setCursorPosition(int position) {
    if (accessibility::mayChange(widget())) {
        edit()->setCursorPosition(position);
    }
}

QString EditFieldAccessible::text(int startOffset, int endOffset) const {
    const QString shown = edit()->displayText();
    // Only the start is checked against the length, because mid() stops at the end of the text:
    // from "abcd", 2 to 9 gives "cd".
    if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size()) {
        return {};
    }
    return shown.mid(startOffset, endOffset - startOffset);
}

int EditFieldAccessible::characterCount() const {
    return static_cast<int>(edit()->displayText().size());
}

// Measured from the caret, which the field places itself, so that the field's scrolling and margins
// need not be known here.
QRect EditFieldAccessible::characterRect(int offset) const {
    const QString shown = edit()->displayText();
    // The offset just past the last character has no character, so it gets an empty rectangle.
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetricsF metrics(edit()->font());
    const auto advance = [&](int length) { return metrics.horizontalAdvance(shown.left(length)); };
    // The middle of the caret's rectangle stands for the boundary between characters at the cursor
    // position.
    const qreal caretX = caret.x() + caret.width() / 2.0;
    // Shifts from the caret by the difference in text width. With the caret at position 3, caretX
    // 50 and characters 8 wide, offset 1 runs from 50 + 8 - 24 = 34 to 50 + 16 - 24 = 42.
    const qreal left = caretX + advance(offset) - advance(edit()->cursorPosition());
    const qreal right = caretX + advance(offset + 1) - advance(edit()->cursorPosition());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the true lower edge;
    // toAlignedRect() then rounds outwards to whole pixels.
    const QRect local =
        QRectF(QPointF(left, caret.top()), QPointF(right, caret.bottom() + 1)).toAlignedRect();
    return {edit()->mapToGlobal(local.topLeft()), local.size()};
}

int EditFieldAccessible::offsetAtPoint(const QPoint &point) const {
    const QPoint local = edit()->mapFromGlobal(point);
    // Points outside the field belong to no character and give -1.
    if (!edit()->rect().contains(local)) {
        return -1;
    }
    return edit()->cursorPositionAt(local);
}

void EditFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Scrolling works by moving the caret, so it is subject to the same check as
    // setCursorPosition.
    if (!accessibility::mayChange(widget())) {
        return;
    }
    // The field scrolls to show its caret.
    edit()->setCursorPosition(endIndex);
    // The start goes last, so it is the end that stays in view if the range is too wide for the
    // field, and the caret is left at startIndex.
    edit()->setCursorPosition(startIndex);
}

// The text is reported as a single run without attributes, covering every character whatever
// offset is asked for.
QString EditFieldAccessible::attributes(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void EditFieldAccessible::deleteText(int startOffset, int endOffset) {
    // An empty replacement over a non-empty range ends up as a backspace in
    // accessibility::typeText.
    replaceText(startOffset, endOffset, QString());
}

void EditFieldAccessible::insertText(int offset, const QString &text) {
    // An empty range selects nothing, so the text goes in at `offset` without replacing any.
    replaceText(offset, offset, text);
}

// Typed, not written: a screen reader's text meets the rules of the keys, character by character
// (digits only in the answer field, the range field's own filter, V and S anywhere, a message box
// for a refused character). Refusing such text as a whole would also refuse the digits a player
// types with a braille display or dictation, who has no other way to type them.
void EditFieldAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
    // Setting, inserting and deleting all come through here, so this one check covers them.
    if (edit()->isReadOnly()) {
        return;
    }
    accessibility::typeText(edit(), startOffset, endOffset, text);
}

void EditFieldAccessible::doAction(const QString &actionName) {
    if (!accessibility::performAction(widget(), actionName)) {
        QAccessibleWidget::doAction(actionName);
    }
}
