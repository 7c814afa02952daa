#include "ui/controls/textcontrol.h"

#include <QAccessible>

TextControl::TextControl(QWidget *parent) : FilledControl(QPalette::Window, parent) {}

void TextControl::setText(const QString &text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    fitToContent();
    update();
    // The shown text is the accessible name: screen readers cache it until told.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TextControl::fontChanged() {
    fitToContent();
}
