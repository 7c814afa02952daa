#include "ui/controls/radiobutton.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include "ui/controls/textpainter.h"

#include <cmath>

namespace {

// The style draws the circle as antialiased paths, which costs more on every paint than all the
// pixels it covers. It is drawn once per look onto the button's background, which the group fills
// with one colour, and copied from then on. The copy lands on whole device pixels only at a whole
// device pixel ratio; elsewhere the style draws it each time.
void drawIndicator(QPainter &painter, const QStyleOptionButton &indicator, const QWidget &button) {
    const QStyle *const look = button.style();
    // Device pixels per logical pixel, as the painter maps them.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const bool wholePixels = toDevice.type() <= QTransform::TxScale && ratio >= 1 &&
                             ratio == std::floor(ratio) && toDevice.m22() == ratio &&
                             toDevice.dx() == std::floor(toDevice.dx()) &&
                             toDevice.dy() == std::floor(toDevice.dy());
    if (!wholePixels) {
        look->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, &button);
        return;
    }
    // Kept with the pixels around it, in case the antialiased edges reach them.
    constexpr int margin = 2;
    const QRect area = indicator.rect.adjusted(-margin, -margin, margin, margin);
    const QColor background = button.palette().color(QPalette::Window);
    const QString key = QStringLiteral("calcolampo-radio %1 %2 %3x%4 %5 %6")
                            .arg(int(indicator.state))
                            .arg(indicator.palette.cacheKey())
                            .arg(indicator.rect.width())
                            .arg(indicator.rect.height())
                            .arg(ratio)
                            .arg(background.rgba());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(area.size() * int(ratio));
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(background);
        QPainter onto(&drawn);
        onto.translate(-area.topLeft());
        look->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &onto, &button);
        onto.end();
        QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(area.topLeft(), drawn);
}

}  // namespace

RadioButton::RadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent) {
    setFocusPolicy(Qt::ClickFocus);
}

void RadioButton::focusInEvent(QFocusEvent *event) {
    QRadioButton::focusInEvent(event);
    // Qt makes the focused one of exclusive buttons a Tab stop; here the group is the stop.
    setFocusPolicy(Qt::ClickFocus);
}

// As the style draws a radio button, with the text drawn by the text painter.
void RadioButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QStyle *const look = style();

    QStyleOptionButton indicator = option;
    indicator.rect = look->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    drawIndicator(painter, indicator, *this);

    // Left-aligned and centred vertically in the contents, one line.
    const QRect contents = look->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const QTextLine line =
        m_layout
            .get(text(), font(), this, QTextOption::NoWrap, textpainter::CachedLayout::Unwrapped, 0)
            .lineAt(0);
    painter.setPen(palette().color(QPalette::WindowText));
    if (line.isValid()) {
        const qreal height = line.ascent() + line.descent();
        m_layout.draw(painter,
                      QPointF(contents.left(), contents.top() + (contents.height() - height) / 2));
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = look->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
        look->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool RadioButton::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}
