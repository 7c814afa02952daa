#include "ui/platform/windowhold.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"
#include "ui/platform/windowmanager.h"

namespace {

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

WindowHold::WindowHold(ModalSession &session) : QObject(&session) {
    connect(&session, &ModalSession::opened, this,
            [this](MessageDialog *, QWidget *owner) { hold(owner); });
    connect(&session, &ModalSession::closed, this, &WindowHold::release);
}

void WindowHold::hold(QWidget *owner) {
    m_owner = owner;
    m_resizedMeanwhile = false;
    m_restores = 0;
    if (m_owner.isNull()) {
        return;
    }
    m_geometry = m_owner->geometry();
    m_state = heldStateOf(*m_owner);
    m_heldOnTheScreens = onTheScreens(m_geometry);
    m_placedByTheWindowManager = windowManagerRunning()
                                     ? Qt::WindowStates(Qt::WindowMaximized | Qt::WindowFullScreen)
                                     : Qt::WindowStates();
    m_refused.emplace(m_owner->windowHandle());
    m_owner->installEventFilter(this);
}

void WindowHold::release() {
    if (m_owner.isNull()) {
        m_refused.reset();
        return;
    }
    // However often the window system changed the owner meanwhile.
    restore();
    m_owner->removeEventFilter(this);
    m_refused.reset();
    if (m_resizedMeanwhile) {
        // The window's own layout catches up with the size it has now.
        QResizeEvent resized(m_owner->size(), m_owner->size());
        QCoreApplication::sendEvent(m_owner, &resized);
    }
    m_owner = nullptr;
}

bool WindowHold::asHeld() const {
    return heldStateOf(*m_owner) == m_state &&
           ((m_state & m_placedByTheWindowManager) || m_owner->geometry() == m_geometry);
}

void WindowHold::restore() {
    // Shown again, it is looked at again.
    if (m_owner.isNull() || m_owner->isMinimized()) {
        return;
    }
    if (m_heldOnTheScreens && !onTheScreens(m_geometry)) {
        // Its monitor has gone: held where the window manager puts it, once it has.
        if (onTheScreens(m_owner->geometry())) {
            m_geometry = m_owner->geometry();
            m_state = heldStateOf(*m_owner);
        }
        return;
    }
    if (heldStateOf(*m_owner) != m_state) {
        m_owner->setWindowState(m_state);
    }
    if (!(m_state & m_placedByTheWindowManager) && m_owner->geometry() != m_geometry) {
        m_owner->setGeometry(m_geometry);
    }
}

void WindowHold::scheduleRestore() {
    if (asHeld()) {
        // Back as it was: the player's next change is undone too.
        m_restores = 0;
    }
    if (m_restoreScheduled) {
        return;
    }
    m_restoreScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_restoreScheduled = false;
        if (m_owner.isNull() || m_owner->isMinimized()) {
            return;
        }
        if (!asHeld() && m_restores < maxRestoresWhileOpen) {
            ++m_restores;
            restore();
        }
    });
}

bool WindowHold::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_owner.data()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Resize:
            // Laid out again only once, as the box closes.
            m_resizedMeanwhile = true;
            scheduleRestore();
            return true;
        case QEvent::Move:
        case QEvent::WindowStateChange:
            scheduleRestore();
            return false;
        default:
            return false;
    }
}
