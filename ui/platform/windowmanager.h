#pragma once

// Whether a window manager runs on the display. On a bare X server, and on Qt's offscreen and
// minimal platforms, nobody maximizes a window, draws its frame or hands the focus back after a
// box; the other platforms do.
bool windowManagerRunning();
