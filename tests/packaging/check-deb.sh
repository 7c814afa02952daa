#!/usr/bin/env bash
# Checks the relations of the Debian package that a desktop needs: the faces, sounds and sound
# library it depends on, Qt's libraries without a pin to one Qt build, and the sound driver of
# PulseAudio and PipeWire desktops it recommends.
# Usage: check-deb.sh FOLDER
set -u
deb=$(ls "$1"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package in $1"; exit 1; }
status=0

relation() {
    local field=$1 package=$2
    if ! dpkg-deb -f "$deb" "$field" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package"; then
        echo "$field lacks $package: $(dpkg-deb -f "$deb" "$field")"
        status=1
    fi
}

relation Recommends libcanberra-pulse
for package in fonts-liberation fonts-dejavu-core fonts-dejavu-extra sound-theme-freedesktop \
    libcanberra0; do
    relation Depends "$package"
done
# Qt as any Qt program depends on it, through the libraries it links: no pin to the one Qt build
# the package was made with, which only Qt's private API would need. Each Qt library by the name of
# the package that holds it here, which each release gives its own (libqt6core6 on Debian 12,
# libqt6core6t64 on Debian 13).
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    path=$(ldconfig -p | awk -v name="$library" '$1 == name { print $NF; exit }')
    owner=$(dpkg-query -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -z "$owner" ]; then
        echo "no installed package holds $library"
        status=1
        continue
    fi
    relation Depends "$owner"
done
if dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -q 'qt6-base-abi'; then
    echo "Depends pins the Qt build: $(dpkg-deb -f "$deb" Depends)"
    status=1
fi
[ "$status" = 0 ] && echo "package relations in place"
exit "$status"
