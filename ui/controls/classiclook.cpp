#include "ui/controls/classiclook.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The "Windows Standard" scheme.
constexpr QColor scrollBar{212, 208, 200};
constexpr QColor window{255, 255, 255};
constexpr QColor windowText{0, 0, 0};
constexpr QColor btnFace{212, 208, 200};
constexpr QColor btnShadow{128, 128, 128};
constexpr QColor btnHighlight{255, 255, 255};
constexpr QColor btnDarkShadow{64, 64, 64};
constexpr QColor highlight{10, 36, 106};
constexpr QColor grayText{128, 128, 128};

// One device pixel, in the painter's logical units.
qreal devicePixel(const QPainter &painter) {
    return 1.0 / painter.device()->devicePixelRatio();
}

// One ring of an edge: its top and left lines in one colour, its bottom and right lines, which
// take the corners, in another.
struct Ring {
    QColor topLeft;
    QColor bottomRight;
};

// Each line is a filled band one logical pixel wide rather than a stroke: a band always contains
// the centre of at least one device pixel, where a one-pixel pen at a fractional ratio can fall
// between two and be clipped away. The outer ring reaches one device pixel beyond `bounds`, into
// the pixels that rounding may add to the widget's clip.
void drawRings(QPainter &painter, const QRect &bounds, std::initializer_list<Ring> rings) {
    const qreal out = devicePixel(painter);
    QRectF r(bounds);
    qreal grow = out;
    for (const Ring &ring : rings) {
        const qreal left = r.left() - grow;
        const qreal top = r.top() - grow;
        const qreal right = r.right() + grow;
        const qreal bottom = r.bottom() + grow;
        painter.fillRect(QRectF(left, top, right - left, 1 + grow), ring.topLeft);
        painter.fillRect(QRectF(left, top, 1 + grow, bottom - top), ring.topLeft);
        painter.fillRect(QRectF(left, r.bottom() - 1, right - left, 1 + grow), ring.bottomRight);
        painter.fillRect(QRectF(r.right() - 1, top, 1 + grow, bottom - top), ring.bottomRight);
        r.adjust(1, 1, -1, -1);
        grow = 0;
    }
}

}  // namespace

void ClassicLook::drawEdge(QPainter &painter, const QRect &bounds, Edge edge,
                           const QPalette &palette) {
    const QColor light = palette.color(QPalette::Light);
    const QColor midlight = palette.color(QPalette::Midlight);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Shadow);
    const QColor button = palette.color(QPalette::Button);
    switch (edge) {
        case Edge::RaisedBevel:
            drawRings(painter, bounds, {{light, dark}});
            break;
        case Edge::SunkenPanel:
            drawRings(painter, bounds, {{dark, light}, {shadow, midlight}});
            break;
        case Edge::RaisedButton:
            drawRings(painter, bounds, {{light, shadow}, {button, dark}});
            break;
        case Edge::SunkenButton:
            drawRings(painter, bounds, {{shadow, light}, {dark, button}});
            break;
        case Edge::Etched:
            drawRings(painter, bounds, {{dark, light}, {light, dark}});
            break;
    }
}

void ClassicLook::fillWidget(QPainter &painter, const QWidget &widget, const QColor &color) {
    const qreal out = devicePixel(painter);
    painter.fillRect(QRectF(widget.rect()).adjusted(-out, -out, out, out), color);
}

void ClassicLook::markFilledWith(QWidget &widget, const QColor &color) {
    widget.setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
}

void ClassicLook::apply() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(palette());
    // Measured at the design sizes: DejaVu Sans Condensed is nearest to MS Sans Serif in cell
    // height (16 at 13 px, 23 against 24 at 19 px) and in width ("=" 14 against 13 px).
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("DejaVu Sans Condensed"));
    // Liberation Sans sets the 19 px bold italic title 558 px wide against 572, in a 22 px cell.
    QFont::insertSubstitution(QStringLiteral("Lucida Sans"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QColor ClassicLook::systemColor(SystemColor color) {
    switch (color) {
        case clScrollBar:
            return scrollBar;
        case clWindow:
            return window;
        case clWindowText:
            return windowText;
        case clBtnFace:
            return btnFace;
        case clBtnShadow:
            return btnShadow;
        case clBtnHighlight:
            return btnHighlight;
    }
    return {};
}

QPalette ClassicLook::palette() {
    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        p.setColor(group, QPalette::Window, btnFace);
        p.setColor(group, QPalette::WindowText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::Base, window);
        p.setColor(group, QPalette::AlternateBase, btnFace);
        p.setColor(group, QPalette::Text, enabled ? windowText : grayText);
        p.setColor(group, QPalette::PlaceholderText, grayText);
        p.setColor(group, QPalette::Button, btnFace);
        p.setColor(group, QPalette::ButtonText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::BrightText, btnHighlight);
        p.setColor(group, QPalette::Light, btnHighlight);
        p.setColor(group, QPalette::Midlight, btnFace);
        p.setColor(group, QPalette::Mid, btnShadow);
        p.setColor(group, QPalette::Dark, btnShadow);
        p.setColor(group, QPalette::Shadow, btnDarkShadow);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, btnHighlight);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, windowText);
    }
    return p;
}

void ClassicLook::setPaletteColor(QWidget &widget, QPalette::ColorRole role, const QColor &color) {
    QPalette p = widget.palette();
    p.setColor(role, color);
    widget.setPalette(p);
}

QFont ClassicLook::designFont(const QString &family, int pixelHeight, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int ClassicLook::cellHeight(const QFont &font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height()));
}
