#include "ui/platform/inputgate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "ui/controls/inputrequest.h"
#include "ui/controls/programtext.h"
#include "ui/controls/typedcharacter.h"
#include "ui/platform/messagedialog.h"
#include "ui/platform/windowmanager.h"

namespace {

bool isMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Everything by which the player or a screen reader acts on a window.
bool isInput(QEvent::Type type) {
    if (isMouse(type) || type == InputRequest::eventType()) {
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

// The top-level widget a widget or a window belongs to.
const QWidget *windowOf(const QObject *object) {
    if (object->isWidgetType()) {
        return static_cast<const QWidget *>(object)->window();
    }
    if (object->isWindowType()) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == object) {
                return widget;
            }
        }
    }
    return nullptr;
}

// The owner's geometry and state can change only this often during one box, so that the program
// never wrestles with a window manager that insists.
constexpr int maxOwnerRestores = 3;

}  // namespace

InputGate::InputGate(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

InputGate &InputGate::instance() {
    static QPointer<InputGate> gate;
    if (gate.isNull()) {
        // Owned by the application object, so that a new one gets a new gate.
        gate = new InputGate(qApp);
    }
    return *gate;
}

void InputGate::setRouter(QWidget *window, Router *router) {
    m_routedWindow = router != nullptr ? window : nullptr;
    m_router = router;
}

QWidget *InputGate::openBox() const {
    return m_box.data();
}

bool InputGate::blocks(const QObject *target) const {
    if (m_box.isNull() || target == nullptr) {
        return false;
    }
    return windowOf(target) != m_box.data();
}

bool InputGate::request(QWidget *target, InputRequest *request) {
    std::unique_ptr<InputRequest> owned(request);
    if (target == nullptr || blocks(target)) {
        return false;
    }
    QCoreApplication::postEvent(target, owned.release());
    return true;
}

bool InputGate::runModal(MessageDialog &box) {
    if (!m_box.isNull()) {
        return false;
    }
    m_box = &box;
    m_owner = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    ++m_boxesOpened;
    endPresses();
    holdOwner();
    {
        QEventLoop loop;
        const QMetaObject::Connection closing =
            connect(&box, &MessageDialog::closing, this, &InputGate::boxClosing);
        connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        box.show();
        box.activateWindow();
        loop.exec(QEventLoop::DialogExec);
        disconnect(closing);
    }
    m_box = nullptr;
    releaseOwner();
    m_owner = nullptr;
    return true;
}

// A press under way gets the release it would get outside its control, which ends it without a
// click (buttons forget that they were pressed, texts that they were clicked); a button held down
// by a key is raised. The buttons held now stay ended until they are released.
void InputGate::endPresses() {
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

void InputGate::holdOwner() {
    m_ownerResizedMeanwhile = false;
    m_ownerRestores = 0;
    if (m_owner.isNull()) {
        return;
    }
    m_ownerGeometry = m_owner->geometry();
    m_ownerState = m_owner->windowState();
    m_heldActions = std::make_unique<WindowActionsHold>(m_owner->windowHandle());
}

void InputGate::releaseOwner() {
    m_heldActions.reset();
    if (m_owner.isNull() || !m_ownerResizedMeanwhile) {
        return;
    }
    // The window's own layout catches up with the size it has now.
    QResizeEvent resized(m_owner->size(), m_owner->size());
    QCoreApplication::sendEvent(m_owner, &resized);
}

// Puts the owner back as it was when the box opened, once the window system has finished
// changing it.
void InputGate::restoreOwner() {
    if (m_box.isNull() || m_owner.isNull() || m_ownerRestores >= maxOwnerRestores ||
        m_restoreScheduled) {
        return;
    }
    m_restoreScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_restoreScheduled = false;
        if (m_box.isNull() || m_owner.isNull()) {
            return;
        }
        if (m_owner->windowState() == m_ownerState && m_owner->geometry() == m_ownerGeometry) {
            return;
        }
        ++m_ownerRestores;
        // The state first: a window manager places a window it maximizes again itself.
        if (m_owner->windowState() != m_ownerState) {
            m_owner->setWindowState(m_ownerState);
        } else {
            m_owner->setGeometry(m_ownerGeometry);
        }
    });
}

