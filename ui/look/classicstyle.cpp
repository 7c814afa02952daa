#include "ui/look/classicstyle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "ui/look/classiclook.h"

namespace {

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

// A solid triangle, row by row, so that every row is whole at any size.
void drawArrow(QPainter &painter, const QStyleOption &option, bool up) {
    const int rows = ClassicStyle::arrowRowsFor(option.rect.size());
    const QPoint c =
        option.rect.center() + (option.state & QStyle::State_Sunken ? QPoint(1, 1) : QPoint());
    const int top = c.y() - (rows - 1) / 2;
    const QColor color = option.palette.color(
        option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
        QPalette::ButtonText);
    for (int row = 0; row < rows; ++row) {
        const int half = up ? row : rows - 1 - row;
        painter.fillRect(c.x() - half, top + row, 2 * half + 1, 1, color);
    }
}

// The Windows style draws the circle as antialiased paths, which costs more on every paint than
// all the pixels it covers. It is drawn once per look onto the button's background, which the group
// fills with one colour, and copied from then on. The copy lands on whole device pixels only at a
// whole device pixel ratio; elsewhere the Windows style draws it each time.
template <typename Draw>
void drawRadioCircle(QPainter &painter, const QStyleOption &option, Draw draw) {
    // Device pixels per logical pixel, as the painter maps them.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const bool wholePixels = toDevice.type() <= QTransform::TxScale && ratio >= 1 &&
                             ratio == std::floor(ratio) && toDevice.m22() == ratio &&
                             toDevice.dx() == std::floor(toDevice.dx()) &&
                             toDevice.dy() == std::floor(toDevice.dy());
    if (!wholePixels) {
        draw(painter);
        return;
    }
    // Kept with the pixels around it, in case the antialiased edges reach them.
    constexpr int margin = 2;
    const QRect area = option.rect.adjusted(-margin, -margin, margin, margin);
    const QColor background = option.palette.color(QPalette::Window);
    const QString key = QStringLiteral("calcolampo-radio %1 %2 %3x%4 %5 %6")
                            .arg(int(option.state))
                            .arg(option.palette.cacheKey())
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(ratio)
                            .arg(background.rgba());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(area.size() * int(ratio));
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(background);
        QPainter onto(&drawn);
        onto.translate(-area.topLeft());
        draw(onto);
        onto.end();
        QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(area.topLeft(), drawn);
}

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QPalette ClassicStyle::standardPalette() const {
    const auto system = [](ClassicLook::SystemColor color) {
        return ClassicLook::systemColor(color);
    };
    const QColor face = system(ClassicLook::clBtnFace);
    const QColor windowText = system(ClassicLook::clWindowText);
    const QColor grayText = system(ClassicLook::clGrayText);
    const QColor light = system(ClassicLook::clBtnHighlight);
    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::Base, system(ClassicLook::clWindow));
        p.setColor(group, QPalette::AlternateBase, face);
        p.setColor(group, QPalette::Text, enabled ? windowText : grayText);
        p.setColor(group, QPalette::PlaceholderText, grayText);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::BrightText, light);
        p.setColor(group, QPalette::Light, light);
        p.setColor(group, QPalette::Midlight, face);
        p.setColor(group, QPalette::Mid, system(ClassicLook::clBtnShadow));
        p.setColor(group, QPalette::Dark, system(ClassicLook::clBtnShadow));
        p.setColor(group, QPalette::Shadow, system(ClassicLook::cl3DDkShadow));
        p.setColor(group, QPalette::Highlight, system(ClassicLook::clHighlight));
        p.setColor(group, QPalette::HighlightedText, light);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, windowText);
    }
    return p;
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
    const QPalette &palette = option->palette;
    const QColor light = palette.color(QPalette::Light);
    const QColor midlight = palette.color(QPalette::Midlight);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Shadow);
    const QColor button = palette.color(QPalette::Button);
    const bool sunken = option->state & State_Sunken;
    switch (element) {
        case PE_PanelLineEdit:
            if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
                const int line = frame->lineWidth;
                painter->fillRect(frame->rect.adjusted(line, line, -line, -line),
                                  palette.brush(QPalette::Base));
                if (line > 0) {
                    proxy()->drawPrimitive(PE_FrameLineEdit, option, painter, widget);
                }
            }
            return;
        case PE_FrameLineEdit:
            drawRings(*painter, option->rect, {{dark, light}, {shadow, midlight}});
            return;
        case PE_Frame:
            if (option->state & State_Raised) {
                drawRings(*painter, option->rect, {{light, dark}});
            } else {
                drawRings(*painter, option->rect, {{dark, light}});
            }
            return;
        case PE_FrameGroupBox:
            drawRings(*painter, option->rect, {{dark, light}, {light, dark}});
            return;
        case PE_PanelButtonBevel:
            fillControl(*painter, option->rect, palette.brush(QPalette::Button));
            if (sunken) {
                drawRings(*painter, option->rect, {{shadow, light}, {dark, button}});
            } else {
                drawRings(*painter, option->rect, {{light, shadow}, {button, dark}});
            }
            return;
        case PE_IndicatorArrowUp:
        case PE_IndicatorArrowDown:
            drawArrow(*painter, *option, element == PE_IndicatorArrowUp);
            return;
        case PE_IndicatorRadioButton:
            drawRadioCircle(*painter, *option, [&](QPainter &onto) {
                QProxyStyle::drawPrimitive(element, option, &onto, widget);
            });
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
    }
}

void ClassicStyle::fillControl(QPainter &painter, const QRect &bounds, const QBrush &brush) {
    const qreal out = devicePixel(painter);
    painter.fillRect(QRectF(bounds).adjusted(-out, -out, out, out), brush);
}

int ClassicStyle::arrowRowsFor(QSize square) {
    return std::max(1, (std::min(square.width(), square.height()) + 1) / 4);
}

QRect ClassicStyle::arrowSquare(const QRect &bounds, int rows) {
    const int side = 4 * rows - 1;
    const QPoint c = bounds.center();
    return {c.x() - (side - 1) / 2, c.y() - (side - 1) / 2, side, side};
}
