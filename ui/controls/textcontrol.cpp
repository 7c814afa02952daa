#include "ui/controls/textcontrol.h"

#include <QAccessible>
#include <QEvent>

#include "ui/controls/classiclook.h"

TextControl::TextControl(QWidget *parent) : QWidget(parent) {
    ClassicLook::markFilledWith(*this, color());
}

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

QColor TextControl::color() const {
    return palette().color(QPalette::Window);
}

void TextControl::setColor(const QColor &color) {
    ClassicLook::setPaletteColor(*this, QPalette::Window, color);
}

void TextControl::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        fitToContent();
    } else if (event->type() == QEvent::PaletteChange) {
        ClassicLook::markFilledWith(*this, color());
    }
    QWidget::changeEvent(event);
}
