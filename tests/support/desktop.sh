# The private desktop of tests/support/privatedesktop.py for shell scripts. Sourced; the caller
# sets `work`, a private folder for the logs, and ends everything with end_started in its exit
# handler.
#   start_desktop [PIECES]  starts a desktop with the pieces asked for (the options of
#                           privatedesktop.py: --window-manager openbox, --keyboard-layout it,
#                           --screen 1920x1080 ...) and exports its environment (DISPLAY ...)
#   end_desktop             ends it; the next start_desktop may ask for other pieces
#   pids                    the processes the script starts itself, which end_started ends first
#   wait_for TENTHS CMD...  waits up to TENTHS tenths of a second for CMD to succeed

support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop_pid=""
pids=()

start_desktop() {
    local env_file
    env_file=$(mktemp -u "$work/desktop.XXXXXX")
    python3 "$support_dir/privatedesktop.py" --env-file "$env_file" "$@" \
        >>"$work/desktop.log" 2>&1 &
    desktop_pid=$!
    # The helper waits for each piece as long as a loaded machine needs, and ends if one fails.
    until [ -s "$env_file" ]; do
        if ! kill -0 "$desktop_pid" 2>/dev/null; then
            echo "the private desktop did not start:" >&2
            cat "$work/desktop.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    source "$env_file"
}

end_desktop() {
    [ -n "$desktop_pid" ] || return 0
    kill "$desktop_pid" 2>/dev/null || true
    wait "$desktop_pid" 2>/dev/null || true
    desktop_pid=""
}

# Ends the processes in `pids`, then the desktop; one that has already ended is no failure, also
# under `set -e`.
end_started() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    pids=()
    end_desktop
}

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
