#include "ui/accessibility/accessiblerequest.h"

#include <QAccessibleActionInterface>
#include <QWidget>

#include "ui/controls/inputrequest.h"
#include "ui/platform/inputgate.h"

namespace accessibility {

bool performAction(QWidget *control, const QString &actionName) {
    if (actionName == QAccessibleActionInterface::pressAction() ||
        actionName == QAccessibleActionInterface::toggleAction()) {
        if (control->isEnabled()) {
            InputGate::instance().request(control, new InputRequest(InputRequest::Action::Press));
        }
        return true;
    }
    if (actionName == QAccessibleActionInterface::setFocusAction()) {
        if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus) {
            InputGate::instance().request(control, new InputRequest(InputRequest::Action::Focus));
        }
        return true;
    }
    return false;
}

void typeText(QWidget *editBox, int start, int end, const QString &text) {
    InputGate::instance().request(editBox, new InputRequest(start, end, text));
}

bool mayChange(const QWidget *control) {
    return !InputGate::instance().blocks(control);
}

}  // namespace accessibility
