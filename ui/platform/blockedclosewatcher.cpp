/*
 * Filters the application's native events and turns a close request for one window into a callback
 * while a modal window blocks it. An event passes through untouched at the first test it fails:
 * event type, target window, atoms, then modal state. The callback runs synchronously, inside
 * event dispatch.
 */
#include "ui/platform/blockedclosewatcher.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// Asks only for an atom that already exists, so an unknown name gives XCB_ATOM_NONE, as does a
// failed request. xcb allocates replies with malloc, hence std::free.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

BlockedCloseWatcher::BlockedCloseWatcher(QWidget *window, std::function<void()> onClose)
    : m_window(window), m_onClose(std::move(onClose)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseWatcher::BlockedCloseWatcher(QWidget *window, std::function<void()> onClose,
                                         Atoms atoms)
    : BlockedCloseWatcher(window, std::move(onClose)) {
    // With the atoms set here, atoms() never asks the X server.
    m_atoms = atoms;
}

bool BlockedCloseWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t" || !message || !m_window) {
        return false;
    }
    // The window manager sends the request, so the event carries the sent-event bit.
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // A sent client message arrives as 161 (33 + 128); the mask leaves 33.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    // internalWinId() does not create a native window, as winId() would.
    if (client->format != 32 || client->window != m_window->internalWinId()) {
        return false;
    }
    const Atoms &known = atoms();
    if (known.wmProtocols == XCB_ATOM_NONE || client->type != known.wmProtocols ||
        client->data.data32[0] != known.wmDeleteWindow || !blocked()) {
        return false;
    }
    m_onClose();
    return true;
}

bool BlockedCloseWatcher::blocked() const {
    const QWindow *window = m_window->windowHandle();
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!window || !modal || modal == window) {
        return false;
    }
    if (modal->modality() == Qt::ApplicationModal) {
        return true;
    }
    // A window-modal box blocks the windows up its chain of transient parents, not unrelated ones.
    for (const QWindow *parent = modal->transientParent(); parent;
         parent = parent->transientParent()) {
        if (parent == window) {
            return true;
        }
    }
    return false;
}

const BlockedCloseWatcher::Atoms &BlockedCloseWatcher::atoms() {
    if (!m_atoms) {
        // Filled before the lookup, so that a failed one is kept as zeros and not repeated for
        // each message.
        m_atoms.emplace();
        const auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
            m_atoms->wmProtocols = internAtom(connection, "WM_PROTOCOLS");
            m_atoms->wmDeleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
        }
    }
    return *m_atoms;
}
