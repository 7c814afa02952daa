#include "tests/support/windowpixels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include <QBackingStore>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/look/classicstyle.h"

namespace windowpixels {

namespace {

// Where a widget's logical coordinates fall in the window's device pixels.
class DeviceMap {
public:
    DeviceMap(const QWidget &window, const QWidget &widget)
        : m_dpr(window.devicePixelRatio()),
          m_origin(QPointF(widget.mapTo(&window, QPoint(0, 0))) * m_dpr) {}

    QRectF map(const QRectF &logical) const {
        return {m_origin + logical.topLeft() * m_dpr, logical.size() * m_dpr};
    }
    qreal dpr() const { return m_dpr; }

private:
    qreal m_dpr;
    QPointF m_origin;
};

// The pixels whose centres lie inside `area`, as painting without antialiasing fills them.
QRect coveredPixels(const QRectF &area) {
    const int left = int(std::ceil(area.left() - 0.5));
    const int top = int(std::ceil(area.top() - 0.5));
    const int right = int(std::ceil(area.right() - 0.5));
    const int bottom = int(std::ceil(area.bottom() - 0.5));
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

QString describe(const QRectF &r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(qRound(r.x()))
        .arg(qRound(r.y()))
        .arg(qRound(r.width()))
        .arg(qRound(r.height()));
}

QString nameOf(const QWidget &widget) {
    QString name = widget.objectName();
    if (name.isEmpty() && widget.parentWidget()) {
        name = widget.parentWidget()->objectName() + QStringLiteral(" item");
    }
    return name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name;
}

bool sameColour(QRgb pixel, QRgb colour) {
    return (pixel & RGB_MASK) == (colour & RGB_MASK);
}

// Ink is what the eye tells from the background: the faintest edge of a glyph, and the rounding of
// a text blended in its background's own colour, are not.
bool inkOn(QRgb pixel, QRgb background) {
    constexpr int visible = 24;
    return std::abs(qRed(pixel) - qRed(background)) > visible ||
           std::abs(qGreen(pixel) - qGreen(background)) > visible ||
           std::abs(qBlue(pixel) - qBlue(background)) > visible;
}

// The widget's part of the window that no ancestor clips away, in device pixels. At a fractional
// ratio a neighbour may paint the outermost row or column, so those are left out.
QRect visiblePixels(const QWidget &window, const QWidget &widget, const QRectF &logical,
                    const QImage &pixels) {
    const DeviceMap device(window, widget);
    QRectF visible = device.map(logical);
    for (const QWidget *ancestor = widget.parentWidget(); ancestor && ancestor != &window;
         ancestor = ancestor->parentWidget()) {
        visible &= DeviceMap(window, *ancestor).map(QRectF(ancestor->rect()));
    }
    QRect covered = coveredPixels(visible);
    if (device.dpr() != std::floor(device.dpr())) {
        covered.adjust(1, 1, -1, -1);
    }
    return covered & pixels.rect();
}

// `area`, in the widget's coordinates, less the bands along its edges that a sibling overlaps:
// rounding may let the rows of neighbouring buttons overlap by a pixel, and either may paint there.
QRectF withoutSiblings(const QWidget &widget, QRectF area) {
    if (widget.parentWidget() == nullptr) {
        return area;
    }
    for (const QObject *object : widget.parentWidget()->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (sibling == nullptr || sibling == &widget || !sibling->isVisible()) {
            continue;
        }
        const QRectF overlap =
            QRectF(sibling->geometry()).translated(-QPointF(widget.pos())) & area;
        if (overlap.isEmpty()) {
            continue;
        }
        if (overlap.width() == area.width() && overlap.top() == area.top()) {
            area.setTop(overlap.bottom());
        } else if (overlap.width() == area.width() && overlap.bottom() == area.bottom()) {
            area.setBottom(overlap.top());
        }
    }
    return area;
}

// The bounding box of every pixel in `area` that differs from `background`. With `caretHeight`,
// columns with at least that many such pixels are a caret, not text, and are left out.
std::optional<QRect> inkIn(const QImage &pixels, const QRect &area, QRgb background,
                           int caretHeight = 0) {
    if (area.isEmpty()) {
        return std::nullopt;
    }
    std::vector<int> inkPerColumn(area.width(), 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (inkOn(line[x], background)) {
                ++inkPerColumn[x - area.left()];
            }
        }
    }
    const auto isInk = [&](int column) {
        const int ink = inkPerColumn[column];
        return ink > 0 && (caretHeight <= 0 || ink < caretHeight);
    };
    int left = 0;
    while (left < area.width() && !isInk(left)) {
        ++left;
    }
    if (left == area.width()) {
        return std::nullopt;
    }
    int right = area.width() - 1;
    while (!isInk(right)) {
        --right;
    }
    int top = INT_MAX, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int column = left; column <= right; ++column) {
            if (isInk(column) && inkOn(line[area.left() + column], background)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
        }
    }
    return QRect(QPoint(area.left() + left, top), QPoint(area.left() + right, bottom));
}

// The ink a text should leave, in the widget's logical coordinates. Unpositioned: only its size is
// known (an edit field places its text itself).
struct ExpectedInk {
    QRectF box;
    bool positioned = true;
};

// The outline of the text's glyphs, its baseline at 0: the exact extent of its ink.
QRectF outline(const QFont &font, const QString &text) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}

