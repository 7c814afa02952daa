#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs them on private X servers,
# as a player's desktop draws the window, then prints a summary: the window's frames (rescale and
# repaint, the first frame after maximizing, a border drag, a keystroke), each against a plain
# widget that only fills itself where that is the floor, the countdown's accuracy, idle and with
# two busy processes, and start-up against a bare Qt window. A benchmark
# whose frames drew wrong fails the script. The figures go to docs/performance.md, with the date,
# the machine and its load. BENCH_REPETITIONS (default 10), BENCH_DRAG_REPETITIONS (the border
# drags, default 5) and BENCH_BUILD_DIR (default build/bench) may be set in the environment.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="${BENCH_BUILD_DIR:-$repo_root/build/bench}"
repetitions="${BENCH_REPETITIONS:-10}"
# A border drag takes some seconds a sweep.
drag_repetitions="${BENCH_DRAG_REPETITIONS:-5}"
layout_bench="$build_dir/bench/layout_bench"
countdown_bench="$build_dir/bench/countdown_bench"
results="$build_dir/results"
work="$build_dir/x-session"

# A benchmark that found its frames drawn wrong, or not drawn, reports an error instead of a time
# (in JSON, or in the CSV's error column): stop with it.
fail_on_errors() {
    if grep -E '"error_occurred": true|,true,"' "$@" >&2; then
        echo "a benchmark found its frames drawn wrong" >&2
        exit 1
    fi
}

# The window's frames and the countdown, on a private X server large enough for an 8K window,
# without a window manager: the window's frames go through the same shared-memory path as on a
# desktop. The private desktop also leaves out the machine's desktop theme and scaling.
frames() {
    cut -d' ' -f1-3 /proc/loadavg >"$results/frames-load"
    echo "Load average $(cat "$results/frames-load")"

    # Rescales and repaints over and over, in one process.
    "$layout_bench" --benchmark_filter='^(rescale|rescaleAndRepaint|repaint|bareRepaint|keystroke)/' \
        --benchmark_repetitions="$repetitions" --benchmark_display_aggregates_only=true \
        --benchmark_out="$results/layout.json" --benchmark_out_format=json
    fail_on_errors "$results/layout.json"

    # The border drag draws most of its font sizes for the first time: each sweep in a fresh
    # process, alternated with the plain widget's sweep, the floor under it: a new backing store at
    # every step.
    rm -f "$results"/drag-*.json
    for repetition in $(seq "$drag_repetitions"); do
        "$layout_bench" --benchmark_filter='^dragSweep' \
            --benchmark_out="$results/drag-window-$repetition.json" --benchmark_out_format=json
        "$layout_bench" --benchmark_filter='^bareDragSweep' \
            --benchmark_out="$results/drag-bare-$repetition.json" --benchmark_out_format=json
    done
    fail_on_errors "$results"/drag-*.json

    # The first frame after maximizing draws every font for the first time: one process per sample
    # and size, alternated with the plain widget's first frame at the size, the floor under it.
    first_frames="$results/first_frames.csv"
    : >"$first_frames"
    for _ in $(seq "$repetitions"); do
        for width in 1920 3840; do
            for benchmark in firstFrame bareFirstFrame; do
                "$layout_bench" --benchmark_filter="^$benchmark/width:$width/" --benchmark_format=csv \
                    2>/dev/null | grep "^\"$benchmark" >>"$first_frames"
            done
        done
    done
    fail_on_errors "$first_frames"

    # A whole game driven by the window's own timer, idle and with two busy processes.
    "$countdown_bench" 2>/dev/null | tee "$results/countdown.txt"
    "$countdown_bench" --busy 2 2>/dev/null | tee -a "$results/countdown.txt"
}

# Start-up: the game against a bare Qt window that fills the same screen area. Both are started in
# turn on a private X server of 1920 x 1080 pixels without a window manager: there the game
# maximizes and activates its window itself, so no window manager's own work and scheduling enter
# the figures, and the bare window does the same. Each start is timed from fork to the finished
# first frame on the server and ends after the same settle time; the peak memory is what the
# kernel reports for the ended child.
startup() {
    cut -d' ' -f1-3 /proc/loadavg >"$results/startup-load"
    # d4d0c8 is the classic button face of the game's panel, which fills the screen's centre.
    "$build_dir/bench/startup_bench" --runs "$repetitions" --log "$work/programs.log" \
        "game=$build_dir/ui/calcolampo,d4d0c8" "bare=$build_dir/bench/startup_bare_window" \
        >"$results/startup.txt" 2>&1 || {
        cat "$results/startup.txt" "$work/programs.log" >&2
        exit 1
    }
}

# Run by the steps below inside a private desktop: one of the phases above.
if [ "${1:-}" = in-desktop ]; then
    "$2"
    exit
fi

# Runs a phase in a private desktop with the pieces given (tests/support/privatedesktop.py's
# options), which ends with it.
in_desktop() {
    local phase=$1
    shift
    /usr/bin/python3 "$repo_root/tests/support/privatedesktop.py" "$@" \
        -- env QT_QPA_PLATFORM=xcb bash "${BASH_SOURCE[0]}" in-desktop "$phase"
}

install_missing "${build_packages[@]}" python3 xvfb libxcb-damage0-dev
configure_and_build bench "$build_dir"
mkdir -p "$results" "$work"

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
qt=$(pkg-config --modversion Qt6Core 2>/dev/null || echo "6")
. /etc/os-release
machine="$(nproc) cores (${cpu:-unknown CPU}), ${PRETTY_NAME:-Linux}, Qt $qt, Xvfb"
echo "Machine: $machine"

in_desktop frames --screen 7680x4320
in_desktop startup --screen 1920x1080 --xvfb-arg=-br

python3 "$repo_root/bench/report.py" "$results" "$machine" "$(cat "$results/frames-load")" \
    "$(cat "$results/startup-load")" >"$results/performance.md"
cp "$results/performance.md" "$repo_root/docs/performance.md"
echo
cat "$repo_root/docs/performance.md"
