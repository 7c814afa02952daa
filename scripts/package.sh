#!/usr/bin/env bash
# Installs what is missing, builds a release and makes the Debian package in build/package.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}"
build_dir="$repo_root/build/package"
configure_and_build release "$build_dir"
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/*.deb
