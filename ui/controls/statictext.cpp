/*
 * Sizes a caption by the style's measure of its text, draws it with that style and turns mouse
 * presses into clicked(). A press only sets a flag; the release decides whether it was a click.
 */
#include "ui/controls/statictext.h"

#include <utility>

#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "ui/look/classicstyle.h"
#include "ui/look/textpainter.h"

StaticText::StaticText(QWidget *parent) : TextControl(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Sizes the still empty text. In TextControl's constructor the virtual call would not yet
    // reach this class's override.
    fitToContent();
}

bool StaticText::isClickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&StaticText::clicked));
}

QColor StaticText::textColor() const {
    return palette().color(QPalette::WindowText);
}

void StaticText::setTextColor(const QColor &color) {
    setPaletteColor(*this, QPalette::WindowText, color);
}

void StaticText::fitToContent() {
    const QStyle *const look = style();
    const int padding = look->pixelMetric(ClassicStyle::PM_StaticTextPadding, nullptr, this);
    // The classic style measures the line it draws, so that the text is shaped once.
    const auto *classic = qobject_cast<const ClassicStyle *>(look);
    // The fallback measures the raw text, so "&Via" counts four characters though three are drawn.
    const int advance = classic != nullptr ? classic->lineAdvance(text(), font(), this)
                                           : QFontMetrics(font()).horizontalAdvance(text());
    resize(advance + padding,
           look->pixelMetric(ClassicStyle::PM_TextCellHeight, nullptr, this) + padding);
}

QString StaticText::shownText(const QString &text, int *hintAt) {
    return textpainter::withoutHintMarks(text, hintAt);
}

void StaticText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    style()->drawItemText(&painter, rect(),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), QPalette::WindowText);
}

void StaticText::click() {
    emit clicked();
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
    // The flag is cleared wherever the release lands, and before the signal, so no later release
    // can reuse this press. Qt sends the release here even when the pointer has left the text,
    // hence the position test.
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
