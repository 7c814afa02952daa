/*
 * Paints the panel's fill first and the raised frame over it, so that the fill cannot cover the
 * bevel. The frame's width comes from bevelWidth(), which asks the style each time.
 */
#include "ui/controls/bevelpanel.h"

#include <QPainter>
#include <QStyleOptionFrame>

#include "ui/look/classicstyle.h"

BevelPanel::BevelPanel(QWidget *parent) : FilledControl(QPalette::Window, parent) {}

int BevelPanel::bevelWidth() const {
    return style()->pixelMetric(ClassicStyle::PM_PanelBevelWidth, nullptr, this);
}

void BevelPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    QStyleOptionFrame bevel;
    bevel.initFrom(this);
    bevel.state |= QStyle::State_Raised;
    bevel.lineWidth = bevelWidth();
    style()->drawPrimitive(QStyle::PE_Frame, &bevel, &painter, this);
}
