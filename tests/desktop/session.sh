# Shared by the desktop tests: the private desktop (tests/support/desktop.sh), the program, and
# ways to read what the window system holds. Sourced; the caller sets `program` and calls finish
# at the end. CMake gives the program's identity: CALCOLAMPO_CAPTION, the main window's caption,
# and CALCOLAMPO_TITLE, the caption of every message box.
set -uo pipefail

caption=${CALCOLAMPO_CAPTION:?"the caption of the main window, set by CMake"}
title=${CALCOLAMPO_TITLE:?"the caption of the message boxes, set by CMake"}
work=$(mktemp -d)
# The program picks its window system itself; the test command sets offscreen for the others.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"
trap 'end_started; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

pass() {
    echo "ok: $*"
}

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures failed"
        exit 1
    fi
    echo "all passed"
}

# The id of the visible window named $1, if any.
window_named() {
    local pattern
    pattern=$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null | head -n 1
}

# Waits for such a window and prints its id.
wait_window() {
    local id=""
    local i
    for ((i = 0; i < 300; i++)); do
        id=$(window_named "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts the program and waits for its main window; sets program_pid and main.
start_program() {
    "$program" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    main=$(wait_window "$caption") || { echo "no main window"; cat "$work/program.log"; exit 1; }
    # The first activation sets up the game; give it a moment after the window shows.
    sleep 0.5
}

# A text property exactly as the window system holds it (UTF-8 for _NET_WM_NAME).
text_property() {
    xprop -id "$1" "$2" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

window_property() {
    xprop -id "$1" "$2" | grep -o '0x[0-9a-f]*' | head -n 1
}

# Whether the program is still running.
program_alive() {
    kill -0 "$program_pid" 2>/dev/null
}

program_ended() {
    ! program_alive
}

# Whether the window $1 has the keyboard focus of its X server.
has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

box_open() {
    [ -n "$(window_named "$title")" ]
}

no_box_open() {
    ! box_open
}

# Keys as a keyboard sends them; under weston into the X server that weston takes them from.
keys() {
    DISPLAY=${XVFB_DISPLAY:-$DISPLAY} xdotool key --delay 30 "$@"
}
