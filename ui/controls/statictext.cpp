#include "ui/controls/statictext.h"

#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "ui/look/classiclook.h"
#include "ui/look/textpainter.h"

StaticText::StaticText(QWidget *parent) : TextControl(parent) {
    setFocusPolicy(Qt::NoFocus);
    fitToContent();
}

bool StaticText::isClickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&StaticText::clicked));
}

QColor StaticText::textColor() const {
    return palette().color(QPalette::WindowText);
}

void StaticText::setTextColor(const QColor &color) {
    ClassicLook::setPaletteColor(*this, QPalette::WindowText, color);
}

void StaticText::fitToContent() {
    resize(QFontMetrics(font()).horizontalAdvance(text()) + 4, ClassicLook::cellHeight(font()) + 4);
}

QString StaticText::shownText(const QString &text, int *hintAt) {
    QString shown;
    int hint = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&'))
                hint = int(shown.size());
        }
        shown.append(text.at(i));
    }
    if (hintAt != nullptr)
        *hintAt = hint;
    return shown;
}

void StaticText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    painter.setPen(textColor());
    int hint = -1;
    const QString shown = shownText(text(), &hint);
    const QTextLine line =
        m_layout
            .get(shown, font(), this, QTextOption::NoWrap, textpainter::CachedLayout::Unwrapped, 0)
            .lineAt(0);
    m_layout.draw(painter, QPointF(0, 0));
    if (hint >= 0 && line.isValid()) {
        // Where Qt underlines a character: a line of the font's thickness, its middle half a pixel
        // below the underline position rounded up, from the pixel where the character starts to
        // the one where it ends.
        const QFontMetricsF metrics(font(), this);
        const qreal left = std::floor(line.cursorToX(hint));
        const qreal right = std::floor(line.cursorToX(hint + 1)) + 1;
        const qreal thickness = metrics.lineWidth();
        const qreal middle = line.ascent() + std::ceil(metrics.underlinePos()) + 0.5;
        painter.fillRect(QRectF(left, middle - thickness / 2, right - left, thickness),
                         textColor());
    }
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
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
