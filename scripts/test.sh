#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless, in passes:
#   regular        the suite, on Qt's offscreen platform and in private desktops
#   no-x11         the program built without its X11 parts, which then links no xcb
#   sanitized      the suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz           each fuzz target for 30 seconds (scripts/fuzz.sh SECONDS runs them for longer)
#   other-release  the regular pass in a root of the other Debian release (scripts/other-release.sh)
# Usage: scripts/test.sh [PASS...], by default every pass. Each pass runs whatever the others gave;
# the script fails at the end, naming each pass that failed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

passes=("$@")
if [ "${#passes[@]}" -eq 0 ]; then
    passes=(regular no-x11 sanitized fuzz)
    # Inside the other release's root, that release is this one.
    [ -n "${CALCOLAMPO_IN_OTHER_RELEASE:-}" ] || passes+=(other-release)
fi

install_missing "${build_packages[@]}" "${test_packages[@]}"
# Here the desktop tests must run: missing tools fail them instead of skipping them.
export CALCOLAMPO_REQUIRE_E2E=1

regular_pass() {
    local build_dir="$repo_root/build/test"
    configure_and_build test "$build_dir"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
}

# The program also builds where X11 is not there: without its X11 parts it links no xcb.
no_x11_pass() {
    local no_x11_dir="$repo_root/build/no-x11"
    configure_and_build no-x11 "$no_x11_dir" calcolampo
    if readelf -d "$no_x11_dir/ui/calcolampo" | grep -q 'libxcb'; then
        echo "the build without X11 links xcb" >&2
        return 1
    fi
}

# The whole suite again in a folder of its own; the first report of either sanitizer fails the test
# that made it.
sanitized_pass() {
    local sanitize_dir="$repo_root/build/asan"
    configure_and_build sanitizer "$sanitize_dir"
    export_sanitizer_options
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$sanitize_dir" --output-on-failure \
        --parallel "$(nproc)" --label-exclude packaging
}

fuzz_pass() {
    "$repo_root/scripts/fuzz.sh" 30
}

other_release_pass() {
    "$repo_root/scripts/other-release.sh" regular
}

failed=()
for pass in "${passes[@]}"; do
    run="${pass//-/_}_pass"
    if ! declare -F "$run" >/dev/null; then
        echo "test.sh: no pass '$pass' (regular, no-x11, sanitized, fuzz, other-release)" >&2
        exit 2
    fi
    echo "=== Pass: $pass"
    # Each pass in a shell of its own, which its first failure ends, and whose exports stay its
    # own.
    set +e
    (
        set -e
        "$run"
    )
    status=$?
    set -e
    [ "$status" -eq 0 ] || failed+=("$pass")
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "test.sh: failed passes: ${failed[*]}" >&2
    exit 1
fi
echo "test.sh: every pass passed: ${passes[*]}"
