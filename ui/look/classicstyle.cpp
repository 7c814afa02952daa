#include "ui/look/classicstyle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextLayout>
#include <QWidget>

namespace {

// The screen's default font is the classic 16-pixel system font.
constexpr int screenFontCellHeight = 16;

// Beyond these, the texts drawn by the text painter are laid out anew.
constexpr std::size_t keptLines = 64;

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

// Fills `bounds` and the device pixels just outside it.
void fillControl(QPainter &painter, const QRect &bounds, const QBrush &brush) {
    const qreal out = devicePixel(painter);
    painter.fillRect(QRectF(bounds).adjusted(-out, -out, out, out), brush);
}

int arrowRowsFor(QSize room) {
    return std::max(1, (std::min(room.width(), room.height()) + 1) / 4);
}

// A solid triangle, row by row, so that every row is whole at any size.
void drawArrow(QPainter &painter, const QStyleOption &option, bool up) {
    const int rows = arrowRowsFor(option.rect.size());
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

void ClassicStyle::apply() {
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Measured at the design sizes: DejaVu Sans Condensed is nearest to MS Sans Serif in cell
    // height (16 at 13 px, 23 against 24 at 19 px) and in width ("=" 14 against 13 px).
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("DejaVu Sans Condensed"));
    // Liberation Sans sets the 19 px bold italic title 558 px wide against 572, in a 22 px cell.
    QFont::insertSubstitution(QStringLiteral("Lucida Sans"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QColor ClassicStyle::systemColor(SystemColor color) {
    // The "Windows Standard" scheme.
    switch (color) {
        case clScrollBar:
        case clBtnFace:
            return {212, 208, 200};
        case clWindow:
        case clBtnHighlight:
            return {255, 255, 255};
        case clWindowText:
            return {0, 0, 0};
        case clBtnShadow:
        case clGrayText:
            return {128, 128, 128};
        case cl3DDkShadow:
            return {64, 64, 64};
        case clHighlight:
            return {10, 36, 106};
    }
    return {};
}

QFont ClassicStyle::designFont(const QString &family, int pixelHeight, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int ClassicStyle::cellHeight(const QFont &font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height()));
}

QPalette ClassicStyle::standardPalette() const {
    const QColor face = systemColor(clBtnFace);
    const QColor windowText = systemColor(clWindowText);
    const QColor grayText = systemColor(clGrayText);
    const QColor light = systemColor(clBtnHighlight);
    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::Base, systemColor(clWindow));
        p.setColor(group, QPalette::AlternateBase, face);
        p.setColor(group, QPalette::Text, enabled ? windowText : grayText);
        p.setColor(group, QPalette::PlaceholderText, grayText);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::BrightText, light);
        p.setColor(group, QPalette::Light, light);
        p.setColor(group, QPalette::Midlight, face);
        p.setColor(group, QPalette::Mid, systemColor(clBtnShadow));
        p.setColor(group, QPalette::Dark, systemColor(clBtnShadow));
        p.setColor(group, QPalette::Shadow, systemColor(cl3DDkShadow));
        p.setColor(group, QPalette::Highlight, systemColor(clHighlight));
        p.setColor(group, QPalette::HighlightedText, light);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, windowText);
    }
    return p;
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const {
    const auto cell = [widget] {
        return cellHeight(widget != nullptr ? widget->font() : QApplication::font());
    };
    switch (static_cast<unsigned>(metric)) {
        case PM_TextCellHeight:
            return cell();
        case PM_FieldHeight:
            return cell() + 8;
        case PM_FieldEdgeWidth:
            return 2;
        case PM_SpinFieldHeight:
            return cell() + std::min(cell(), screenFontCellHeight) / 4 + 6;
        case PM_SpinButtonWidth:
            return 15;
        case PM_SpinButtonGap:
            return 1;
        case PM_StaticTextPadding:
            return 4;
        case PM_PanelBevelWidth:
            return 1;
        case PM_ArrowRows:
            return arrowRowsFor(option != nullptr ? option->rect.size() : QSize());
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption *option,
                                   const QWidget *widget) const {
    // The frame's top edge in the middle of the first line of a caption the group does not have.
    constexpr int frameTop = 8;
    const QRect &r = option->rect;
    switch (static_cast<unsigned>(element)) {
        case SE_RadioGroupFrame:
            return r.adjusted(0, frameTop, 0, 0);
        case SE_RadioGroupItems: {
            const int cell = proxy()->pixelMetric(PM_TextCellHeight, option, widget);
            return {r.left() + 8, r.top() + cell + 1, r.width() - 10, r.height() - cell - 5};
        }
        default:
            return QProxyStyle::subElementRect(element, option, widget);
    }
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
    switch (static_cast<int>(element)) {
        case PE_ControlFill:
            fillControl(
                *painter, option->rect,
                palette.brush(widget != nullptr ? widget->backgroundRole() : QPalette::Window));
            return;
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

textpainter::CachedLayout &ClassicStyle::line(const QString &text, const QFont &font,
                                              QPaintDevice *device) const {
    const QString key = font.key() + QLatin1Char(' ') + QString::number(device->logicalDpiY()) +
                        QLatin1Char(' ') + text;
    if (m_lines.size() >= keptLines && m_lines.find(key) == m_lines.end()) {
        m_lines.clear();
    }
    textpainter::CachedLayout &layout = m_lines[key];
    layout.get(text, font, device, QTextOption::NoWrap, textpainter::CachedLayout::Unwrapped, 0);
    return layout;
}

int ClassicStyle::lineAdvance(const QString &text, const QFont &font, QPaintDevice *device) const {
    if (text.isEmpty()) {
        return 0;
    }
    return qRound(line(text, font, device).layout().lineAt(0).horizontalAdvance());
}

void ClassicStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                                const QPalette &palette, bool enabled, const QString &text,
                                QPalette::ColorRole textRole) const {
    // Qt::AlignBaseline shares its bit with Qt::TextSingleLine.
    constexpr int alignment =
        Qt::AlignHorizontal_Mask | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;
    constexpr int topLeft = Qt::AlignLeft | Qt::AlignTop;
    if (!(flags & Qt::TextSingleLine) || (flags & alignment) != topLeft) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    int hint = -1;
    const bool showHint = (flags & Qt::TextShowMnemonic) && !(flags & Qt::TextHideMnemonic);
    const QString shown = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)
                              ? textpainter::withoutHintMarks(text, &hint)
                              : text;
    const QFont font = painter->font();
    QPaintDevice *const device = painter->device();
    const textpainter::CachedLayout &layout = line(shown, font, device);
    const QTextLine line = layout.layout().lineAt(0);

    const QPen pen = painter->pen();
    if (textRole != QPalette::NoRole) {
        painter->setPen(palette.color(textRole));
    }
    const QColor ink = painter->pen().color();
    layout.draw(*painter, rect.topLeft());
    if (showHint && hint >= 0 && line.isValid()) {
        // Where Qt underlines a character: a line of the font's thickness, its middle half a pixel
        // below the underline position rounded up, from the pixel where the character starts to
        // the one where it ends.
        const QFontMetricsF metrics(font, device);
        const qreal left = std::floor(line.cursorToX(hint));
        const qreal right = std::floor(line.cursorToX(hint + 1)) + 1;
        const qreal thickness = metrics.lineWidth();
        const qreal middle = line.ascent() + std::ceil(metrics.underlinePos()) + 0.5;
        painter->fillRect(QRectF(left, middle - thickness / 2, right - left, thickness)
                              .translated(rect.topLeft()),
                          ink);
    }
    painter->setPen(pen);
}
