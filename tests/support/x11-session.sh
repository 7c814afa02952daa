# A private X server and window manager, for the scripts that run the program on a real display.
# Sourced. The caller sets `work`, a private folder for the logs; every process started here goes
# into `pids`, which the caller's exit handler ends (end_started does that).

pids=()

# Ends them; one that has already ended is no failure, also under `set -e`.
end_started() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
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

# Starts an X server of $1 pixels (WIDTHxHEIGHT, by default 1280x1024) at a free display number,
# with any further arguments for Xvfb, and sets DISPLAY. A loaded machine may take its time.
start_x() {
    local size=${1:-1280x1024}
    shift || true
    local file="$work/display.$RANDOM"
    : >"$file"
    # The server writes its display number when it accepts clients.
    # A key that a loaded machine keeps down for long must not repeat (as in the screen-reader
    # test's session, tests/ui/accessibility/e2e/privatedesktop.py).
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -ardelay 60000 "$@" 3>"$file" \
        2>>"$work/xvfb.log" &
    pids+=($!)
    wait_for 300 test -s "$file" || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$file")"
    unset WAYLAND_DISPLAY
}

# An EWMH window manager announces itself on the root window.
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox and waits up to 30 s for it. On a loaded machine it may give up on a server that
# has only just started; then it is started again, up to three times.
start_wm() {
    local attempt wm
    for attempt in 1 2 3; do
        openbox --sm-disable >>"$work/openbox.log" 2>&1 &
        wm=$!
        pids+=("$wm")
        wait_for 300 wm_or_gone "$wm" && wm_running && return 0
    done
    echo "openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
}

# Whether the window manager is up, or its process $1 has ended.
wm_or_gone() {
    wm_running || ! kill -0 "$1" 2>/dev/null
}
