#include "ui/controls/bevelpanel.h"

#include <QPainter>

#include "ui/controls/classiclook.h"

BevelPanel::BevelPanel(QWidget *parent)
    : QWidget(parent), m_color(palette().color(QPalette::Button)) {
    ClassicLook::markFilledWith(*this, m_color);
}

void BevelPanel::setColor(const QColor &color) {
    m_color = color;
    ClassicLook::markFilledWith(*this, m_color);
    // Labels and static texts without a colour of their own take it from here.
    ClassicLook::setPaletteColor(*this, QPalette::Window, color);
    update();
}

void BevelPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    ClassicLook::fillWidget(painter, *this, m_color);
    ClassicLook::drawEdge(painter, rect(), ClassicLook::Edge::RaisedBevel, palette());
}
