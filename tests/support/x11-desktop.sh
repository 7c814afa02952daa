#!/usr/bin/env bash
# Runs a command on a private X server of 3840 x 2160 pixels with a window manager, as on a desktop
# that sets the font resolution Xft.dpi to DPI. Usage: x11-desktop.sh DPI COMMAND [ARG...]
set -euo pipefail

dpi=$1
shift
workdir=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

# Waits up to 30 s for a condition: a loaded machine may be slow to start a window manager.
wait_for() {
    for _ in $(seq 300); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    echo "x11-desktop: timed out waiting for: $*" >&2
    return 1
}

# The server picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
pids+=($!)
wait_for test -s "$workdir/display"
export DISPLAY=":$(head -n1 "$workdir/display")"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
# Loaded once the window manager holds the connection, so that the server keeps it.
echo "Xft.dpi: $dpi" | xrdb -merge

QT_QPA_PLATFORM=xcb "$@"
