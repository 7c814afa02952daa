#pragma once

#include "runtime/muldiv.h"

class QFont;
class QWidget;

// The logical resolution at which font sizes in whole points and pixel heights convert into each
// other: 12 points are 16 pixels at 96 pixels per inch, 20 at 120 and 12 at 72. Conversions round
// to the nearest whole number, halves away from zero.
class FontResolution {
public:
    static constexpr int PointsPerInch = 72;

    constexpr explicit FontResolution(int pixelsPerInch) : m_pixelsPerInch(pixelsPerInch) {}
    // The logical resolution of the screen `widget` is shown on, by which Qt sizes its fonts.
    static FontResolution of(const QWidget &widget);

    constexpr int pixelsPerInch() const { return m_pixelsPerInch; }

    constexpr int points(int pixels) const {
        return runtime::mulDiv(pixels, PointsPerInch, m_pixelsPerInch);
    }
    constexpr int pixels(int points) const {
        return runtime::mulDiv(points, m_pixelsPerInch, PointsPerInch);
    }

    // The font's size in whole points, whether it was given in pixels or in points.
    int points(const QFont &font) const;
    // Sets the font to `points` whole points, given as their pixel height.
    void setPoints(QFont &font, int points) const;

private:
    int m_pixelsPerInch;
};
