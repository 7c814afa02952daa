/*
 * Settles which platform Qt will start on, from environment variables and, for X11, one trial
 * connection. The answer leaves by two ways: a returned text means there is nothing to start on,
 * while nullopt means go on, with QT_QPA_PLATFORM possibly set to xcb. Qt reads that variable as
 * its application object is made, so the choice has to come first.
 */
#include "ui/platform/windowsystem.h"

#include <cstdlib>
#include <string_view>

#include "ui/platform/x11.h"

namespace {

// A variable that is unset and one set to nothing both come out empty.
std::string_view variable(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

bool isSet(const char *name) {
    return !variable(name).empty();
}

const std::string NoDisplay =
    "calcolampo: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    "start the game from a desktop session.\n";

#if CALCOLAMPO_WITH_X11

// Where Qt's own platform would name its X server: the plugin's name before any options.
bool chosenX11(std::string_view platform) {
    // Without a colon, find() gives npos and the whole name is compared: "xcb" and "xcb:option"
    // match, "wayland;xcb" does not.
    return platform.substr(0, platform.find(':')) == "xcb";
}

std::string cannotOpen(std::string_view display) {
    // Reached only with xcb named in QT_QPA_PLATFORM; with neither variable set,
    // chooseWindowSystem() has already returned another message.
    if (display.empty()) {
        return "calcolampo: QT_QPA_PLATFORM asks for X11, but DISPLAY is not set; set it to a "
               "display that runs.\n";
    }
    return "calcolampo: the X11 display \"" + std::string(display) +
           "\" (DISPLAY) cannot be opened: no X server answers there, or it turns the game "
           "away.\nStart the game from a desktop session, or set DISPLAY to a display that "
           "runs.\n";
}

const std::string WaylandWithoutDisplay =
    "calcolampo: this Wayland session gives the game no X11 display (DISPLAY is not set), and "
    "the game runs on X11 (XWayland) so that it can place its windows.\n"
    "If the desktop runs XWayland, set DISPLAY to its display (for instance DISPLAY=:0) and "
    "start the game again; or start it with QT_QPA_PLATFORM=wayland (Debian package "
    "qt6-wayland), where the desktop places the message boxes itself.\n";

#endif

}  // namespace

std::optional<std::string> chooseWindowSystem() {
    const std::string_view platform = variable("QT_QPA_PLATFORM");
#if CALCOLAMPO_WITH_X11
    if (platform.empty() || chosenX11(platform)) {
        if (!isSet("DISPLAY") && platform.empty()) {
            return isSet("WAYLAND_DISPLAY") ? WaylandWithoutDisplay : NoDisplay;
        }
        // Qt would abort where the display does not answer.
        if (!x11::displayOpens()) {
            return cannotOpen(variable("DISPLAY"));
        }
        if (platform.empty()) {
            // Overwriting matters: the variable may exist with an empty value, which would
            // otherwise stay.
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
    }
    return std::nullopt;
#else
    if (!platform.empty() || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    return NoDisplay;
#endif
}
