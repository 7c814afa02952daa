#!/usr/bin/env bash
# The program in a Wayland session, on weston's headless backend: where the session offers X11
# through XWayland the game runs there on purpose (even with Qt's Wayland platform installed),
# and where it does not the game says so instead of aborting. Usage: wayland-test.sh PROGRAM
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

caption='Calcolampo 1.0   https://calcolampo.github.io'
socket="calcolampo-test-$$"
# XWayland's socket lives here; Xvfb would make it, weston does not.
mkdir -p -m 1777 /tmp/.X11-unix
weston --backend=headless-backend.so --socket="$socket" --xwayland --idle-time=0 \
    --log="$work/weston.log" >/dev/null 2>&1 &
pids+=($!)
xwayland_display() {
    grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" 2>/dev/null |
        grep -o ':[0-9]*$'
}
wait_for 100 xwayland_display >/dev/null ||
    { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
x_display=$(xwayland_display)

# --- A Wayland session without XWayland: a clear message, no abort ---
WAYLAND_DISPLAY=$socket timeout 20 "$program" >"$work/alone.out" 2>"$work/alone.err"
status=$?
if [ "$status" = 1 ] && grep -q XWayland "$work/alone.err" &&
    ! grep -q 'Qt platform plugin' "$work/alone.err"; then
    pass "without XWayland the program says what it needs"
else
    fail "without XWayland: status $status, said: $(cat "$work/alone.err")"
fi

# --- A Wayland session with XWayland: the game runs on X11 ---
export DISPLAY=$x_display WAYLAND_DISPLAY=$socket
start_program
shown=$(text_property "$main" _NET_WM_NAME)
[ "$shown" = "$caption" ] && pass "the window is on XWayland with its caption" ||
    fail "the caption on XWayland is \"$shown\""
sleep 1
program_alive && pass "the program keeps running" || fail "the program ended: $(cat "$work/program.log")"
kill "$program_pid"

finish
