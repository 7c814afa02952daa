#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while, starting from its seed corpus.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  time per target (default 30); TARGET  integerconversion, spinrules or cp1252 (default
#   all). New inputs are kept in build/fuzz/corpus/TARGET and reused by the next run; an input that
#   breaks a rule is saved as build/fuzz/artifacts/TARGET-crash-* and the script fails.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-30}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(integerconversion spinrules cp1252)

install_missing "${fuzz_packages[@]}"
build_dir="$repo_root/build/fuzz"
configure_and_build fuzz "$build_dir" "${targets[@]/%/_fuzz}"

export_sanitizer_options
mkdir -p "$build_dir/artifacts"
for target in "${targets[@]}"; do
    echo "Fuzzing $target for $seconds s"
    corpus="$build_dir/corpus/$target"
    mkdir -p "$corpus"
    # New inputs go into the first folder only, so the seeds in the repository stay as they are.
    # Longer texts bring no new rule into play, only slower runs.
    "$build_dir/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=10 \
        -print_final_stats=1 \
        -dict="$repo_root/fuzz/$target.dict" -artifact_prefix="$build_dir/artifacts/$target-" \
        "$corpus" "$repo_root/fuzz/corpus/$target" 2>"$build_dir/$target.log" || {
        tail -n 40 "$build_dir/$target.log" >&2
        echo "Fuzzing $target found a fault; rerun the saved input with:" >&2
        echo "  $build_dir/fuzz/${target}_fuzz $build_dir/artifacts/$target-<name>" >&2
        exit 1
    }
    grep -E '^stat::number_of_executed_runs|^Done' "$build_dir/$target.log" || true
done
