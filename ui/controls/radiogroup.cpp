/*
 * Lays radio buttons out in a grid inside the styled frame and keeps the selected index, -1 for
 * none, in step with them. Clicks, arrow keys and setItemIndex all check a button, whose toggled
 * signal leads to select, which stores the index and announces it. The group is the Tab stop and
 * hands the focus it receives to a button; the buttons' arrow keys come back to it through the
 * event filter.
 */
#include "ui/controls/radiogroup.h"

#include <algorithm>
#include <utility>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionFrame>

#include "ui/controls/radiobutton.h"
#include "ui/look/classicstyle.h"

RadioGroup::RadioGroup(QWidget *parent) : FilledControl(QPalette::Window, parent) {
    setFocusPolicy(Qt::TabFocus);
}

void RadioGroup::setItems(const QStringList &items) {
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    // Reset while no button exists, so that the index never points past the new list. The change
    // is announced only at the end, when a handler finds the new buttons in place.
    const int oldIndex = std::exchange(m_itemIndex, -1);
    for (const QString &item : items) {
        auto *button = new RadioButton(item, this);
        button->installEventFilter(this);
        const int index = static_cast<int>(m_buttons.size());
        connect(button, &QRadioButton::toggled, this, [this, index](bool checked) {
            // The button that loses the mark toggles too; ignoring it gives one announcement a
            // change, without a passing -1.
            if (checked) {
                select(index);
            }
        });
        button->show();
        m_buttons.append(button);
    }
    layoutButtons();
    if (oldIndex != -1) {
        emit itemIndexChanged(-1);
    }
}

void RadioGroup::setColumns(int columns) {
    m_columns = std::max(1, columns);
    layoutButtons();
}

void RadioGroup::setItemIndex(int index) {
    if (index < 0 || index >= m_buttons.size()) {
        if (m_itemIndex == -1) {
            return;
        }
        QRadioButton *checked = m_buttons.at(m_itemIndex);
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusivity is lifted
        // for the moment. The toggled(false) that follows is ignored by the connection in
        // setItems, hence the explicit select(-1).
        checked->setAutoExclusive(false);
        checked->setChecked(false);
        checked->setAutoExclusive(true);
        select(-1);
        return;
    }
    m_buttons.at(index)->setChecked(true);
}

void RadioGroup::select(int index) {
    if (index == m_itemIndex) {
        return;
    }
    m_itemIndex = index;
    emit itemIndexChanged(index);
}

// Fills column by column, with the rows rounded up. Five items in two columns give three rows; in
// a height of 101 each is 33 high and the 2 pixels left over move the top down by 1, so index 4
// lands in column 1, row 1. Both count and columns must be at least 1, as they end up as divisors.
QRect RadioGroup::itemRect(int index, int count, int columns, const QRect &items) {
    const int perColumn = (count + columns - 1) / columns;
    const int buttonWidth = items.width() / columns;
    const int buttonHeight = items.height() / perColumn;
    // What does not divide evenly is shared above and below.
    const int top = items.top() + (items.height() % perColumn) / 2;
    return {items.left() + (index / perColumn) * buttonWidth,
            top + (index % perColumn) * buttonHeight, std::max(buttonWidth, 0),
            std::max(buttonHeight, 0)};
}

QRect RadioGroup::styledRect(QStyle::SubElement element) const {
    QStyleOption option;
    option.initFrom(this);
    return style()->subElementRect(element, &option, this);
}

void RadioGroup::layoutButtons() {
    const int count = static_cast<int>(m_buttons.size());
    const QRect items = styledRect(ClassicStyle::SE_RadioGroupItems);
    for (int i = 0; i < count; ++i) {
        m_buttons.at(i)->setGeometry(itemRect(i, count, m_columns, items));
    }
}

void RadioGroup::focusInEvent(QFocusEvent *event) {
    if (!m_buttons.isEmpty()) {
        // With nothing selected the first button gets the focus, but is not checked by it.
        m_buttons.at(std::max(m_itemIndex, 0))->setFocus(event->reason());
    }
}

// The buttons are no focus stops of their own: Tab and Backtab go on from the group's place.
bool RadioGroup::focusNextPrevChild(bool next) {
    const auto isStop = [this](QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
               w->isVisibleTo(window()) && !isAncestorOf(w);
    };
    // A button passes Tab on to its parent, so the walk starts at the group even when a button has
    // the focus. Were the group itself a candidate, Backtab from a button would come straight back
    // to it. A full circle without a stop returns false and leaves the focus alone.
    QWidget *w = this;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != this && !isStop(w));
    if (w == this) {
        return false;
    }
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void RadioGroup::moveFocus(int from, int delta) {
    const int count = static_cast<int>(m_buttons.size());
    // Adding count keeps the remainder from going negative: up from the first of four is (0 - 1 +
    // 4) % 4 = 3, the last.
    const int to = (from + delta + count) % count;
    m_buttons.at(to)->setFocus(Qt::OtherFocusReason);
    m_buttons.at(to)->setChecked(true);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int from = static_cast<int>(m_buttons.indexOf(qobject_cast<QRadioButton *>(watched)));
        if (from != -1) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
                case Qt::Key_Up:
                case Qt::Key_Left:
                    moveFocus(from, -1);
                    // Consumed here, so that QRadioButton does not also move by its own arrow key
                    // rules.
                    return true;
                case Qt::Key_Down:
                case Qt::Key_Right:
                    moveFocus(from, 1);
                    return true;
                default:
                    break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RadioGroup::fontChanged() {
    layoutButtons();
}

QRect RadioGroup::frameRect() const {
    return styledRect(ClassicStyle::SE_RadioGroupFrame);
}

void RadioGroup::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fill(painter);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = frameRect();
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
}

void RadioGroup::resizeEvent(QResizeEvent *event) {
    layoutButtons();
    QWidget::resizeEvent(event);
}
