#include "ui/controls/label.h"

#include <algorithm>

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include "ui/controls/classiclook.h"
#include "ui/controls/textpainter.h"

namespace {

QStringList lines(const QString &text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

}  // namespace

Label::Label(QWidget *parent) : QWidget(parent) {
    fitToContent();
}

void Label::setText(const QString &text) {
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

void Label::setAutoSize(bool on) {
    m_autoSize = on;
    fitToContent();
    update();
}

void Label::setWordWrap(bool on) {
    m_wordWrap = on;
    update();
}

QColor Label::color() const {
    return palette().color(QPalette::Window);
}

void Label::setColor(const QColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Label::fitToContent() {
    if (!m_autoSize) {
        return;
    }
    const QFontMetrics metrics(font());
    const QStringList all = lines(m_text);
    int width = 0;
    for (const QString &line : all) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    resize(width, static_cast<int>(all.size()) * ClassicLook::cellHeight(font()));
}

void Label::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    ClassicLook::fillWidget(painter, *this, color());
    painter.setPen(palette().color(QPalette::WindowText));
    const int cell = ClassicLook::cellHeight(font());
    const auto wrap = m_wordWrap && !m_autoSize ? QTextOption::WordWrap : QTextOption::NoWrap;
    const QStringList paragraphs = lines(m_text);
    m_layouts.resize(paragraphs.size());
    int top = 0;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QTextLayout &layout =
            m_layouts[i].get(paragraphs.at(i), font(), this, wrap, width(), cell);
        m_layouts[i].draw(painter, QPointF(0, top));
        top += int(layout.lineCount()) * cell;
    }
}

void Label::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        fitToContent();
    }
    QWidget::changeEvent(event);
}
