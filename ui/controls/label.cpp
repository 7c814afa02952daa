#include "ui/controls/label.h"

#include <algorithm>

#include <QFontMetrics>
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
    const QFontMetrics metrics(font());
    const QStringList all = paragraphs(text());
    int width = 0;
    for (const QString &line : all) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    resize(width, static_cast<int>(all.size()) *
                      style()->pixelMetric(ClassicStyle::PM_TextCellHeight, nullptr, this));
}

void Label::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    painter.setPen(palette().color(QPalette::WindowText));
    const int cell = style()->pixelMetric(ClassicStyle::PM_TextCellHeight, nullptr, this);
    const QStringList shown = paragraphs(text());
    m_layouts.resize(shown.size());
    int top = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QTextLayout &layout =
            m_layouts[i].get(shown.at(i), font(), this, wrapMode(), width(), cell);
        m_layouts[i].draw(painter, QPointF(0, top));
        top += int(layout.lineCount()) * cell;
    }
}
