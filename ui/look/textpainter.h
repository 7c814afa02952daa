#pragma once

#include <memory>

#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextOption>

#include <QGlyphRun>
#include <QList>

class QPaintDevice;
class QPainter;
class QTextLayout;

// Draws laid-out text in the painter's pen colour, as QTextLayout::draw() would. Qt's raster
// engine caches glyphs up to 64 device pixels and fills the outline of every larger glyph on each
// paint, which at 4K costs a frame several times over; larger glyphs are therefore rasterised once,
// by FreeType through QRawFont, and kept.
namespace textpainter {

// `text` as shown: without the "&" that marks the next character as the hint, and with "&&" as one
// "&". `hintAt`, when given, receives the hint's index, or -1.
QString withoutHintMarks(const QString &text, int *hintAt = nullptr);

void drawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run);

// The largest glyph, in device pixels, that Qt draws from its own cache.
constexpr int QtCachedGlyphLimit = 64;

// A paragraph laid out in lines `lineWidth` wide and `lineSpacing` apart, the first at the top,
// and kept until its text, font, wrapping or sizes change: shaping a text costs more than drawing
// it, and a window repaints far more often than its texts change.
class CachedLayout {
public:
    CachedLayout();
    ~CachedLayout();
    CachedLayout(CachedLayout &&) noexcept;
    CachedLayout &operator=(CachedLayout &&) noexcept;

    const QTextLayout &get(const QString &text, const QFont &font, QPaintDevice *device,
                           QTextOption::WrapMode wrap, qreal lineWidth, qreal lineSpacing);
    // The layout last got.
    const QTextLayout &layout() const { return *m_layout; }
    // The layout last got, its top left corner at `position`.
    void draw(QPainter &painter, const QPointF &position) const;

    // For a paragraph that does not wrap.
    static constexpr qreal Unwrapped = 1e6;

private:
    std::unique_ptr<QTextLayout> m_layout;
    QList<QGlyphRun> m_glyphRuns;
    QString m_text;
    QFont m_font;
    QTextOption::WrapMode m_wrap = QTextOption::NoWrap;
    qreal m_lineWidth = 0;
    qreal m_lineSpacing = 0;
};

}  // namespace textpainter