ExpectedInk staticTextInk(const StaticText &text) {
    const QFontMetricsF metrics(text.font());
    int hintAt = -1;
    const QString shown = StaticText::shownText(text.text(), &hintAt);
    QRectF box = outline(text.font(), shown).translated(0, metrics.ascent());
    if (hintAt >= 0) {
        const qreal x = metrics.horizontalAdvance(shown.left(hintAt));
        const qreal width = metrics.horizontalAdvance(shown.at(hintAt));
        box |= QRectF(x, metrics.ascent() + metrics.underlinePos(), width, metrics.lineWidth());
    }
    return {box};
}

ExpectedInk labelInk(const Label &label) {
    const qreal cell = ClassicStyle::cellHeight(label.font());
    QTextOption option;
    option.setWrapMode(label.wrapMode());
    QRectF box;
    qreal top = 0;
    for (const QString &text : Label::paragraphs(label.text())) {
        QTextLayout layout(text, label.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.width());
            const QString shown = text.mid(line.textStart(), line.textLength());
            box |= outline(label.font(), shown).translated(line.x(), top + line.ascent());
            top += cell;
        }
        layout.endLayout();
    }
    return {box};
}

QRect radioTextArea(const QRadioButton &button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
}

// The button's text area, inside its group's frame: a small group's frame runs under its buttons.
QRect radioSearchArea(const QRadioButton &button) {
    QRect area = radioTextArea(button);
    if (const auto *group = qobject_cast<const RadioGroup *>(button.parentWidget())) {
        const QRect inside = group->frameRect().adjusted(2, 2, -2, -2);
        area &= inside.translated(-button.pos());
    }
    return area;
}

ExpectedInk radioButtonInk(const QRadioButton &button) {
    const QFontMetricsF metrics(button.font());
    const QRect area = radioTextArea(button);
    const qreal top = area.top() + (area.height() - metrics.height()) / 2;
    return {outline(button.font(), button.text()).translated(area.left(), top + metrics.ascent())};
}

ExpectedInk editFieldInk(const EditField &field) {
    return {outline(field.font(), field.displayText()), false};
}

// Inside the sunken edge and left of a spin field's arrows.
QRectF editFieldTextArea(const EditField &field) {
    const int edge = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    QRectF area = QRectF(field.rect()).adjusted(edge, edge, -edge, -edge);
    if (const auto *spin = qobject_cast<const SpinEdit *>(&field)) {
        area.setRight(spin->upButton()->geometry().left());
    }
    return area;
}

// Allowed differences between ink and metrics, in device pixels: hinting moves each edge of a
// glyph by up to a pixel, grid-fitted advances add up along a line, and large text rounds more.
qreal heightTolerance(const QRectF &expected) {
    return 3.0 + 0.06 * expected.height();
}

qreal widthTolerance(const QRectF &expected) {
    return heightTolerance(expected) + 0.01 * expected.width();
}

