#include "ui/platform/x11.h"

#if CALCOLAMPO_WITH_X11
#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>
#endif

namespace x11 {

#if CALCOLAMPO_WITH_X11

namespace {

// xcb hands over replies allocated with malloc, so they are released with free; a null reply,
// meaning the request failed, is simply not freed.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's X connection, where the program runs on X11.
xcb_connection_t *connection() {
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    // The connection stays Qt's own: callers borrow it and must not disconnect it.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

// Costs a round trip to the server. With onlyIfExists a name nobody has registered yields
// XCB_ATOM_NONE; without it the server creates the atom. A failed request yields XCB_ATOM_NONE
// too.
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
// Set in the flags field, this bit makes the functions field count; the two function bits below go
// into that second field.
constexpr std::uint32_t motifHintsFunctions = 1u << 0;
constexpr std::uint32_t motifFunctionMinimize = 1u << 3;
constexpr std::uint32_t motifFunctionClose = 1u << 5;

}  // namespace

bool displayOpens() {
    // xcb_connect() returns an object even when it fails, so the error has to be asked for, and
    // the object is disconnected either way to free it.
    xcb_connection_t *const probe = xcb_connect(nullptr, nullptr);
    const bool opens = xcb_connection_has_error(probe) == 0;
    xcb_disconnect(probe);
    return opens;
}

std::optional<bool> windowManagerAnnounced() {
    xcb_connection_t *const x = connection();
    if (x == nullptr) {
        return std::nullopt;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    // An EWMH window manager names its check window on the root window.
    const xcb_atom_t check = internAtom(x, "_NET_SUPPORTING_WM_CHECK", true);
    // No client of this server has ever registered the name, so no window manager can have set the
    // property.
    if (check == XCB_ATOM_NONE) {
        return false;
    }
    const ReplyPtr<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    // The length is in bytes: one window id takes 4, and a property that is not there gives 0.
    return property && xcb_get_property_value_length(property.get()) >= 4;
}

std::optional<bool> hasKeyboardFocus(QWindow *window) {
    xcb_connection_t *const x = connection();
    if (x == nullptr || window == nullptr) {
        return std::nullopt;
    }
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    if (!focus) {
        return std::nullopt;
    }
    return focus->focus == static_cast<xcb_window_t>(window->winId());
}

bool giveKeyboardFocus(QWindow *window) {
    xcb_connection_t *const x = connection();
    // The X server answers with an error when asked to focus a window that is not viewable, so a
    // hidden one is turned down here.
    if (x == nullptr || window == nullptr || !window->isVisible()) {
        return false;
    }
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window->winId()),
                        XCB_CURRENT_TIME);
    // xcb buffers requests; unflushed, this one could wait until something else is sent. True
    // therefore means that the request was sent, not that the focus has moved.
    xcb_flush(x);
    return true;
}

// ModalSession::runBox() calls this after the box's window is made and before show(), so the
// properties are already changed when the window manager first sees the window.
void leaveOutSyncRequest(QWindow *window) {
    xcb_connection_t *const x = connection();
    if (x == nullptr || window == nullptr) {
        return;
    }
    const xcb_atom_t protocols = internAtom(x, "WM_PROTOCOLS", false);
    const xcb_atom_t syncRequest = internAtom(x, "_NET_WM_SYNC_REQUEST", false);
    const auto id = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, id, protocols, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    // A missing property comes back with format 0, so the list is read only when it really holds
    // 32-bit atoms.
    if (!reply || reply->format != 32) {
        return;
    }
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> kept(atoms, atoms + reply->value_len);
    // The other protocols keep their order: {delete, sync, focus} is written back as {delete,
    // focus}.
    std::erase(kept, syncRequest);
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(kept.size()), kept.data());
    // Some window managers go by the counter alone.
    xcb_delete_property(x, id, internAtom(x, "_NET_WM_SYNC_REQUEST_COUNTER", false));
    xcb_flush(x);
}

// Every early return leaves m_asked false, and the destructor then leaves the window's hints
// alone.
MoveAndResizeRefused::MoveAndResizeRefused(QWindow *window) : m_window(window) {
    xcb_connection_t *const x = connection();
    if (x == nullptr || window == nullptr ||
        (window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    const xcb_atom_t hints = internAtom(x, "_MOTIF_WM_HINTS", false);
    if (hints == XCB_ATOM_NONE) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, id, hints, hints, 0, motifHintsLength),
                               nullptr),
        &std::free);
    // Fields the window has not set stay 0, also where its own property is shorter than five
    // values.
    std::vector<std::uint32_t> asked(motifHintsLength, 0);
    if (reply && reply->format == 32 && reply->value_len > 0) {
        const auto *values =
            static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
        m_saved.assign(values, values + reply->value_len);
        std::copy_n(m_saved.begin(), std::min(m_saved.size(), motifHintsLength), asked.begin());
    }
    // Only the first two fields change. Without earlier hints the result is {1, 40, 0, 0, 0}, 40
    // being 8 for minimize plus 32 for close; from {2, 0, 1, 0, 0} it is {3, 40, 1, 0, 0}, so the
    // decorations survive.
    asked[0] |= motifHintsFunctions;
    asked[1] = motifFunctionMinimize | motifFunctionClose;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, hints, hints, 32,
                        static_cast<uint32_t>(asked.size()), asked.data());
    xcb_flush(x);
    m_asked = true;
}

MoveAndResizeRefused::~MoveAndResizeRefused() {
    xcb_connection_t *const x = connection();
    // A window destroyed in the meantime has taken its properties with it.
    if (!m_asked || x == nullptr || m_window.isNull()) {
        return;
    }
    const xcb_atom_t hints = internAtom(x, "_MOTIF_WM_HINTS", false);
    const auto id = static_cast<xcb_window_t>(m_window->winId());
    // Nothing saved means the window had no hints, so the property is removed rather than left
    // behind with zeros.
    if (m_saved.empty()) {
        xcb_delete_property(x, id, hints);
    } else {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, hints, hints, 32,
                            static_cast<uint32_t>(m_saved.size()), m_saved.data());
    }
    xcb_flush(x);
}

#else

bool displayOpens() {
    return false;
}

std::optional<bool> windowManagerAnnounced() {
    // windowManagerRunning() turns this "unknown" into true, except on the offscreen and minimal
    // platforms, which it rules out beforehand.
    return std::nullopt;
}

std::optional<bool> hasKeyboardFocus(QWindow *) {
    return std::nullopt;
}

bool giveKeyboardFocus(QWindow *) {
    return false;
}

void leaveOutSyncRequest(QWindow *) {}

// Sends nothing, so there is nothing for the destructor to put back.
MoveAndResizeRefused::MoveAndResizeRefused(QWindow *window) : m_window(window) {}

MoveAndResizeRefused::~MoveAndResizeRefused() = default;

#endif

}  // namespace x11
