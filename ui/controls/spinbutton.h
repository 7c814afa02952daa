#pragma once

#include <QAbstractButton>
#include <QTimer>

// One arrow button of a spin box. It steps once when the mouse is released over it and, held down,
// also 400 ms after the press and then every 100 ms. It never takes the focus.
class SpinButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Direction { Up, Down };

    explicit SpinButton(Direction direction, QWidget *parent = nullptr);

    Direction direction() const { return m_direction; }

    static constexpr int firstRepeatMs = 400;
    static constexpr int repeatMs = 100;

signals:
    void stepped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void repeat();

    Direction m_direction;
    QTimer m_repeatTimer;
};
