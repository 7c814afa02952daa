#include "ui/controls/bevelpanel.h"

#include <QPainter>

BevelPanel::BevelPanel(QWidget *parent)
    : QWidget(parent), m_color(palette().color(QPalette::Button)) {}

void BevelPanel::setColor(const QColor &color) {
    m_color = color;
    // Labels and static texts without a colour of their own take it from here.
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    update();
}

void BevelPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, m_color);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}
