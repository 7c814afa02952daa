#include "ui/controls/radiobutton.h"

RadioButton::RadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent) {
    setFocusPolicy(Qt::ClickFocus);
}

void RadioButton::focusInEvent(QFocusEvent *event) {
    QRadioButton::focusInEvent(event);
    // Qt makes the focused one of exclusive buttons a Tab stop; here the group is the stop.
    setFocusPolicy(Qt::ClickFocus);
}

bool RadioButton::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}
