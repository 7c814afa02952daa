# Shared by the desktop tests: a private X server and window manager (tests/support/x11-session.sh),
# the program, and ways to read what the window system holds. Sourced; the caller sets `program`
# and calls finish at the end.
set -uo pipefail

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program picks its window system itself; the test command sets offscreen for the others.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11-session.sh"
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

# The id of the visible window whose whole name matches the regular expression $1, if any.
window_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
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
    main=$(wait_window '^Calcolampo 1\.0') || { echo "no main window"; cat "$work/program.log"; exit 1; }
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

box_open() {
    [ -n "$(window_named '^Calcolampo$')" ]
}

no_box_open() {
    ! box_open
}

keys() {
    xdotool key --delay 30 "$@"
}
