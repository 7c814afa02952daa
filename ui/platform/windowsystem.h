#pragma once

#include <optional>
#include <string>

// Picks the window system the program shows its window on, before Qt starts, and returns nullopt;
// or returns what to tell the user when there is none to use.
//
// The game places its own windows: the restored window at its designed place and every message
// box centred on the screen. A Wayland compositor lets no program place a window, so on a Wayland
// desktop that also offers X11 (XWayland) the game runs on X11, even where Qt's Wayland platform
// is installed and would be picked first. A platform chosen in QT_QPA_PLATFORM is left as it is.
// Where Qt would abort, the user gets a message instead: a Wayland session that gives no X11
// display, or an X11 display that cannot be opened.
std::optional<std::string> chooseWindowSystem();
