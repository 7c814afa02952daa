#include "ui/platform/windowsystem.h"

#include <cstdlib>

namespace {

bool isSet(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> chooseWindowSystem() {
    if (isSet("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
#if CALCOLAMPO_WITH_X11
    if (isSet("DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return std::nullopt;
    }
    if (isSet("WAYLAND_DISPLAY")) {
        return "calcolampo: this Wayland desktop offers no X11 display (XWayland), and the game "
               "runs on X11 so that it can place its windows.\n"
               "Turn XWayland on in the desktop's settings (Debian package xwayland), then start "
               "the game again.\n";
    }
#else
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
#endif
    return "calcolampo: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
           "set); start the game from a desktop session.\n";
}
