#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs them on a private X server,
# as a player's desktop draws the window, then prints a summary: the window's frames (rescale and
# repaint, the first frame after maximizing, a border drag, a keystroke) and the countdown's
# accuracy, idle and with two busy processes. BENCH_REPETITIONS (default 10) and BENCH_BUILD_DIR
# (default build/bench) may be set in the environment.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}" xvfb
build_dir="${BENCH_BUILD_DIR:-$repo_root/build/bench}"
repetitions="${BENCH_REPETITIONS:-10}"
configure_and_build bench "$build_dir"

export QT_QPA_PLATFORMTHEME=
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$build_dir/xdg-runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
layout_bench="$build_dir/bench/layout_bench"
countdown_bench="$build_dir/bench/countdown_bench"
report="$build_dir/layout_bench.txt"
first_frames="$build_dir/first_frames.csv"
countdown="$build_dir/countdown.txt"

# A private X server large enough for an 8K window, without a window manager: the window's frames
# go through the same shared-memory path as on a desktop.
work="$build_dir/x-session"
mkdir -p "$work"
source "$repo_root/tests/support/x11-session.sh"
trap end_started EXIT
start_x 7680x4320
export QT_QPA_PLATFORM=xcb

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Machine: $(nproc) cores, ${cpu:-unknown CPU}, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# Rescales and repaints over and over, in one process.
"$layout_bench" --benchmark_filter='^(rescale|rescaleAndRepaint|repaint|bareRepaint|keystroke)/' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$report" --benchmark_out_format=console

# The border drag draws most of its font sizes for the first time: one sweep in a fresh process.
drag=$("$layout_bench" --benchmark_filter='^dragSweep' 2>/dev/null | grep '^dragSweep')
echo "$drag"

# The first frame after maximizing draws every font for the first time: one process per sample.
: >"$first_frames"
for _ in $(seq "$repetitions"); do
    "$layout_bench" --benchmark_filter='^firstFrame/' --benchmark_format=csv 2>/dev/null |
        grep '^"firstFrame' >>"$first_frames"
done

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
    END { flush() }'
echo "Border drag, 640 x 480 to 3840 x 2160 and back, 8 pixels a step, in ms:"
echo "$drag" | grep -o '[a-z0-9_]*=[0-9.k]*' | sed 's/^/  /'
echo "Countdown:"
sed 's/^/  /' "$countdown"

# --- Start-up: the game against a bare Qt window that fills the same screen area ---
# Both are started alternately on a private X server of 1920 x 1080 pixels without a window
# manager: there the game maximizes and activates its window itself, so no window manager's own
# work and scheduling enter the figures, and the bare window does the same. Each start is timed
# from fork to the finished first frame on the server and ends after the same settle time; the
# peak memory is what the kernel reports for the ended child.
install_missing xvfb libxcb-damage0-dev
cmake -S "$repo_root" -B "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target startup_bench startup_bare_window \
    >"$build_dir/startup_build.log" || { cat "$build_dir/startup_build.log" >&2; exit 1; }
startup_report="$build_dir/startup_bench.txt"
startup_dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -br -noreset \
    3>"$startup_dir/display" 2>"$startup_dir/xvfb.log" &
startup_xvfb=$!
for _ in $(seq 100); do
    [ -s "$startup_dir/display" ] && break
    sleep 0.1
done
startup_load=$(cut -d' ' -f1-3 /proc/loadavg)
startup_status=0
# d4d0c8 is the classic button face of the game's panel, which fills the screen's centre.
DISPLAY=":$(head -n1 "$startup_dir/display")" "$build_dir/bench/startup_bench" \
    --runs "$repetitions" --log "$startup_dir/programs.log" \
    "game=$build_dir/ui/calcolampo,d4d0c8" "bare=$build_dir/bench/startup_bare_window" \
    >"$startup_report" 2>&1 || startup_status=$?
kill "$startup_xvfb"
wait "$startup_xvfb" 2>/dev/null || true
if [ "$startup_status" -ne 0 ]; then
    cat "$startup_report" "$startup_dir/programs.log" >&2
    rm -rf "$startup_dir"
    exit "$startup_status"
fi
rm -rf "$startup_dir"
echo "Start-up, median of $repetitions alternated starts (load average $startup_load;" \
    "ms, MiB, ratios game / bare):"
sed -n '/^Medians/,$p' "$startup_report" | grep '^  '
