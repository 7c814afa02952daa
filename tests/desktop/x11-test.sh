#!/usr/bin/env bash
# The program on a private X server, read and driven as a desktop does: the captions as the window
# system holds them, the message box's owner and place, keys from an Italian keyboard (AltGr
# included), the window kept as it is while a box is open, closing the main window while a box is
# open, and the focus after a box with and without a window manager; and a display that cannot be
# opened. Usage: x11-test.sh PROGRAM
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# --- A display where no X server answers: the program's own message, no abort ---
dead=4000
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do
    dead=$((dead + 1))
done
DISPLAY=":$dead" timeout 20 "$program" >"$work/dead.out" 2>"$work/dead.err"
status=$?
if [ "$status" = 1 ] && grep -q "display \":$dead\"" "$work/dead.err" &&
    ! grep -q 'Qt platform plugin' "$work/dead.err"; then
    pass "a display that cannot be opened gets a message"
else
    fail "with a dead display: status $status, said: $(cat "$work/dead.err")"
fi

# --- With a window manager and an Italian keyboard ---
start_desktop --window-manager --keyboard-layout it
start_program

for property in WM_NAME _NET_WM_NAME; do
    shown=$(text_property "$main" "$property")
    [ "$shown" = "$caption" ] && pass "main window $property" ||
        fail "main window $property is \"$shown\""
done

keys v
keys alt+x alt+7 alt+Return
sleep 0.7
no_box_open && pass "Alt with a letter, a digit or Enter gives no character" ||
    fail "Alt with a key reached the answer box"

# AltGr+e types the euro sign, which the answer box refuses during a game.
xdotool keydown ISO_Level3_Shift key e keyup ISO_Level3_Shift
if box=$(wait_window "$title"); then
    pass "AltGr+e gives a character"
    for property in WM_NAME _NET_WM_NAME; do
        shown=$(text_property "$box" "$property")
        [ "$shown" = "$title" ] && pass "box $property" || fail "box $property is \"$shown\""
    done
    owner=$(window_property "$box" WM_TRANSIENT_FOR)
    [ "$((owner))" = "$((main))" ] && pass "the box belongs to the main window" ||
        fail "the box is transient for ${owner:-nothing}, not $main"
    # Centred on the screen. The window manager's frame is not known before the box is first
    # shown, so the box is placed as if it had none: its frame may stand off by half the
    # decorations, and no more.
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$box")"
    read -r left right top bottom < <(xprop -id "$box" _NET_FRAME_EXTENTS |
        sed -n 's/.*= //p' | tr -d ,)
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    off_x=$((X - left + (WIDTH + left + right) / 2 - screen_width / 2))
    off_y=$((Y - top + (HEIGHT + top + bottom) / 2 - screen_height / 2))
    slack_x=$(((left + right) / 2 + 2))
    slack_y=$(((top + bottom) / 2 + 2))
    if [ "${off_x#-}" -le "$slack_x" ] && [ "${off_y#-}" -le "$slack_y" ]; then
        pass "the box is centred on the screen"
    else
        fail "the box's frame is $off_x, $off_y off the screen's centre"
    fi
    keys Return
    wait_for 50 no_box_open || fail "Enter did not close the box"
else
    fail "AltGr+e gave no character"
fi

# The window manager gives the focus back to the window after the box: the next key reaches
# the answer box, and Ctrl+Backspace is a character it refuses.
keys ctrl+BackSpace
if wait_for 50 box_open; then
    pass "the window has the focus back after a box; Ctrl+Backspace is refused"
else
    fail "no box after Ctrl+Backspace"
fi

# While the box is open the window stays as it was, whatever the window manager is asked to do
# with it: maximized, where it was, at its size.
geometry_of() {
    xdotool getwindowgeometry "$1" | tail -n +2 | tr -s ' \n' ' '
}
state_of() {
    xprop -id "$1" _NET_WM_STATE | sed 's/^[^=]*=//' | tr -d ' '
}
stays_as_it_was() {
    [ "$(geometry_of "$main")" = "$1" ] && [ "$(state_of "$main")" = "$2" ]
}
held_geometry=$(geometry_of "$main")
held_state=$(state_of "$main")
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
sleep 0.5
wmctrl -i -r "$main" -e 0,10,10,500,400
sleep 1
if wait_for 50 stays_as_it_was "$held_geometry" "$held_state"; then
    pass "under a box the maximized window stays where and as it was"
else
    fail "under a box the window went to $(geometry_of "$main"), state $(state_of "$main")"
fi

# Closing the main window from the window manager while the box is open ends the program.
wmctrl -i -c "$main"
if wait_for 50 program_ended; then
    wait "$program_pid"
    status=$?
    [ "$status" = 0 ] && pass "closing the window during a box ends the program" ||
        fail "the program ended with status $status"
else
    fail "the program still runs after its window was closed during a box"
fi

# --- A window that is not maximized: the window manager is asked not to move or resize it ---
start_program
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
not_maximized() {
    [ -z "$(state_of "$main")" ]
}
wait_for 50 not_maximized || fail "the window stays maximized"
sleep 0.5
allows() {
    xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$1"
}
keys v x
if wait_for 50 box_open; then
    held_geometry=$(geometry_of "$main")
    if ! allows MOVE && ! allows RESIZE; then
        pass "under a box the window manager offers neither moving nor resizing the window"
    else
        fail "under a box: $(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)"
    fi
    wmctrl -i -r "$main" -e 0,10,10,500,400
    sleep 1
    wait_for 50 stays_as_it_was "$held_geometry" "" &&
        pass "under a box a move and resize asked of the window manager is undone" ||
        fail "under a box the window went to $(geometry_of "$main"), not $held_geometry"
    keys Return
    wait_for 50 no_box_open || fail "Enter did not close the box"
    wait_for 50 allows MOVE && pass "after the box the window can be moved again" ||
        fail "after the box: $(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)"
else
    fail "no box on the window that is not maximized"
fi
kill "$program_pid"

# --- A box closed while the player is in another program does not pull the game forward ---
start_program
keys v x
box=$(wait_window "$title") || fail "no box"
xmessage -geometry 300x100+10+10 altro >/dev/null 2>&1 &
pids+=($!)
other=$(wait_window xmessage) || fail "no other window"
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n 1
}
is_active() {
    [ "$(($(active_window)))" = "$(($1))" ]
}
wmctrl -i -a "$other"
wait_for 50 is_active "$other" || fail "the other program did not become active"
wmctrl -i -c "$box"
wait_for 50 no_box_open || fail "the box did not close"
sleep 1
is_active "$other" && pass "closing a box leaves the other program in front" ||
    fail "closing the box activated $(active_window) instead of the other program"
kill "$program_pid"

# --- On a bare X server, where nobody gives the focus back, the program takes it back ---
end_started
start_desktop
start_program
keys v x
if wait_for 50 box_open; then
    keys Return
    wait_for 50 no_box_open || fail "Enter did not close the box"
    keys x
    wait_for 50 box_open && pass "without a window manager the window takes the focus back" ||
        fail "after a box, the next key went nowhere"
    # Nobody but another program moves a window here; under a box it is put back.
    held_geometry=$(geometry_of "$main")
    xdotool windowsize "$main" 500 400 windowmove "$main" 10 10
    sleep 1
    wait_for 50 stays_as_it_was "$held_geometry" "$(state_of "$main")" &&
        pass "without a window manager, under a box the window is put back" ||
        fail "under a box the window went to $(geometry_of "$main")"
    keys Return
else
    fail "no box without a window manager"
fi

finish
