#pragma once

#include <QAbstractButton>
#include <QTimer>

#include "ui/controls/filledcontrol.h"

// One arrow button of a spin field. It steps once when the mouse is released over it and, held
// down, also 400 ms after the press and then every 100 ms, for as long as it is down. It never
// takes the focus. A screen reader's press is a click.
class SpinButton : public FilledControl<QAbstractButton> {
    Q_OBJECT
public:
    enum class Direction { Up, Down };

    explicit SpinButton(Direction direction, QWidget *parent = nullptr);

    Direction direction() const { return m_direction; }

    // The arrow is drawn as the style fits one to a rectangle of this size at the button's centre.
    // A spin field gives both its buttons the size of the smaller of the two, so that their arrows
    // match.
    QSize arrowRoom() const { return m_arrowRoom; }
    void setArrowRoom(QSize room);

    static constexpr int firstRepeatMs = 400;
    static constexpr int repeatMs = 100;

signals:
    void stepped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void repeat();

    Direction m_direction;
    QSize m_arrowRoom{11, 11};
    QTimer m_repeatTimer;
};
