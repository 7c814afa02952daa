#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs them on private X servers,
# as a player's desktop draws the window, then prints a summary: the window's frames (rescale and
# repaint, the first frame after maximizing, a border drag, a keystroke), each against a plain
# widget that only fills itself where that is the floor, the countdown's accuracy, idle and with
# two busy processes, and start-up against a bare Qt window. A benchmark
# whose frames drew wrong fails the script. BENCH_REPETITIONS (default 10) and BENCH_BUILD_DIR
# (default build/bench) may be set in the environment.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}" python3 xvfb libxcb-damage0-dev
build_dir="${BENCH_BUILD_DIR:-$repo_root/build/bench}"
repetitions="${BENCH_REPETITIONS:-10}"
configure_and_build bench "$build_dir"

layout_bench="$build_dir/bench/layout_bench"
countdown_bench="$build_dir/bench/countdown_bench"
report="$build_dir/layout_bench.txt"
first_frames="$build_dir/first_frames.csv"
countdown="$build_dir/countdown.txt"

# A private X server large enough for an 8K window, without a window manager: the window's frames
# go through the same shared-memory path as on a desktop. The private desktop also leaves out the
# machine's desktop theme and scaling.
work="$build_dir/x-session"
mkdir -p "$work"
source "$repo_root/tests/support/desktop.sh"
trap end_started EXIT
start_desktop --screen 7680x4320
export QT_QPA_PLATFORM=xcb

# A benchmark that found its frames drawn wrong, or not drawn, reports an error instead of a time
# (in the console format, or in the CSV's error column): stop with it.
fail_on_errors() {
    if grep -E 'ERROR OCCURRED|,true,"' "$@" >&2; then
        echo "a benchmark found its frames drawn wrong" >&2
        exit 1
    fi
}

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Machine: $(nproc) cores, ${cpu:-unknown CPU}, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# Rescales and repaints over and over, in one process.
"$layout_bench" --benchmark_filter='^(rescale|rescaleAndRepaint|repaint|bareRepaint|keystroke)/' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$report" --benchmark_out_format=console
fail_on_errors "$report"

# The border drag draws most of its font sizes for the first time: one sweep in a fresh process,
# then the plain widget's sweep, the floor under it: a new backing store at every step.
"$layout_bench" --benchmark_filter='^dragSweep' >"$build_dir/drag.txt" 2>/dev/null
"$layout_bench" --benchmark_filter='^bareDragSweep' >>"$build_dir/drag.txt" 2>/dev/null
fail_on_errors "$build_dir/drag.txt"
grep -i '^[a-z]*dragSweep' "$build_dir/drag.txt"

# The first frame after maximizing draws every font for the first time: one process per sample
# and size, alternated with the plain widget's first frame at the size, the floor under it.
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
"$countdown_bench" 2>/dev/null | tee "$countdown"
"$countdown_bench" --busy 2 2>/dev/null | tee -a "$countdown"

echo
echo "Medians of $repetitions repetitions, in ms:"
grep '_median ' "$report" | awk '{ sub(/_median$/, "", $1); printf "  %-66s %8s\n", $1, $2 }'
# CSV columns: name, iterations, real_time, cpu_time, time_unit, ...
sort -t, -k1,1 -k3,3g "$first_frames" | awk -F, '
    function flush() {
        if (n == 0) return
        median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "  %-66s %8.3f\n", name, median
    }
    { gsub(/"/, "", $1) }
    $1 != name { flush(); name = $1; n = 0 }
    { v[++n] = $3 }
    END { flush() }' | tee "$build_dir/first_frame_medians.txt"
echo "Ratios to the plain widget that only fills itself, the floor (medians):"
# A full repaint at a size against the plain widget's, and each first frame against the plain
# widget's first frame at the size.
grep '_median ' "$report" | awk '
    { sub(/_median$/, "", $1); time[$1] = $2 }
    END {
        for (name in time) if (name ~ /^repaint\//) {
            bare = name; sub(/^repaint/, "bareRepaint", bare)
            if (bare in time) printf "  %-66s %8.2f\n", name " (goal <= 1.25)", time[name] / time[bare]
        }
    }' | sort
awk '
    { time[$1] = $2 }
    END {
        for (name in time) if (name ~ /^firstFrame\//) {
            bare = "bare" toupper(substr(name, 1, 1)) substr(name, 2)
            if (bare in time) printf "  %-66s %8.2f\n", name, time[name] / time[bare]
        }
    }' "$build_dir/first_frame_medians.txt" | sort
echo "Border drag, 640 x 480 to 3840 x 2160 and back, 8 pixels a step, in ms:"
grep -i '^[a-z]*dragSweep' "$build_dir/drag.txt" | while read -r name _; do
    echo "  ${name%%/*}"
    grep "^$name" "$build_dir/drag.txt" | grep -o '[a-z0-9_]*=[0-9.k]*' | sed 's/^/    /'
done
echo "Countdown:"
sed 's/^/  /' "$countdown"

# --- Start-up: the game against a bare Qt window that fills the same screen area ---
# Both are started alternately on a private X server of 1920 x 1080 pixels without a window
# manager: there the game maximizes and activates its window itself, so no window manager's own
# work and scheduling enter the figures, and the bare window does the same. Each start is timed
# from fork to the finished first frame on the server and ends after the same settle time; the
# peak memory is what the kernel reports for the ended child.
startup_report="$build_dir/startup_bench.txt"
end_desktop
start_desktop --screen 1920x1080 --xvfb-arg=-br
export QT_QPA_PLATFORM=xcb
startup_load=$(cut -d' ' -f1-3 /proc/loadavg)
# d4d0c8 is the classic button face of the game's panel, which fills the screen's centre.
"$build_dir/bench/startup_bench" --runs "$repetitions" --log "$work/programs.log" \
    "game=$build_dir/ui/calcolampo,d4d0c8" "bare=$build_dir/bench/startup_bare_window" \
    >"$startup_report" 2>&1 || {
    cat "$startup_report" "$work/programs.log" >&2
    exit 1
}
echo "Start-up, median of $repetitions alternated starts (load average $startup_load;" \
    "ms, MiB, ratios game / bare):"
sed -n '/^Medians/,$p' "$startup_report" | grep '^  '
