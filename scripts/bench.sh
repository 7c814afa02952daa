#!/usr/bin/env bash
# Installs what is missing, builds the layout benchmark in Release and runs it headless, then prints
# the median of each measurement. BENCH_REPETITIONS (default 10) and BENCH_BUILD_DIR (default
# build/bench) may be set in the environment.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}"
build_dir="${BENCH_BUILD_DIR:-$repo_root/build/bench}"
repetitions="${BENCH_REPETITIONS:-10}"
configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCALCOLAMPO_BUILD_TESTS=OFF \
    -DCALCOLAMPO_BUILD_BENCH=ON

export QT_QPA_PLATFORM=offscreen
export QT_QPA_PLATFORMTHEME=
export XDG_RUNTIME_DIR="$build_dir/xdg-runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bench="$build_dir/bench/layout_bench"
report="$build_dir/layout_bench.txt"
first_frames="$build_dir/first_frames.csv"

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Machine: $(nproc) cores, ${cpu:-unknown CPU}, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# Rescales and repaints over and over, in one process.
"$bench" --benchmark_filter='^(rescale|rescaleAndRepaint|repaint)/' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$report" --benchmark_out_format=console

# The first frame after maximizing draws every font for the first time: one process per sample.
: >"$first_frames"
for _ in $(seq "$repetitions"); do
    "$bench" --benchmark_filter='^firstFrame/' --benchmark_format=csv 2>/dev/null |
        grep '^"firstFrame' >>"$first_frames"
done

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
