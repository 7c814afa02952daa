/*
 * Converts font sizes to and from whole points at a widget's vertical logical resolution.
 */
#include "ui/look/fontresolution.h"

#include <QFont>
#include <QWidget>

FontResolution FontResolution::of(const QWidget &widget) {
    return FontResolution(widget.logicalDpiY());
}

int FontResolution::points(const QFont &font) const {
    // pixelSize() is -1 for a font sized in points.
    return font.pixelSize() > 0 ? points(font.pixelSize()) : qRound(font.pointSizeF());
}

void FontResolution::setPoints(QFont &font, int points) const {
    font.setPixelSize(pixels(points));
}
