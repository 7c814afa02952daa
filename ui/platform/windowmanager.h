#pragma once

#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

// Whether a window manager runs on the display. On a bare X server, and on Qt's offscreen and
// minimal platforms, nobody maximizes a window, draws its frame or hands the focus back after a
// box; the other platforms do.
bool windowManagerRunning();

// Shows `window` maximized for the first time. A window manager may map a window that asks to be
// maximized at its own place, not maximized, and still carry out the same request once the window
// is mapped (mutter 48 does): the window asks once more as it is first exposed, if it is not
// maximized then. By then the window manager has given the window the state it maps it with.
// Only that once, so that the window stays as the player leaves it later.
void showFirstMaximized(QWidget &window);

// Whether `window` has the keyboard focus, as the window system has it now (Qt learns of a focus
// lost only a moment later); nothing where the window system does not tell.
std::optional<bool> hasKeyboardFocus(QWindow *window);

// Gives `window` the keyboard focus at once, where the window system lets a program move the focus
// between its own windows (on X11, from a window of the program that has it; the window manager
// sees the focus move). False where it cannot: then only the usual activation is left.
bool giveFocusTo(QWindow *window);

// Has the window manager draw `window`, not yet shown, as soon as its first frame is there: the
// window leaves out the sync protocol, by which a window manager may wait for a new window to
// answer before drawing it (KWin waits a second where the answer does not come). For windows that
// the player does not resize, such as message boxes. Nothing where the window system has no such
// protocol.
void drawnOnceShown(QWindow *window);

// While it lives, the window manager is asked not to let the user move or resize `window` (nor,
// since it follows, maximize it). Not asked of a maximized or full-screen window: window managers
// restore a window that may no longer be moved before they obey. Where the window system has no
// such request, it does nothing.
class WindowActionsHold {
public:
    explicit WindowActionsHold(QWindow *window);
    ~WindowActionsHold();
    WindowActionsHold(const WindowActionsHold &) = delete;
    WindowActionsHold &operator=(const WindowActionsHold &) = delete;

private:
    QPointer<QWindow> m_window;
    // The window's own request as it was, to put back.
    std::vector<std::uint32_t> m_saved;
    bool m_held = false;
};
