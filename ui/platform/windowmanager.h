#pragma once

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