void InputGate::boxClosing() {
    if (m_box.isNull() || m_owner.isNull() || !m_owner->isVisible()) {
        return;
    }
    const bool boxHasFocus = hasKeyboardFocus(m_box->windowHandle())
                                 .value_or(QApplication::activeWindow() == m_box.data());
    if (!boxHasFocus) {
        return;
    }
    // The box had the focus, so the owner takes nothing from another program. Handed over before
    // the box disappears, so that no key typed after it can go astray while the window manager
    // catches up. Asking the window manager as well would only slow some of them down: weston
    // lost most keys typed soon after a box when asked, few when not.
    if (!giveFocusTo(m_owner->windowHandle())) {
        m_owner->activateWindow();
    }
}

bool InputGate::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (m_endingPress) {
        return false;
    }
    if (isMouse(type)) {
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        if (swallowsEndedPress(mouse)) {
            return true;
        }
        trackMouse(watched, mouse);
    }
    if (!m_box.isNull() && filterWhileOpen(watched, event)) {
        return true;
    }
    if (m_box.isNull() && m_router != nullptr && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == m_routedWindow.data()) {
            return route(widget, event);
        }
    }
    return false;
}

void InputGate::trackMouse(QObject *watched, const QMouseEvent &event) {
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
bool InputGate::swallowsEndedPress(const QMouseEvent &event) {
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

bool InputGate::filterWhileOpen(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    // Input from the window system reaches a window before its widgets; stopped there, a click
    // cannot move the focus either, which Qt gives a clicked widget before any filter runs.
    if (watched->isWindowType()) {
        return isInput(type) && watched != m_box->windowHandle();
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() == m_box.data()) {
        return false;
    }
    if (widget == m_owner.data()) {
        switch (type) {
            case QEvent::Resize:
                m_ownerResizedMeanwhile = true;
                restoreOwner();
                return true;
            case QEvent::Move:
            case QEvent::WindowStateChange:
                restoreOwner();
                return false;
            default:
                break;
        }
    }
    if (type == QEvent::WindowActivate && widget->isWindow()) {
        // After the activation has settled, or the two windows take turns.
        QMetaObject::invokeMethod(
            m_box,
            [box = m_box] {
                if (box && box->isVisible()) {
                    box->raise();
                    box->activateWindow();
                }
            },
            Qt::QueuedConnection);
        return false;
    }
    return isInput(type);
}

bool InputGate::route(QWidget *target, QEvent *event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // A key event that no one takes travels up to the parents; route it once, where it
            // first arrives: the window's focus widget (also while the window is not active yet),
            // the window itself when nothing has the focus, or a box that takes text.
            QWidget *const focus = target->window()->focusWidget();
            const bool first = target == focus || (focus == nullptr && target->isWindow()) ||
                               target->testAttribute(Qt::WA_InputMethodEnabled);
            return first && routeKey(target, static_cast<const QKeyEvent &>(*event));
        }
        case QEvent::InputMethod:
            // Only the committed text types anything; the pre-edit text is never shown.
            routeText(target,
                      toProgramText(static_cast<QInputMethodEvent *>(event)->commitString()));
            return true;
        default:
            return event->type() == InputRequest::eventType() &&
                   routeRequest(target, static_cast<const InputRequest &>(*event));
    }
}

bool InputGate::routeKey(QWidget *target, const QKeyEvent &event) {
    const auto typed = typedCharacter(event);
    if (!typed) {
        return false;
    }
    unsigned char key = *typed;
    m_router->windowCharacter(target, key);
    return key == 0;
}

// Typed text, character by character as keys would type it: each goes to whatever has the focus
// by then (a V moves it to the answer box), and a message box ends the text, as keys typed while
// it is open go to the box.
void InputGate::routeText(QWidget *target, const std::string &characters) {
    const int boxesBefore = m_boxesOpened;
    const QPointer<QWidget> window = target->window();
    for (const char character : characters) {
        if (m_boxesOpened != boxesBefore || window.isNull()) {
            return;
        }
        QWidget *focus = window->focusWidget();
        if (focus == nullptr) {
            focus = window;
        }
        unsigned char key = static_cast<unsigned char>(character);
        m_router->windowCharacter(focus, key);
        if (key != 0 && m_boxesOpened == boxesBefore) {
            m_router->controlCharacter(focus, key);
        }
    }
}

bool InputGate::routeRequest(QWidget *target, const InputRequest &request) {
    switch (request.action()) {
        case InputRequest::Action::Press:
            // On to the control, which does what a click does.
            return false;
        case InputRequest::Action::Focus:
            m_router->moveFocus(target);
            return true;
        case InputRequest::Action::TypeText:
            // Typed where the player would type it: into the box, once it has the focus.
            m_router->moveFocus(target);
            m_router->selectForTyping(target, request.start(), request.end());
            routeText(target, request.typedCharacters());
            return true;
    }
    return false;
}
