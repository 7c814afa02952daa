# Shared by the desktop tests: a private X server, a window manager, the program, and ways to
# read what the window system holds. Sourced; the caller sets `program` and calls finish at the end.
set -uo pipefail

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program picks its window system itself; the test command sets offscreen for the others.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
pids=()
failures=0

cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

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

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    local i
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts a private X server (at a free display number) and sets DISPLAY.
start_x() {
    local file="$work/display.$RANDOM"
    : >"$file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" 2>>"$work/xvfb.log" &
    pids+=($!)
    wait_for 300 test -s "$file" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$file")"
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_wm() {
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 300 wm_running || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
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
