# Shared by the scripts: install missing Debian packages, then configure and build.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages that building and testing the game needs.
build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    libcanberra-dev sound-theme-freedesktop
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core fonts-dejavu-extra fontconfig
    desktop-file-utils appstream
    dpkg-dev file
)

# What the tests on a real X server need: the server, a window manager and the X utilities.
# tests/support/privatedesktop.py starts them.
test_packages=(python3 xvfb openbox x11-xserver-utils x11-utils)
# The desktop tests also drive and read windows as a desktop does (keys from an Italian keyboard
# among them), and run in the Wayland compositors weston, GNOME's mutter and KDE Plasma's KWin
# (with its Breeze frames) with XWayland, and on Qt's Wayland platform (which the game must not
# pick while XWayland is there). Another program's text dragged onto the game, and the screen as
# a compositor shows it, come through GTK.
test_packages+=(xdotool wmctrl x11-xkb-utils weston mutter kwin-wayland kwin-style-breeze xwayland
                qt6-wayland python3-gi gir1.2-gtk-3.0)
# Keys reach the game past the input methods desktops run: IBus (GNOME's) and Fcitx 5 (with its
# module for Qt 6 programs).
test_packages+=(ibus fcitx5 fcitx5-frontend-qt6)
# The screen-reader tests: in process they record what Qt hands the accessibility bridges it loads;
# end to end they read the accessibility bus, as Orca does, and hear Orca itself.
test_packages+=(dbus libglib2.0-bin util-linux at-spi2-core python3-pyatspi orca)
# The packaging tests check the Debian package with Debian's own checker.
test_packages+=(lintian)
# The fuzz targets are built with clang and its libFuzzer.
fuzz_packages=(cmake ninja-build clang libclang-rt-dev)

# The packages that install_missing installed, one a line, on this machine.
installed_list=/var/cache/calcolampo/installed-packages

install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing packages; run as root or install them: ${missing[*]}" >&2
            exit 1
        fi
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
        # Kept for scripts/remove-packages.sh, which removes them again.
        mkdir -p "$(dirname "$installed_list")"
        printf '%s\n' "${missing[@]}" >>"$installed_list"
    fi
}

# Configures the build folder $2 with the configuration $1 of CMakePresets.json, then builds it:
# everything, or the targets named after them.
configure_and_build() {
    local preset=$1
    local build_dir=$2
    shift 2
    # A folder that another generator configured (older checkouts used make) is configured anew.
    if [ -f "$build_dir/CMakeCache.txt" ] &&
        ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build_dir/CMakeCache.txt"; then
        rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
    fi
    cmake -S "$repo_root" --preset "$preset" -B "$build_dir"
    if [ "$#" -gt 0 ]; then
        set -- --target "$@"
    fi
    cmake --build "$build_dir" --parallel "$(nproc)" "$@"
}

# Sanitized programs stop at their first report; leaks that a system library makes are suppressed
# in one file, each with the reason.
export_sanitizer_options() {
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # Quoted, the path may hold blanks, which would otherwise end the option.
    export LSAN_OPTIONS="suppressions='$repo_root/scripts/sanitizer-suppressions.txt':print_suppressions=0"
}
