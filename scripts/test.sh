#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}"
install_missing "${screen_reader_packages[@]}"
# Here the screen-reader test must run: missing tools fail it instead of skipping it.
export CALCOLAMPO_REQUIRE_E2E=1
build_dir="$repo_root/build/test"
configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALCOLAMPO_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
