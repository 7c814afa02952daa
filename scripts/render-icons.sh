#!/usr/bin/env bash
# Renders the application icon's PNGs from ui/resources/calcolampo.svg.
# Needs rsvg-convert (librsvg2-bin) and pngquant; the PNGs it writes are kept in the repository.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
resources="$repo_root/ui/resources"
# The icons are named by the application id, and drawn in the sizes, that the top CMakeLists.txt
# sets.
app_id=$(sed -n 's/^set(CALCOLAMPO_APP_ID "\(.*\)")$/\1/p' "$repo_root/CMakeLists.txt")
read -r -a sizes < <(sed -n 's/^set(CALCOLAMPO_ICON_SIZES \(.*\))$/\1/p' "$repo_root/CMakeLists.txt")
source_svg="$resources/calcolampo.svg"
hicolor="$resources/icons/hicolor"

for tool in rsvg-convert pngquant; do
    if ! command -v "$tool" >/dev/null; then
        echo "render-icons: $tool is missing (Debian: librsvg2-bin, pngquant)" >&2
        exit 1
    fi
done

mkdir -p "$hicolor/scalable/apps"
cp "$source_svg" "$hicolor/scalable/apps/$app_id.svg"

for size in "${sizes[@]}"; do
    dir="$hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --output "$dir/$app_id.png" "$source_svg"
done

# The window's own icon is one 32 x 32 image in 256 colours.
pngquant --force --strip --speed 1 --output "$hicolor/32x32/apps/$app_id.png" 256 \
    "$hicolor/32x32/apps/$app_id.png"
