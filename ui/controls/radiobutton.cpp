#include "ui/controls/radiobutton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include "ui/look/textpainter.h"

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
    look->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);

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
