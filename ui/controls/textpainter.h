#pragma once

#include <QPointF>

class QGlyphRun;
class QPainter;
class QTextLayout;

// Draws laid-out text in the painter's pen colour, as QTextLayout::draw() would. Qt's raster
// engine caches glyphs up to 64 device pixels and fills the outline of every larger glyph on each
// paint, which at 4K costs a frame several times over; larger glyphs are therefore rasterised once,
// by FreeType through QRawFont, and kept.
namespace textpainter {

void drawLayout(QPainter &painter, const QTextLayout &layout, const QPointF &position);
void drawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run);

// The largest glyph, in device pixels, that Qt draws from its own cache.
constexpr int QtCachedGlyphLimit = 64;

}  // namespace textpainter
