#!/usr/bin/env bash
# The program in a Wayland session: weston with a keyboard (its X11 backend on the test's own X
# server) and XWayland. Where the session gives the game an X11 display it runs there on purpose,
# even with Qt's Wayland platform installed, and is played by keys that go through weston; where
# DISPLAY is not set, the game says what works instead of aborting, and what it says works.
# Usage: wayland-test.sh PROGRAM
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_desktop --weston
x_display=$DISPLAY

# --- XWayland runs, but DISPLAY is not set: a message that names what works ---
env -u DISPLAY timeout 20 "$program" >"$work/alone.out" 2>"$work/alone.err"
status=$?
said=$(cat "$work/alone.err")
if [ "$status" = 1 ] && grep -q 'set DISPLAY to' <<<"$said" &&
    grep -q 'QT_QPA_PLATFORM=wayland' <<<"$said" && ! grep -q 'Qt platform plugin' <<<"$said"; then
    pass "without DISPLAY the program names DISPLAY and Qt's Wayland platform"
else
    fail "without DISPLAY: status $status, said: $said"
fi

# --- As it says: Qt's Wayland platform, where weston places the windows ---
QT_QPA_PLATFORM=wayland "$program" >"$work/wayland.log" 2>&1 &
wayland_pid=$!
pids+=("$wayland_pid")
sleep 2
if kill -0 "$wayland_pid" 2>/dev/null && ! grep -qi 'could not\|failed' "$work/wayland.log"; then
    pass "the program runs with QT_QPA_PLATFORM=wayland"
else
    fail "with QT_QPA_PLATFORM=wayland: $(cat "$work/wayland.log")"
fi
kill "$wayland_pid"
wait "$wayland_pid" 2>/dev/null

# --- As it says: DISPLAY set to XWayland's display, where the game runs on X11 ---
export DISPLAY=$x_display
start_program
shown=$(text_property "$main" _NET_WM_NAME)
[ "$shown" = "$caption" ] && pass "the window is on XWayland with its caption" ||
    fail "the caption on XWayland is \"$shown\""

# A game by keys through weston: the window has the keyboard, V starts a game, and an answer no
# problem of the range has brings the correction.
keys v 9 9 9 Return
if wait_for 50 box_open; then
    pass "a game is played by keys through weston"
    keys Return
    wait_for 50 no_box_open && pass "Enter closes the box" || fail "Enter did not close the box"
    # weston hands the focus back a moment after the box has gone; from then on the keys reach
    # the answer box again, which refuses a letter with a box.
    if wait_for 100 has_focus "$main"; then
        keys x
        wait_for 50 box_open && pass "after a box the next key reaches the game" ||
            fail "after a box the next key went nowhere"
    else
        fail "the window did not get the focus back after a box"
    fi
    keys Return
    wait_for 50 no_box_open || fail "Enter did not close the refusal"
    wait_for 100 has_focus "$main"
    keys s
    wait_for 50 box_open && pass "S ends the game with its summary" || fail "S showed no summary"
else
    fail "keys through weston did not play: $(cat "$work/program.log")"
fi
program_alive && pass "the program keeps running" || fail "the program ended: $(cat "$work/program.log")"
kill "$program_pid"

finish
