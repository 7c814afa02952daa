#include "ui/layout/tnobderesizerpanel.h"

#include "ui/controls/clientarea.h"
#include "ui/controls/contentsized.h"

#include <QFont>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour, whatever the floating-point rounding mode.
int roundHalfEven(double x) {
    const double down = std::floor(x);
    const double rest = x - down;
    const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0);
    return int(down) + (up ? 1 : 0);
}

// The ratio is kept in single precision, the product is taken in full: 129/634 of 317 is
// 64.5000015 and goes to 65, where a single-precision product would round to 64.5 and to 64.
int scaled(float ratio, int length) {
    return roundHalfEven(double(ratio) * double(length));
}

float ratio(int part, int whole) {
    return float(part) / float(whole);
}

// Where a widget's children are placed and by which its font is scaled: inside an edge the widget
// draws itself, else its contents.
QRect clientRectOf(const QWidget *widget) {
    if (const auto *area = dynamic_cast<const ClientArea *>(widget)) {
        return area->clientRect();
    }
    return widget->contentsRect();
}

// A control that sizes itself to its text may outgrow its share of a small window; it stops at its
// parent's edge rather than cover it.
QRect roomInside(const QWidget *parent, const QRect &parentClient) {
    if (const auto *panel = qobject_cast<const BevelPanel *>(parent)) {
        const int bevel = panel->bevelWidth();
        return parentClient & parent->rect().adjusted(bevel, bevel, -bevel, -bevel);
    }
    return parentClient;
}

bool isOutsideTree(const QWidget *widget) {
    return widget->isWindow() || widget->objectName().startsWith(QLatin1String("qt_")) ||
           widget->inherits("QLineEditIconButton") || widget->inherits("QFocusFrame");
}

}  // namespace

TNoBDEResizerPanel::TNoBDEResizerPanel(QWidget *parent)
    : BevelPanel(parent), m_fontResolution(FontResolution::of(*this)) {}

void TNoBDEResizerPanel::setActive(bool active) {
    m_active = active;
}

void TNoBDEResizerPanel::setAllowChanges(bool allow) {
    m_allowChanges = allow;
}

void TNoBDEResizerPanel::setDesignSize(const QSize &size) {
    m_designSize = size;
}

// The client size the panel's children are currently placed for.
QSize TNoBDEResizerPanel::laidOutSize() const {
    return m_laidOutSize.isValid() ? m_laidOutSize : m_designSize;
}

void TNoBDEResizerPanel::resizeEvent(QResizeEvent *event) {
    BevelPanel::resizeEvent(event);
    // Compared with the size the content is placed for rather than event->oldSize(): a resize
    // delivered late at show time carries no old size.
    if (m_active && !m_rescaling && contentsRect().size() != laidOutSize()) {
        rescale();
    }
}

void TNoBDEResizerPanel::rescale() {
    const QScopedValueRollback<bool> guard(m_rescaling, true);
    const QRect client = contentsRect();

    // Everything is recorded before anything moves: a widget that lays out its own children
    // when resized would otherwise hand them over already moved.
    ++m_pass;
    if (m_ratios.isEmpty() || m_allowChanges) {
        m_fontResolution = FontResolution::of(*this);
    }
    qsizetype visited = 0;
    recordTree(this, QRect(client.topLeft(), laidOutSize()), visited);
    if (m_ratios.size() > visited) {
        m_ratios.removeIf([this](const auto &entry) { return entry.value().pass != m_pass; });
    }

    applyTree(this, client);
    m_laidOutSize = client.size();
}

void TNoBDEResizerPanel::recordTree(QWidget *parent, const QRect &parentClient,
                                    qsizetype &visited) {
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || isOutsideTree(widget)) {
            continue;
        }
        ++visited;
        const auto found = m_ratios.find(widget);
        if (found != m_ratios.end() && found->widget == widget && found->parent == parent &&
            !m_allowChanges) {
            found->pass = m_pass;
        } else {
            Ratios ratios;
            ratios.widget = widget;
            ratios.parent = parent;
            ratios.contentSized = dynamic_cast<ContentSized *>(widget);
            ratios.pass = m_pass;
            if (!parentClient.isEmpty()) {
                const QRect bounds = widget->geometry().translated(-parentClient.topLeft());
                ratios.hasBounds = true;
                ratios.left = ratio(bounds.x(), parentClient.width());
                ratios.top = ratio(bounds.y(), parentClient.height());
                ratios.width = ratio(bounds.width(), parentClient.width());
                ratios.height = ratio(bounds.height(), parentClient.height());
            }
            const QSize own = clientRectOf(widget).size();
            if (!own.isEmpty()) {
                const int points = m_fontResolution.points(widget->font());
                ratios.hasFont = true;
                ratios.fontByWidth = ratio(points, own.width());
                ratios.fontByHeight = ratio(points, own.height());
            }
            m_ratios.insert(widget, ratios);
        }
        recordTree(widget, clientRectOf(widget), visited);
    }
}

void TNoBDEResizerPanel::applyTree(QWidget *parent, const QRect &parentClient) {
    // Indexed: a widget may add children to itself while it is being resized.
    const QObjectList &children = parent->children();
    const QRect room = roomInside(parent, parentClient);
    for (qsizetype i = 0; i < children.size(); ++i) {
        auto *widget = qobject_cast<QWidget *>(children.at(i));
        if (!widget || isOutsideTree(widget)) {
            continue;
        }
        const auto found = m_ratios.constFind(widget);
        if (found == m_ratios.cend() || found->widget != widget) {
            continue;
        }
        const Ratios &ratios = *found;
        if (ratios.hasBounds) {
            // Whatever the control keeps for its content at the old size must not hold up its new
            // bounds: its font comes from them, and it fits its content only after that.
            if (ratios.contentSized) {
                ratios.contentSized->releaseFit();
            }
            widget->setGeometry(parentClient.x() + scaled(ratios.left, parentClient.width()),
                                parentClient.y() + scaled(ratios.top, parentClient.height()),
                                scaled(ratios.width, parentClient.width()),
                                scaled(ratios.height, parentClient.height()));
        }
        if (ratios.hasFont) {
            const QSize own = clientRectOf(widget).size();
            // Single precision, as the ratios are.
            const float byWidth = ratios.fontByWidth * float(own.width());
            const float byHeight = ratios.fontByHeight * float(own.height());
            const int points = std::max(1, int(std::min(byWidth, byHeight)));
            QFont font = widget->font();
            m_fontResolution.setPoints(font, points);
            widget->setFont(font);
        }
        if (ratios.contentSized) {
            ratios.contentSized->fitToContent();
            if (!room.contains(widget->geometry()) && room.contains(widget->pos())) {
                widget->resize(widget->geometry().intersected(room).size());
            }
        }
        applyTree(widget, clientRectOf(widget));
    }
}
