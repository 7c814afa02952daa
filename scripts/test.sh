#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}" "${test_packages[@]}"
# Here the desktop tests must run: missing tools fail them instead of skipping them.
export CALCOLAMPO_REQUIRE_E2E=1
build_dir="$repo_root/build/test"
configure_and_build test "$build_dir"

# The program also builds where X11 is not there: without its X11 parts it links no xcb.
no_x11_dir="$repo_root/build/no-x11"
configure_and_build no-x11 "$no_x11_dir" calcolampo
if readelf -d "$no_x11_dir/ui/calcolampo" | grep -q 'libxcb'; then
    echo "the build without X11 links xcb" >&2
    exit 1
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"

# Sanitizers: the whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in
# a folder of its own; the first report of either fails the test that made it.
sanitize_dir="$repo_root/build/asan"
configure_and_build sanitizer "$sanitize_dir"
(
    export_sanitizer_options
    ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$(nproc)" --label-exclude packaging
)

# Fuzzing: each fuzz target for 30 seconds (scripts/fuzz.sh SECONDS runs them for longer).
"$repo_root/scripts/fuzz.sh" 30
