#include "ui/platform/windowmanager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

// At a window's first exposure, asks for the maximized state once more where the window is not
// maximized then; and goes.
class MaximizedAtFirstExposure : public QObject {
public:
    explicit MaximizedAtFirstExposure(QWidget &window)
        : QObject(window.windowHandle()), m_window(&window) {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow *>(watched)->isExposed()) {
            return false;
        }
        watched->removeEventFilter(this);
        deleteLater();
        if (!m_window.isNull() && !(m_window->windowState() & Qt::WindowMaximized)) {
            m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

// Qt's platforms without any screen, for tests and tools: nobody activates a window there.
bool noWindowManagerAtAll() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

void showFirstMaximized(QWidget &window) {
    // Watched from before the showing, whose exposure may come at once.
    window.winId();
    new MaximizedAtFirstExposure(window);
    window.showMaximized();
}

#if CALCOLAMPO_WITH_X11 && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The X connection, where the program runs on X11.
xcb_connection_t *x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name, bool onlyIfExists) {
    const ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, onlyIfExists ? 1 : 0,
                                              static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The Motif window manager hints: flags, functions, decorations, input mode, status.
constexpr std::size_t motifHintsLength = 5;
constexpr std::uint32_t motifHintsFunctions = 1u << 0;
constexpr std::uint32_t motifFunctionMinimize = 1u << 3;
constexpr std::uint32_t motifFunctionClose = 1u << 5;

}  // namespace

bool windowManagerRunning() {
    if (noWindowManagerAtAll()) {
        return false;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return true;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return true;
    }
    // An EWMH window manager announces itself on the root window.
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK", true);
    if (check == XCB_ATOM_NONE) {
        return false;
    }
    const ReplyPtr<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    return property && xcb_get_property_value_length(property.get()) >= 4;
}

std::optional<bool> hasKeyboardFocus(QWindow *window) {
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr || window == nullptr) {
        return std::nullopt;
    }
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!focus) {
        return std::nullopt;
    }
    return focus->focus == static_cast<xcb_window_t>(window->winId());
}

bool giveFocusTo(QWindow *window) {
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr || window == nullptr || !window->isVisible()) {
        return false;
    }
    // A program whose window has the focus may move it to another of its windows itself.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(window->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

void drawnOnceShown(QWindow *window) {
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr || window == nullptr) {
        return;
    }
    const xcb_atom_t protocols = internAtom(connection, "WM_PROTOCOLS", false);
    const xcb_atom_t syncRequest = internAtom(connection, "_NET_WM_SYNC_REQUEST", false);
    const auto id = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, protocols, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return;
    }
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> kept(atoms, atoms + reply->value_len);
    std::erase(kept, syncRequest);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(kept.size()), kept.data());
    // Some window managers go by the counter alone.
    xcb_delete_property(connection, id,
                        internAtom(connection, "_NET_WM_SYNC_REQUEST_COUNTER", false));
    xcb_flush(connection);
}

WindowActionsHold::WindowActionsHold(QWindow *window) : m_window(window) {
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr || window == nullptr ||
        (window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS", false);
    if (hints == XCB_ATOM_NONE) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, hints, hints, 0, motifHintsLength),
            nullptr),
        &std::free);
    std::vector<std::uint32_t> held(motifHintsLength, 0);
    if (reply && reply->format == 32 && reply->value_len > 0) {
        const auto *values =
            static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
        m_saved.assign(values, values + reply->value_len);
        std::copy_n(m_saved.begin(), std::min(m_saved.size(), motifHintsLength), held.begin());
    }
    held[0] |= motifHintsFunctions;
    held[1] = motifFunctionMinimize | motifFunctionClose;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32,
                        static_cast<uint32_t>(held.size()), held.data());
    xcb_flush(connection);
    m_held = true;
}

WindowActionsHold::~WindowActionsHold() {
    xcb_connection_t *connection = x11Connection();
    if (!m_held || connection == nullptr || m_window.isNull()) {
        return;
    }
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS", false);
    const auto id = static_cast<xcb_window_t>(m_window->winId());
    if (m_saved.empty()) {
        xcb_delete_property(connection, id, hints);
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32,
                            static_cast<uint32_t>(m_saved.size()), m_saved.data());
    }
    xcb_flush(connection);
}

#else

// Built without X11: the platforms left place and activate their windows themselves.
bool windowManagerRunning() {
    return !noWindowManagerAtAll();
}

std::optional<bool> hasKeyboardFocus(QWindow *) {
    return std::nullopt;
}

bool giveFocusTo(QWindow *) {
    return false;
}

void drawnOnceShown(QWindow *) {}

WindowActionsHold::WindowActionsHold(QWindow *window) : m_window(window) {}

WindowActionsHold::~WindowActionsHold() = default;

#endif
