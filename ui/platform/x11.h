#pragma once

#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <vector>

// Everything the program asks of the X server and its window manager itself, beyond what Qt asks.
// Where the program does not run on X11, or is built without it, each says so (nullopt, false)
// or does nothing.
namespace x11 {

// Whether the X server of DISPLAY answers; asked before Qt starts.
bool displayOpens();

// Whether an EWMH window manager announces itself on the X display; nullopt off X11.
std::optional<bool> windowManagerAnnounced();

// Whether `window` has the keyboard focus, as the X server has it now (Qt learns of a focus lost
// only a moment later).
std::optional<bool> hasKeyboardFocus(QWindow *window);

// Gives `window` the keyboard focus at once: a program whose window has the focus may move it to
// another of its windows (the window manager sees the focus move). False off X11.
bool giveKeyboardFocus(QWindow *window);

// Leaves out the sync protocol of `window`, not yet shown, by which a window manager may wait for
// a new window to answer before drawing it (KWin waits a second where the answer does not come).
void leaveOutSyncRequest(QWindow *window);

// While it lives, the window manager is asked (by the Motif hints) to offer only minimizing and
// closing `window`: no move, no resize, and so no maximizing. Not asked of a maximized or
// full-screen window: window managers restore a window that may no longer be moved before they
// obey. The window's own hints come back as it goes.
class MoveAndResizeRefused {
public:
    explicit MoveAndResizeRefused(QWindow *window);
    ~MoveAndResizeRefused();
    MoveAndResizeRefused(const MoveAndResizeRefused &) = delete;
    MoveAndResizeRefused &operator=(const MoveAndResizeRefused &) = delete;

private:
    QPointer<QWindow> m_window;
    // The window's own hints as they were.
    std::vector<std::uint32_t> m_saved;
    bool m_asked = false;
};

}  // namespace x11
