/*
 * Splits the text at its line breaks and keeps one cached layout a paragraph, shared by measuring
 * and painting. With autosize, fitToContent takes the label's size from those layouts; paintEvent
 * draws them one below the other, a text cell a line. Both match m_layouts to the number of
 * paragraphs before they call laidOut, which indexes it unchecked.
 */
#include "ui/controls/label.h"

#include <algorithm>

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include "ui/look/classicstyle.h"
#include "ui/look/textpainter.h"

Label::Label(QWidget *parent) : TextControl(parent) {
    fitToContent();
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

QStringList Label::paragraphs(const QString &text) {
    // The pair stands first so that it counts as one break: "a\r\n\r\nb" gives "a", "" and "b",
    // not five parts. An empty text gives one empty paragraph, so an autosized label stays one
    // cell high.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

QTextOption::WrapMode Label::wrapMode() const {
    return m_wordWrap && !m_autoSize ? QTextOption::WordWrap : QTextOption::NoWrap;
}

void Label::fitToContent() {
    if (!m_autoSize) {
        return;
    }
    // Measured on the layouts that are drawn, so that each paragraph is shaped once.
    const int cell = style()->pixelMetric(ClassicStyle::PM_TextCellHeight, nullptr, this);
    const QStringList all = paragraphs(text());
    m_layouts.resize(all.size());
    int width = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!all.at(i).isEmpty()) {
            const QTextLayout &layout = laidOut(i, all.at(i), cell);
            width = std::max(width, qRound(layout.lineAt(0).horizontalAdvance()));
        }
    }
    resize(width, static_cast<int>(all.size()) * cell);
}

const QTextLayout &Label::laidOut(qsizetype paragraph, const QString &text, int cell) {
    // A line that does not wrap is laid out the same at any width: it keeps its layout while the
    // label is resized.
    const QTextOption::WrapMode wrap = wrapMode();
    const qreal lineWidth =
        wrap == QTextOption::NoWrap ? textpainter::CachedLayout::Unwrapped : qreal(width());
    return m_layouts[paragraph].get(text, font(), this, wrap, lineWidth, cell);
}

void Label::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    painter.setPen(palette().color(QPalette::WindowText));
    const int cell = style()->pixelMetric(ClassicStyle::PM_TextCellHeight, nullptr, this);
    const QStringList shown = paragraphs(text());
    // Without autosize fitToContent returns early, so the cache may still have the length of an
    // earlier text.
    m_layouts.resize(shown.size());
    int top = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QTextLayout &layout = laidOut(i, shown.at(i), cell);
        m_layouts[i].draw(painter, QPointF(0, top));
        top += int(layout.lineCount()) * cell;
    }
}