std::optional<QString> compareInk(const QWidget &window, const QWidget &widget,
                                  const ExpectedInk &expected, const QRectF &searched,
                                  const QColor &background, bool hasCaret, const QImage &pixels) {
    const DeviceMap device(window, widget);
    const QRect area = visiblePixels(window, widget, withoutSiblings(widget, searched), pixels);
    // A caret runs through the whole line; no glyph of a number does.
    const int caretHeight =
        hasCaret ? int(0.9 * QFontMetricsF(widget.font()).height() * device.dpr()) : 0;
    const std::optional<QRect> ink = inkIn(pixels, area, background.rgb(), caretHeight);
    const QString name = nameOf(widget);
    if (expected.box.isEmpty()) {
        if (ink) {
            return QStringLiteral("%1: ink at %2 where it shows no text").arg(name, describe(*ink));
        }
        return std::nullopt;
    }
    const QRectF want = device.map(expected.box);
    if (!ink) {
        return QStringLiteral("%1: no ink, expected %2").arg(name, describe(want));
    }
    const QRectF got = QRectF(*ink).adjusted(0, 0, 1, 1);
    const qreal dx = widthTolerance(want);
    const qreal dy = heightTolerance(want);
    const auto near = [](qreal a, qreal b, qreal slack) { return std::abs(a - b) <= slack; };
    const bool sized = near(got.width(), want.width(), dx) && near(got.height(), want.height(), dy);
    const bool placed = !expected.positioned ||
                        (near(got.left(), want.left(), dx) && near(got.right(), want.right(), dx) &&
                         near(got.top(), want.top(), dy) && near(got.bottom(), want.bottom(), dy));
    if (sized && placed) {
        return std::nullopt;
    }
    return QStringLiteral("%1: ink %2, expected %3%4")
        .arg(name, describe(got), describe(want),
             expected.positioned ? QString() : QStringLiteral(" in size"));
}

// One side of an edged frame, the colours of its lines from the outside in.
struct Side {
    enum Where { Top, Left, Bottom, Right } where;
    std::vector<QColor> lines;
};

struct EdgedFrame {
    const QWidget *widget;
    QRectF frame;  // logical, in the widget's coordinates
    std::vector<Side> sides;
};

std::vector<Side> bevel(const QColor &topLeft, const QColor &bottomRight) {
    return {{Side::Top, {topLeft}},
            {Side::Left, {topLeft}},
            {Side::Bottom, {bottomRight}},
            {Side::Right, {bottomRight}}};
}

std::vector<Side> doubleEdge(const std::vector<QColor> &topLeft,
                             const std::vector<QColor> &bottomRight) {
    return {{Side::Top, topLeft},
            {Side::Left, topLeft},
            {Side::Bottom, bottomRight},
            {Side::Right, bottomRight}};
}

// The classic look's edges, in its fixed system colours.
std::optional<EdgedFrame> edgedFrameOf(const QWidget &widget) {
    const QColor face = ClassicStyle::systemColor(ClassicStyle::clBtnFace);
    const QColor shadow = ClassicStyle::systemColor(ClassicStyle::clBtnShadow);
    const QColor highlight = ClassicStyle::systemColor(ClassicStyle::clBtnHighlight);
    const QColor darkShadow = ClassicStyle::systemColor(ClassicStyle::cl3DDkShadow);
    if (qobject_cast<const EditField *>(&widget)) {
        // Sunken: shadow and dark shadow at the top and left, highlight and face at the bottom
        // and right.
        return EdgedFrame{&widget, QRectF(widget.rect()),
                          doubleEdge({shadow, darkShadow}, {highlight, face})};
    }
    if (qobject_cast<const BevelPanel *>(&widget)) {
        return EdgedFrame{&widget, QRectF(widget.rect()), bevel(highlight, shadow)};
    }
    if (const auto *group = qobject_cast<const RadioGroup *>(&widget)) {
        // Etched: a shadow line with a highlight inside it at the top and left, outside it at
        // the bottom and right.
        return EdgedFrame{&widget, QRectF(group->frameRect()),
                          doubleEdge({shadow, highlight}, {highlight, shadow})};
    }
    return std::nullopt;
}

