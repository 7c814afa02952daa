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

    // The arrow is a solid triangle of rows rows, its base 2 * rows - 1 pixels wide. A spin field
    // gives both its buttons the rows for the smaller of the two, so that their arrows match
    // (ClassicStyle::arrowRowsFor).
    int arrowRows() const { return m_arrowRows; }
    void setArrowRows(int rows);

    static constexpr int firstRepeatMs = 400;
    static constexpr int repeatMs = 100;

signals:
    void stepped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void repeat();

    Direction m_direction;
    int m_arrowRows = 3;
    QTimer m_repeatTimer;
};
