#include "ui/controls/spinbutton.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>

#include "ui/controls/classiclook.h"

SpinButton::SpinButton(Direction direction, QWidget *parent)
    : QAbstractButton(parent), m_direction(direction) {
    setFocusPolicy(Qt::NoFocus);
    ClassicLook::markFilledWith(*this, palette().color(QPalette::Button));
    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, &SpinButton::repeat);
    connect(this, &QAbstractButton::pressed, this, [this] { m_repeatTimer.start(firstRepeatMs); });
    connect(this, &QAbstractButton::released, &m_repeatTimer, &QTimer::stop);
    connect(this, &QAbstractButton::clicked, this, &SpinButton::stepped);
}

// A press that ended without a release over the button (Qt raises it without a signal when the
// release lands elsewhere) ends its repeats too.
void SpinButton::repeat() {
    if (!isDown()) {
        return;
    }
    m_repeatTimer.start(repeatMs);
    emit stepped();
}

bool SpinButton::event(QEvent *event) {
    if (event->type() == QEvent::PaletteChange) {
        ClassicLook::markFilledWith(*this, palette().color(QPalette::Button));
    }
    return QAbstractButton::event(event);
}

int SpinButton::arrowRowsFor(QSize button) {
    return std::max(1, (std::min(button.width(), button.height()) + 1) / 4);
}

void SpinButton::setArrowRows(int rows) {
    rows = std::max(1, rows);
    if (rows != m_arrowRows) {
        m_arrowRows = rows;
        update();
    }
}

void SpinButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    ClassicLook::fillWidget(painter, *this, palette().color(QPalette::Button));
    ClassicLook::drawEdge(
        painter, rect(),
        isDown() ? ClassicLook::Edge::SunkenButton : ClassicLook::Edge::RaisedButton, palette());
    // Drawn row by row, so that every row is whole at any size; pushed one pixel when down.
    const QPoint c = rect().center() + (isDown() ? QPoint(1, 1) : QPoint());
    const int top = c.y() - (m_arrowRows - 1) / 2;
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    for (int row = 0; row < m_arrowRows; ++row) {
        const int half = m_direction == Direction::Up ? row : m_arrowRows - 1 - row;
        painter.fillRect(c.x() - half, top + row, 2 * half + 1, 1, color);
    }
}
