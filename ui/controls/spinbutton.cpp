#include "ui/controls/spinbutton.h"

#include <algorithm>

#include <qdrawutil.h>
#include <QPainter>
#include <QPolygon>

SpinButton::SpinButton(Direction direction, QWidget *parent)
    : QAbstractButton(parent), m_direction(direction) {
    setFocusPolicy(Qt::NoFocus);
    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, &SpinButton::repeat);
    connect(this, &QAbstractButton::pressed, this, [this] { m_repeatTimer.start(firstRepeatMs); });
    connect(this, &QAbstractButton::released, &m_repeatTimer, &QTimer::stop);
    connect(this, &QAbstractButton::clicked, this, &SpinButton::stepped);
}

void SpinButton::repeat() {
    m_repeatTimer.start(repeatMs);
    emit stepped();
}

void SpinButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    qDrawWinButton(&painter, rect(), palette(), isDown(), &palette().brush(QPalette::Button));
    // A small filled triangle, its base twice its height, pushed one pixel when down.
    const int half = std::clamp(std::min(width(), height()) / 4, 1, 4);
    const QPoint c = rect().center() + (isDown() ? QPoint(1, 1) : QPoint());
    const int tip = m_direction == Direction::Up ? -1 : 1;
    const int baseY = c.y() - tip * half / 2;
    const QPolygon arrow({QPoint(c.x() - half, baseY), QPoint(c.x() + half, baseY),
                          QPoint(c.x(), baseY + tip * half)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawPolygon(arrow);
}
