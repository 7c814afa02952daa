#pragma once

// Whether a window manager runs on the display. On a bare X server nobody maximizes a window or
// draws its frame; other platforms place their windows themselves.
bool windowManagerRunning();
