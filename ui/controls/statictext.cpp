#include "ui/controls/statictext.h"

#include <utility>

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/classiclook.h"

StaticText::StaticText(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    fitToContent();
}

void StaticText::setText(const QString &text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    fitToContent();
    update();
}

QColor StaticText::color() const {
    return palette().color(QPalette::Window);
}

void StaticText::setColor(const QColor &color) {
    setPaletteColor(QPalette::Window, color);
}

QColor StaticText::textColor() const {
    return palette().color(QPalette::WindowText);
}

void StaticText::setTextColor(const QColor &color) {
    setPaletteColor(QPalette::WindowText, color);
}

void StaticText::setPaletteColor(QPalette::ColorRole role, const QColor &color) {
    QPalette p = palette();
    p.setColor(role, color);
    setPalette(p);
}

void StaticText::fitToContent() {
    resize(QFontMetrics(font()).horizontalAdvance(m_text) + 4, ClassicLook::cellHeight(font()) + 4);
}

void StaticText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    ClassicLook::fillWidget(painter, *this, color());
    painter.setPen(textColor());
    painter.drawText(
        rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, m_text);
}

void StaticText::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        fitToContent();
    }
    QWidget::changeEvent(event);
}

void StaticText::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
}

void StaticText::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
