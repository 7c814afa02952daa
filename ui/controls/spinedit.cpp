#include "ui/controls/spinedit.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QWindow>

#include "runtime/cp1252.h"
#include "ui/controls/spinbutton.h"
#include "ui/input/programtext.h"
#include "ui/look/classicstyle.h"

SpinEdit::SpinEdit(QWidget *parent)
    : SpinEdit({std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
               parent) {}

SpinEdit::SpinEdit(const runtime::SpinRules &rules, QWidget *parent)
    : EditField(parent), m_rules(rules) {
    m_upButton = new SpinButton(SpinButton::Direction::Up, this);
    m_downButton = new SpinButton(SpinButton::Direction::Down, this);
    // What a screen reader calls the arrows.
    m_upButton->setAccessibleName(QStringLiteral("Aumenta"));
    m_downButton->setAccessibleName(QStringLiteral("Diminuisci"));
    for (SpinButton *button : {m_upButton, m_downButton}) {
        button->setCursor(Qt::ArrowCursor);
        // A layout that scales the window resizes the buttons too, each on its own.
        button->installEventFilter(this);
        connect(button, &SpinButton::pressed, this, [this] {
            if (!hasFocus()) {
                setFocus(Qt::OtherFocusReason);
            }
        });
    }
    connect(m_upButton, &SpinButton::stepped, this, [this] { step(1); });
    connect(m_downButton, &SpinButton::stepped, this, [this] { step(-1); });
    fitToContent();
    placeButtons();
    keepTextClearOfButtons();
}

// Before QWidget's destructor moves the focus away: it would reach a field that is no longer whole.
SpinEdit::~SpinEdit() {
    disconnect(m_windowFocusMoves);
}

std::string SpinEdit::textBytes() const {
    return toProgramText(text());
}

void SpinEdit::setTextBytes(const std::string &bytes) {
    setText(fromProgramText(bytes));
}

int SpinEdit::value() const {
    return m_rules.read(textBytes());
}

void SpinEdit::setValue(int value) {
    setTextBytes(m_rules.write(value));
}

void SpinEdit::step(int delta) {
    setTextBytes(m_rules.step(textBytes(), delta));
}

int SpinEdit::minimumContentHeight() const {
    return style()->pixelMetric(ClassicStyle::PM_SpinFieldHeight, nullptr, this);
}

void SpinEdit::fitToContent() {
    const int height = minimumContentHeight();
    setMinimumHeight(height);
    resize(width(), height);
}

void SpinEdit::releaseFit() {
    setMinimumHeight(0);
}

bool SpinEdit::takes(unsigned char c) const {
    if (c < 0x20) {
        return c != '\r';
    }
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
        return true;
    }
    const QString separator = QLocale().decimalPoint();
    return !separator.isEmpty() && runtime::cp1252::fromUnicode(separator.toUcs4().value(0)) == c;
}

void SpinEdit::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    EditField::keyPressEvent(event);
}

void SpinEdit::focusInEvent(QFocusEvent *event) {
    EditField::focusInEvent(event);
    followFocus();
}

// A context menu or another window taking the focus does not leave the field: the window's focus
// stays with it.
void SpinEdit::focusOutEvent(QFocusEvent *event) {
    EditField::focusOutEvent(event);
    followFocus();
}

void SpinEdit::showEvent(QShowEvent *event) {
    EditField::showEvent(event);
    // Every focus move in the window, also while the window is not active.
    QWindow *const handle = window()->windowHandle();
    if (handle != nullptr && !m_windowFocusMoves) {
        m_windowFocusMoves =
            connect(handle, &QWindow::focusObjectChanged, this, &SpinEdit::followFocus);
    }
}

void SpinEdit::followFocus() {
    const bool hasFocus = window()->focusWidget() == this;
    if (hasFocus == m_hadFocus) {
        return;
    }
    m_hadFocus = hasFocus;
    if (!hasFocus) {
        leaveField();
    }
}

void SpinEdit::leaveField() {
    // An arrow still held steps a field that has the focus, or none: a step after the exit would
    // escape the rules that run on leaving.
    m_upButton->setDown(false);
    m_downButton->setDown(false);
    emit exited();
    if (const auto limited = m_rules.textOnExit(textBytes())) {
        setTextBytes(*limited);
    }
}

void SpinEdit::resizeEvent(QResizeEvent *event) {
    EditField::resizeEvent(event);
    placeButtons();
    keepTextClearOfButtons();
}

void SpinEdit::placeButtons() {
    // In the client area, inside the sunken edge, a gap short of its right and bottom.
    const QRect client = clientRect();
    const int buttonWidth = style()->pixelMetric(ClassicStyle::PM_SpinButtonWidth, nullptr, this);
    const int gap = style()->pixelMetric(ClassicStyle::PM_SpinButtonGap, nullptr, this);
    const int columnHeight = client.height() - gap;
    const int upHeight = columnHeight / 2;
    const int left = client.right() + 1 - gap - buttonWidth;
    m_upButton->setGeometry(left, client.top(), buttonWidth, upHeight);
    m_downButton->setGeometry(left, client.top() + upHeight, buttonWidth, columnHeight - upHeight);
}

void SpinEdit::matchArrows() {
    const QSize smaller = m_upButton->size().boundedTo(m_downButton->size());
    m_upButton->setArrowRoom(smaller);
    m_downButton->setArrowRoom(smaller);
}

// The text ends where the arrows begin, wherever a layout that scales the window puts them.
void SpinEdit::keepTextClearOfButtons() {
    const QMargins margins = textMargins();
    setTextMargins(margins.left(), margins.top(), clientRect().right() + 1 - m_upButton->x(),
                   margins.bottom());
}

bool SpinEdit::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_upButton || watched == m_downButton) {
        if (event->type() == QEvent::Resize) {
            matchArrows();
        }
        if (watched == m_upButton && event->type() == QEvent::Move) {
            keepTextClearOfButtons();
        }
    }
    return EditField::eventFilter(watched, event);
}
