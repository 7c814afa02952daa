#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// The classic, unthemed look of the window: the Windows style, the classic system colours and the
// fonts the window was designed with, resolved to installed faces.
class ClassicLook {
public:
    ClassicLook() = delete;

    enum SystemColor {
        clScrollBar,
        clWindow,
        clWindowText,
        clBtnFace,
        clBtnShadow,
        clBtnHighlight
    };

    static constexpr QColor clYellow{255, 255, 0};
    static constexpr QColor clTeal{0, 128, 128};

    // Style, palette and font substitutions for the whole application; call before any widget
    // exists.
    static void apply();

    static QColor systemColor(SystemColor color);
    static QPalette palette();
    // Gives `widget` a colour of its own for `role`, in every colour group; its children without
    // one of their own take it too.
    static void setPaletteColor(QWidget &widget, QPalette::ColorRole role, const QColor &color);

    // `pixelHeight` is the em height (the character height without internal leading).
    static QFont designFont(const QString &family, int pixelHeight, bool bold = false,
                            bool italic = false);

    // Ascent plus descent in whole pixels, rounded up: 18 for "Arial" 16 px. QFontMetrics::height()
    // rounds ascent and descent apart and gives 17 there.
    static int cellHeight(const QFont &font);

    // The screen's default font is the classic 16-pixel system font.
    static int screenFontCellHeight() { return 16; }

    // The classic three-dimensional edges, one or two one-pixel lines on each side.
    enum class Edge {
        RaisedBevel,   // a panel: highlight at the top and left, shadow at the bottom and right
        SunkenPanel,   // an edit box
        RaisedButton,  // an arrow button
        SunkenButton,  // an arrow button held down
        Etched,        // a group's frame
    };

    // Draws `edge` along the inside of `bounds`, in the colours of `palette`. At any device pixel
    // ratio each line covers whole device pixels, the outer lines also the device pixels that
    // rounding gives the widget beyond its logical rectangle.
    static void drawEdge(QPainter &painter, const QRect &bounds, Edge edge,
                         const QPalette &palette);

    // Fills the widget's whole area with `color`, including the device pixels that rounding at a
    // fractional device pixel ratio gives it beyond its logical rectangle.
    static void fillWidget(QPainter &painter, const QWidget &widget, const QColor &color);
    // For a widget that fills all of its pixels with `color` on every paint: with an opaque colour
    // Qt paints nothing under it first, neither the window's background nor its parent's fill, so
    // that each pixel is filled once a frame.
    static void markFilledWith(QWidget &widget, const QColor &color);
};
