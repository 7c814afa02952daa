#include "ui/controls/bevelpanel.h"

#include <QPainter>
#include <QStyleOptionFrame>

BevelPanel::BevelPanel(QWidget *parent) : FilledControl(QPalette::Window, parent) {}

void BevelPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    QStyleOptionFrame bevel;
    bevel.initFrom(this);
    bevel.state |= QStyle::State_Raised;
    bevel.lineWidth = BevelWidth;
    style()->drawPrimitive(QStyle::PE_Frame, &bevel, &painter, this);
}
