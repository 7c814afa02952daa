#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "calcolampo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2
    exit 1
fi
install_missing "${build_packages[@]}"
build_dir="$repo_root/build/run"
configure_and_build release "$build_dir"
exec "$build_dir/ui/calcolampo"
