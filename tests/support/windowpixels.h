#pragma once

#include <QImage>
#include <QStringList>

class QWidget;

// What a window shows, read back from the pixels it painted rather than from its widgets' state:
// a text counts as drawn when its ink fills the rectangle that its font's metrics give it, and an
// edge when every pixel along it has the edge's colour.
namespace windowpixels {

// Repaints the whole window and returns its backing store, the image the platform shows, in device
// pixels. Empty when the platform keeps no image of the window.
QImage paint(QWidget &window);

// One line for every text of the window (labels, static texts, edit and spin fields, radio buttons)
// whose ink is missing, clipped, or out of proportion with its font.
QStringList textFaults(const QWidget &window, const QImage &pixels);

// One line for every edge of a control (edit and spin fields, panels, the radio group's frame) that
// is not drawn whole on all four sides.
QStringList edgeFaults(const QWidget &window, const QImage &pixels);

}  // namespace windowpixels
