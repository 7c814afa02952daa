/*
 * Turns what a screen reader asks of a control into queued calls on that control. performAction
 * and typeText choose the action, and request posts it to the event loop, so both return before
 * anything has happened. ModalSession decides whether input may reach the control, here and for
 * mayChange.
 */
#include "ui/accessibility/accessiblerequest.h"

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "ui/controls/editfield.h"
#include "ui/controls/statictext.h"
#include "ui/input/programtext.h"
#include "ui/platform/modalsession.h"

namespace accessibility {

namespace {

// Runs `action` from the event loop, unless a message box stops input to `control` now or by then.
void request(QWidget *control, std::function<void()> action) {
    if (ModalSession::blocks(control)) {
        return;
    }
    // With `control` as the context object, Qt drops the queued call if the control is destroyed
    // first, so the raw pointers captured by the actions stay valid whenever they run.
    QMetaObject::invokeMethod(
        control,
        [control, action = std::move(action)] {
            // A box may have opened between the request and its turn in the event loop.
            if (!ModalSession::blocks(control)) {
                action();
            }
        },
        Qt::QueuedConnection);
}

// What a click on the control does.
void click(QWidget *control) {
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
    } else if (auto *text = qobject_cast<StaticText *>(control)) {
        text->click();
    }
}

}  // namespace

bool performAction(QWidget *control, const QString &actionName) {
    if (actionName == QAccessibleActionInterface::pressAction() ||
        actionName == QAccessibleActionInterface::toggleAction()) {
        if (control->isEnabled()) {
            request(control, [control] { click(control); });
        }
        // A disabled control still counts as handled; with false the caller would pass the action
        // on to Qt's own handling.
        return true;
    }
    if (actionName == QAccessibleActionInterface::setFocusAction()) {
        if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus) {
            request(control, [control] { control->setFocus(Qt::OtherFocusReason); });
        }
        return true;
    }
    return false;
}

void typeText(EditField *field, int start, int end, const QString &text) {
    std::string characters = toProgramText(text);
    // With nothing to type over a range, say 2 to 5, one backspace is typed to delete the
    // selection; an empty range leaves nothing to type.
    if (characters.empty() && end > start) {
        characters.assign(1, '\b');
    }
    request(field, [field, start, end, characters] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectForTyping(start, end);
        field->typeText(characters);
    });
}

bool mayChange(const QWidget *control) {
    return !ModalSession::blocks(control);
}

}  // namespace accessibility
