/*
 * Presents a button to screen readers, with its role fixed at construction and its name and state
 * read from the button at each query. Actions go first to accessibility::performAction, and only
 * those it does not know reach Qt's own handling.
 */
#include "ui/accessibility/buttonaccessible.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "ui/accessibility/accessiblerequest.h"

namespace {

QAccessible::Role roleOf(const QAbstractButton *button) {
    // Tested first because radio buttons are checkable too and would otherwise be reported as
    // check boxes.
    if (qobject_cast<const QRadioButton *>(button) != nullptr) {
        return QAccessible::RadioButton;
    }
    return button->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
}

}  // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, roleOf(button)) {}

QAbstractButton *ButtonAccessible::button() const {
    return static_cast<QAbstractButton *>(widget());
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        QString shown = button()->text();
        // The ampersand marks the shortcut letter and is not meant to be read: "&Start" becomes
        // "Start".
        shown.remove(QLatin1Char('&'));
        return shown;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    return state;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        // Just one of the two is offered, by role, though performAction treats both as a click.
        names << (role() == QAccessible::PushButton ? pressAction() : toggleAction());
    }
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName) {
    if (!accessibility::performAction(widget(), actionName)) {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList ButtonAccessible::keyBindingsForAction(const QString &) const {
    return {};
}
