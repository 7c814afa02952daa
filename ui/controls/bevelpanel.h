#pragma once

#include <QWidget>

// A plain panel: a one-pixel raised bevel, the inside filled with the panel's own colour.
class BevelPanel : public QWidget {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget *parent = nullptr);

    // The raised bevel's width, in logical pixels.
    static constexpr int BevelWidth = 1;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
