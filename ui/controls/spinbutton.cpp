/*
 * Turns a held mouse button into a series of steps and paints the arrow button through the style.
 * A press starts a single-shot timer whose timeout runs repeat(), which re-arms it for the next
 * step. Release stops the timer, and a click adds its own step.
 */
#include "ui/controls/spinbutton.h"

#include <algorithm>

#include <QPainter>
#include <QStyleOption>

SpinButton::SpinButton(Direction direction, QWidget *parent)
    : FilledControl(QPalette::Button, parent), m_direction(direction) {
    setFocusPolicy(Qt::NoFocus);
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
    // Armed before the signal, so the wait does not include the handlers' work. A 650 ms hold
    // steps at about 400, 500 and 600 ms, then on the release.
    m_repeatTimer.start(repeatMs);
    emit stepped();
}

void SpinButton::setArrowRoom(QSize room) {
    if (room != m_arrowRoom) {
        m_arrowRoom = room;
        update();
    }
}

void SpinButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    option.rect.setSize(m_arrowRoom);
    option.rect.moveCenter(rect().center());
    style()->drawPrimitive(
        m_direction == Direction::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
        &option, &painter, this);
}
