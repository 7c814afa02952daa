#!/usr/bin/env bash
# Installs what is missing, builds the screenshot tool and renders the window, headless, into
# docs/screenshot.png. Usage: scripts/screenshot.sh [build-dir]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}"
build_dir=${1:-"$repo_root/build/tools"}
configure_and_build tools "$build_dir"

# The same picture on every machine: no display, no desktop theme, no scaling.
export QT_QPA_PLATFORM=offscreen
export QT_QPA_PLATFORMTHEME=
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
export XDG_RUNTIME_DIR="$build_dir/xdg-runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$repo_root/docs"
"$build_dir/tools/calcolampo_screenshot" "$repo_root/docs/screenshot.png"
