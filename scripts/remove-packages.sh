#!/usr/bin/env bash
# Removes the Debian packages that the scripts installed (those of common.sh's lists that were
# missing), and what they alone pulled in. Packages that were there before stay.
# Usage: scripts/remove-packages.sh [--dry-run]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ ! -s "$installed_list" ]; then
    echo "The scripts installed no package here ($installed_list is empty)."
    exit 0
fi
mapfile -t packages < <(sort -u "$installed_list")
simulate=()
[ "${1:-}" = --dry-run ] && simulate=(--simulate)
DEBIAN_FRONTEND=noninteractive apt-get remove --autoremove -y "${simulate[@]}" "${packages[@]}"
[ "${#simulate[@]}" -gt 0 ] || rm -f "$installed_list"
