#include "ui/platform/inputhold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"

namespace {

bool isMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Everything by which the player acts on a window.
bool isInput(QEvent::Type type) {
    if (isMouse(type)) {
        return true;
    }
    switch (type) {
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputHold::InputHold(ModalSession &session) : QObject(&session) {
    connect(&session, &ModalSession::opened, this, &InputHold::boxOpened);
    connect(&session, &ModalSession::closed, this, [this] { m_box = nullptr; });
    qApp->installEventFilter(this);
}

void InputHold::boxOpened(MessageDialog *box) {
    m_box = box;
    endPresses();
}

// A press under way gets the release it would get outside its control, which ends it without a
// click (buttons forget that they were pressed, texts that they were clicked); a button held down
// by a key is raised. The buttons held now stay ended until they are released.
void InputHold::endPresses() {
    m_endedButtons = m_heldButtons;
    if ((m_heldButtons & Qt::LeftButton) && !m_pressHolder.isNull() &&
        m_pressHolder->window() != m_box.data()) {
        QWidget *holder = m_pressHolder;
        const QPointF outside(-1, -1);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, holder->mapToGlobal(outside),
                            Qt::LeftButton, m_heldButtons & ~Qt::LeftButton, Qt::NoModifier);
        m_endingPress = true;
        QCoreApplication::sendEvent(holder, &release);
        m_endingPress = false;
    }
    m_pressHolder = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == m_box.data()) {
            continue;
        }
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            button->setDown(false);
        }
    }
}

bool InputHold::eventFilter(QObject *watched, QEvent *event) {
    if (m_endingPress) {
        return false;
    }
    if (isMouse(event->type())) {
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        if (swallowsEndedPress(mouse)) {
            return true;
        }
        trackMouse(watched, mouse);
    }
    return !m_box.isNull() && stops(watched, *event);
}

void InputHold::trackMouse(QObject *watched, const QMouseEvent &event) {
    m_heldButtons = event.buttons();
    // The first widget that sees a first press is the one Qt sends the rest of it to.
    if (event.type() == QEvent::MouseButtonPress && event.buttons() == event.button() &&
        watched->isWidgetType() && event.timestamp() != quint64(m_lastPressTimestamp)) {
        m_lastPressTimestamp = qint64(event.timestamp());
        m_pressHolder = static_cast<QWidget *>(watched);
    }
}

// A button that was held when a box opened: its release, and its drag, reach nothing. Pressed
// again, it is ordinary.
bool InputHold::swallowsEndedPress(const QMouseEvent &event) {
    if (m_endedButtons == Qt::NoButton) {
        return false;
    }
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_endedButtons &= ~event.button();
            return false;
        case QEvent::MouseButtonRelease:
            if (m_endedButtons & event.button()) {
                m_endedButtons &= ~event.button();
                m_heldButtons = event.buttons();
                return true;
            }
            return false;
        case QEvent::MouseMove:
            m_endedButtons &= event.buttons();
            return (event.buttons() & m_endedButtons) != Qt::NoButton;
        default:
            return false;
    }
}

bool InputHold::stops(const QObject *watched, const QEvent &event) const {
    if (!isInput(event.type())) {
        return false;
    }
    // Input from the window system reaches a window before its widgets; stopped there, a click
    // cannot move the focus either, which Qt gives a clicked widget before any filter runs.
    if (watched->isWindowType()) {
        return watched != m_box->windowHandle();
    }
    return watched->isWidgetType() && static_cast<const QWidget *>(watched)->window() != m_box;
}
