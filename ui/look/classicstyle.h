#pragma once

#include <QProxyStyle>

// The window's classic look in one place: Qt's Windows style under the classic system colours; the
// three-dimensional edges of edit fields, panels, group frames and arrow buttons; solid arrows;
// radio circles drawn once per look and copied from then on. At any device pixel ratio each line
// of an edge covers whole device pixels, and the outer lines also the device pixels that rounding
// gives a control beyond its logical rectangle. The controls draw through the style and add only
// what is theirs: their fill (FilledControl), texts and caret.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    // The classic system colours.
    QPalette standardPalette() const override;

    // Beyond the Windows style's own:
    // - PE_PanelLineEdit, PE_FrameLineEdit: an edit field, sunken, filled with Base inside;
    // - PE_Frame: a panel's one-pixel bevel, raised (State_Raised) or sunken;
    // - PE_FrameGroupBox: an etched frame;
    // - PE_PanelButtonBevel: an arrow button, raised or, held down (State_Sunken), sunken;
    // - PE_IndicatorArrowUp, PE_IndicatorArrowDown: a solid triangle of as many rows as fit a
    //   square of the option's rectangle (arrowRowsFor), one pixel further when sunken.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // Fills `bounds` and the device pixels just outside it, which rounding at a fractional device
    // pixel ratio gives a control beyond its logical rectangle.
    static void fillControl(QPainter &painter, const QRect &bounds, const QBrush &brush);

    // The rows of the arrow that fits `square`: a solid triangle of rows rows has a base
    // 2 * rows - 1 pixels wide.
    static int arrowRowsFor(QSize square);
    // The square, centred in `bounds`, whose arrow has `rows` rows.
    static QRect arrowSquare(const QRect &bounds, int rows);
};