// Looks for each line of a side, from the outside in, as a whole row or column of its colour.
std::optional<QString> checkSide(const QImage &pixels, const QRect &frame, const Side &side,
                                 qreal dpr) {
    const bool horizontal = side.where == Side::Top || side.where == Side::Bottom;
    const bool fromStart = side.where == Side::Top || side.where == Side::Left;
    // Corners belong to both sides: leave them out.
    const int corner = int(std::ceil(2 * dpr)) + 1;
    const int from = (horizontal ? frame.left() : frame.top()) + corner;
    const int to = (horizontal ? frame.right() : frame.bottom()) - corner;
    const int outer = horizontal ? (fromStart ? frame.top() : frame.bottom())
                                 : (fromStart ? frame.left() : frame.right());
    const int inward = fromStart ? 1 : -1;
    const int depth = int(std::ceil(side.lines.size() * dpr)) + 2;
    const auto whole = [&](int at, QRgb colour) {
        if (at < 0 || at >= (horizontal ? pixels.height() : pixels.width()) || from > to) {
            return false;
        }
        for (int i = from; i <= to; ++i) {
            const QRgb pixel = horizontal ? pixels.pixel(i, at) : pixels.pixel(at, i);
            if (!sameColour(pixel, colour)) {
                return false;
            }
        }
        return true;
    };
    int at = outer - inward;
    for (const QColor &colour : side.lines) {
        int found = -1;
        for (int step = at; std::abs(step - outer) <= depth; step += inward) {
            if (whole(step, colour.rgb())) {
                found = step;
                break;
            }
        }
        if (found < 0) {
            static const char *const names[] = {"top", "left", "bottom", "right"};
            return QStringLiteral("%1 line %2 missing near %3")
                .arg(QLatin1String(names[side.where]), colour.name())
                .arg(outer);
        }
        // The next line lies further in.
        at = found + inward;
        while (whole(at, colour.rgb())) {
            at += inward;
        }
    }
    return std::nullopt;
}

}  // namespace

QImage paint(QWidget &window) {
    window.repaint();
    QCoreApplication::processEvents();
    QBackingStore *store = window.backingStore();
    if (store == nullptr) {
        return {};
    }
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    return image == nullptr ? QImage() : image->convertToFormat(QImage::Format_RGB32);
}

QStringList textFaults(const QWidget &window, const QImage &pixels) {
    QStringList faults;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        std::optional<ExpectedInk> expected;
        QRectF searched = widget->rect();
        bool hasCaret = false;
        QColor background = widget->palette().color(QPalette::Window);
        if (const auto *text = qobject_cast<const StaticText *>(widget)) {
            expected = staticTextInk(*text);
        } else if (const auto *label = qobject_cast<const Label *>(widget)) {
            expected = labelInk(*label);
        } else if (const auto *button = qobject_cast<const QRadioButton *>(widget)) {
            expected = radioButtonInk(*button);
            searched = radioSearchArea(*button);
        } else if (const auto *field = qobject_cast<const EditField *>(widget)) {
            expected = editFieldInk(*field);
            searched = editFieldTextArea(*field);
            background = field->palette().color(QPalette::Base);
            hasCaret = field->hasFocus();
        }
        if (!expected) {
            continue;
        }
        if (auto fault =
                compareInk(window, *widget, *expected, searched, background, hasCaret, pixels)) {
            faults.append(*fault);
        }
    }
    return faults;
}

QStringList edgeFaults(const QWidget &window, const QImage &pixels) {
    QStringList faults;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        const std::optional<EdgedFrame> edged = edgedFrameOf(*widget);
        if (!edged) {
            continue;
        }
        const DeviceMap device(window, *widget);
        const QRect frame = coveredPixels(device.map(edged->frame));
        for (const Side &side : edged->sides) {
            if (auto fault = checkSide(pixels, frame, side, device.dpr())) {
                faults.append(nameOf(*widget) + QStringLiteral(": ") + *fault);
            }
        }
    }
    return faults;
}

}  // namespace windowpixels
