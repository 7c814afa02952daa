#include "ui/look/textpainter.h"

#include <QCache>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace textpainter {

namespace {

struct GlyphKey {
    QString family;
    QString style;
    int weight = 0;
    int fontStyle = 0;
    int hinting = 0;
    qreal pixelSize = 0;
    quint32 glyph = 0;
    QRgb colour = 0;

    bool operator==(const GlyphKey &) const = default;
};

size_t qHash(const GlyphKey &key, size_t seed = 0) {
    return qHashMulti(seed, key.family, key.style, key.weight, key.fontStyle, key.hinting,
                      key.pixelSize, key.glyph, key.colour);
}

// A glyph in one colour, and where its top left corner lies from the pen position.
struct Glyph {
    QImage image;
    QPoint offset;
};

// The glyph's coverage, painted in `colour`: each coverage byte indexes a ramp of the colour at
// that opacity, which Qt's own conversion premultiplies.
QImage coloured(const QImage &coverage, const QColor &colour) {
    QImage indexed(coverage.constBits(), coverage.width(), coverage.height(),
                   coverage.bytesPerLine(), QImage::Format_Indexed8);
    QList<QRgb> ramp(256);
    for (int i = 0; i < 256; ++i) {
        ramp[i] = qRgba(colour.red(), colour.green(), colour.blue(), i * colour.alpha() / 255);
    }
    indexed.setColorTable(ramp);
    return indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Sized by the bytes the glyphs take; 8K text needs some 30 MB.
QCache<GlyphKey, Glyph> &glyphCache() {
    static QCache<GlyphKey, Glyph> cache(64 * 1024 * 1024);
    return cache;
}

// The key of `font`'s glyphs drawn at `pixelSize` device pixels in `colour`; the glyph's index is
// filled in per glyph.
GlyphKey keyOf(const QRawFont &font, qreal pixelSize, const QColor &colour) {
    return {font.familyName(),
            font.styleName(),
            font.weight(),
            int(font.style()),
            int(font.hintingPreference()),
            pixelSize,
            0,
            colour.rgba()};
}

// The glyph's coverage, a byte a pixel. A size that the desktop's font settings draw without
// anti-aliasing gives a bit a pixel, full coverage or none.
QImage coverageOf(const QRawFont &font, quint32 glyph) {
    QImage map = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
    if (map.format() == QImage::Format_Mono || map.format() == QImage::Format_MonoLSB) {
        map.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
        map = map.convertToFormat(QImage::Format_Alpha8);
    }
    return map;
}

// Null when the glyph has no coverage (a blank). `deviceFont` gives the font at the key's size; it
// is asked for only for a glyph not yet kept.
template <typename DeviceFont>
const Glyph *cachedGlyph(const GlyphKey &key, const QColor &colour, DeviceFont deviceFont) {
    QCache<GlyphKey, Glyph> &cache = glyphCache();
    if (const Glyph *found = cache.object(key)) {
        return found;
    }
    const QRawFont &font = deviceFont();
    const QImage coverage = coverageOf(font, key.glyph);
    if (coverage.isNull() || coverage.format() != QImage::Format_Alpha8) {
        return nullptr;
    }
    const QRectF bounds = font.boundingRect(key.glyph);
    auto *glyph = new Glyph{coloured(coverage, colour),
                            QPoint(int(std::floor(bounds.x())), int(std::floor(bounds.y())))};
    const qsizetype cost = glyph->image.sizeInBytes();
    cache.insert(key, glyph, cost);
    return cache.object(key);
}

}  // namespace

QString withoutHintMarks(const QString &text, int *hintAt) {
    QString shown;
    int hint = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&')) {
                hint = int(shown.size());
            }
        }
        shown.append(text.at(i));
    }
    if (hintAt != nullptr) {
        *hintAt = hint;
    }
    return shown;
}

void drawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run) {
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    const QRawFont font = run.rawFont();
    const bool plainScale =
        toDevice.type() <= QTransform::TxScale && scale > 0 && scale == toDevice.m22();
    if (!plainScale || font.pixelSize() * scale <= QtCachedGlyphLimit) {
        painter.drawGlyphRun(position, run);
        return;
    }
    const QColor colour = painter.pen().color();
    GlyphKey key = keyOf(font, font.pixelSize() * scale, colour);
    // Resizing a raw font makes a new font engine: only done when a glyph must be rasterised.
    std::optional<QRawFont> deviceFont;
    const auto sized = [&]() -> const QRawFont & {
        if (!deviceFont) {
            deviceFont = font;
            deviceFont->setPixelSize(key.pixelSize);
        }
        return *deviceFont;
    };
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();

    // Drawn in device pixels, each glyph's image whole at a whole pixel, without resampling.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale), true);
    const QTransform fromDevice = painter.deviceTransform().inverted();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        key.glyph = glyphs.at(i);
        const Glyph *glyph = cachedGlyph(key, colour, sized);
        if (glyph == nullptr) {
            continue;
        }
        const QPointF pen = toDevice.map(position + positions.at(i));
        const QPointF topLeft(std::round(pen.x()) + glyph->offset.x(),
                              std::round(pen.y()) + glyph->offset.y());
        painter.drawImage(fromDevice.map(topLeft), glyph->image);
    }
    painter.restore();
}

CachedLayout::CachedLayout() = default;
CachedLayout::~CachedLayout() = default;
CachedLayout::CachedLayout(CachedLayout &&) noexcept = default;
CachedLayout &CachedLayout::operator=(CachedLayout &&) noexcept = default;

const QTextLayout &CachedLayout::get(const QString &text, const QFont &font, QPaintDevice *device,
                                     QTextOption::WrapMode wrap, qreal lineWidth,
                                     qreal lineSpacing) {
    if (m_layout && text == m_text && font == m_font && wrap == m_wrap &&
        lineWidth == m_lineWidth && lineSpacing == m_lineSpacing) {
        return *m_layout;
    }
    m_text = text;
    m_font = font;
    m_wrap = wrap;
    m_lineWidth = lineWidth;
    m_lineSpacing = lineSpacing;
    m_layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    option.setWrapMode(wrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    qreal top = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, top));
        top += lineSpacing;
    }
    m_layout->endLayout();
    m_glyphRuns = m_layout->glyphRuns();
    return *m_layout;
}

void CachedLayout::draw(QPainter &painter, const QPointF &position) const {
    for (const QGlyphRun &run : m_glyphRuns) {
        drawGlyphRun(painter, position, run);
    }
}

}  // namespace textpainter
