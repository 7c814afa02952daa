#include "ui/platform/modalsession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "ui/platform/messagedialog.h"
#include "ui/platform/windowmanager.h"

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

// What a box holds of its owner, and what it lets stand. The player's own changes through the
// window manager (a move, a resize, maximizing or un-maximizing) are undone, however many there
// are. What the desktop does stands:
// - minimizing and showing again belong to the whole program: the box never minimizes its owner,
//   nor shows it again;
// - a maximized or full-screen window is placed by the window manager on its monitor's work area,
//   which follows the monitors, the screen's size and the panels: the box never asks it for a
//   place or a size (where no window manager runs, the window's place is held as any other);
// - a place that was on the screens when the box opened and is no longer (a monitor removed, the
//   screen made smaller) gives way to the one the window manager then gives the window, which is
//   held from then on.
Qt::WindowStates heldStateOf(const QWidget &window) {
    return window.windowState() & ~Qt::WindowMinimized;
}

bool onTheScreens(const QRect &place) {
    QRegion screens;
    for (const QScreen *screen : QGuiApplication::screens()) {
        screens += screen->geometry();
    }
    return QRegion(place).subtracted(screens).isEmpty();
}

// While a box is open the owner is put back at once this often at most without coming back as it
// was, so that the program never wrestles with a window manager that insists; the box's closing
// puts it back in any case.
constexpr int maxRestoresWhileOpen = 3;

}  // namespace

ModalSession *ModalSession::s_session = nullptr;

ModalSession::ModalSession(QObject *parent) : QObject(parent) {
    Q_ASSERT_X(s_session == nullptr, "ModalSession", "one session per program");
    s_session = this;
    qApp->installEventFilter(this);
}

ModalSession::~ModalSession() {
    if (s_session == this) {
        s_session = nullptr;
    }
}

bool ModalSession::run(MessageDialog &box) {
    if (s_session == nullptr) {
        qFatal("a message box needs the program's modal session");
    }
    return s_session->runBox(box);
}

QWidget *ModalSession::openBox() {
    return s_session != nullptr ? s_session->m_box.data() : nullptr;
}

bool ModalSession::blocks(const QObject *target) {
    const QWidget *const box = openBox();
    return box != nullptr && target != nullptr && windowOf(target) != box;
}

int ModalSession::boxesOpened() {
    return s_session != nullptr ? s_session->m_boxesOpened : 0;
}

bool ModalSession::runBox(MessageDialog &box) {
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
            connect(&box, &MessageDialog::closing, this, &ModalSession::boxClosing);
        connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        // Its window is made where it is to be shown.
        box.placeOnHostScreen();
        drawnOnceShown(box.windowHandle());
        box.show();
        box.activateWindow();
        loop.exec(QEventLoop::DialogExec);
        disconnect(closing);
    }
    // However often the window system changed the owner meanwhile.
    restoreOwner();
    m_box = nullptr;
    releaseOwner();
    m_owner = nullptr;
    return true;
}

// A press under way gets the release it would get outside its control, which ends it without a
// click (buttons forget that they were pressed, texts that they were clicked); a button held down
// by a key is raised. The buttons held now stay ended until they are released.
void ModalSession::endPresses() {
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

void ModalSession::holdOwner() {
    m_ownerResizedMeanwhile = false;
    m_ownerRestores = 0;
    if (m_owner.isNull()) {
        return;
    }
    m_ownerGeometry = m_owner->geometry();
    m_ownerState = heldStateOf(*m_owner);
    m_heldOnTheScreens = onTheScreens(m_ownerGeometry);
    m_placedByTheWindowManager = windowManagerRunning()
                                     ? Qt::WindowStates(Qt::WindowMaximized | Qt::WindowFullScreen)
                                     : Qt::WindowStates();
    m_heldActions = std::make_unique<WindowActionsHold>(m_owner->windowHandle());
}

void ModalSession::releaseOwner() {
    m_heldActions.reset();
    if (m_owner.isNull() || !m_ownerResizedMeanwhile) {
        return;
    }
    // The window's own layout catches up with the size it has now.
    QResizeEvent resized(m_owner->size(), m_owner->size());
    QCoreApplication::sendEvent(m_owner, &resized);
}

bool ModalSession::ownerAsHeld() const {
    return heldStateOf(*m_owner) == m_ownerState &&
           ((m_ownerState & m_placedByTheWindowManager) || m_owner->geometry() == m_ownerGeometry);
}

void ModalSession::restoreOwner() {
    // Shown again, it is looked at again.
    if (m_owner.isNull() || m_owner->isMinimized()) {
        return;
    }
    if (m_heldOnTheScreens && !onTheScreens(m_ownerGeometry)) {
        // Its monitor has gone: held where the window manager puts it, once it has.
        if (onTheScreens(m_owner->geometry())) {
            m_ownerGeometry = m_owner->geometry();
            m_ownerState = heldStateOf(*m_owner);
        }
        return;
    }
    if (heldStateOf(*m_owner) != m_ownerState) {
        m_owner->setWindowState(m_ownerState);
    }
    if (!(m_ownerState & m_placedByTheWindowManager) && m_owner->geometry() != m_ownerGeometry) {
        m_owner->setGeometry(m_ownerGeometry);
    }
}

// Once the window system has finished the change under way.
void ModalSession::scheduleOwnerRestore() {
    if (m_box.isNull() || m_owner.isNull()) {
        return;
    }
    if (ownerAsHeld()) {
        // Back as it was: the player's next change is undone too.
        m_ownerRestores = 0;
    }
    if (m_restoreScheduled) {
        return;
    }
    m_restoreScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_restoreScheduled = false;
        if (m_box.isNull() || m_owner.isNull() || m_owner->isMinimized()) {
            return;
        }
        if (!ownerAsHeld() && m_ownerRestores < maxRestoresWhileOpen) {
            ++m_ownerRestores;
            restoreOwner();
        }
    });
}

void ModalSession::boxClosing() {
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

bool ModalSession::eventFilter(QObject *watched, QEvent *event) {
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
    return !m_box.isNull() && filterWhileOpen(watched, event);
}

void ModalSession::trackMouse(QObject *watched, const QMouseEvent &event) {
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
bool ModalSession::swallowsEndedPress(const QMouseEvent &event) {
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

bool ModalSession::filterWhileOpen(QObject *watched, QEvent *event) {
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
                scheduleOwnerRestore();
                return true;
            case QEvent::Move:
            case QEvent::WindowStateChange:
                scheduleOwnerRestore();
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
