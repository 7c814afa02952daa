#!/usr/bin/env bash
# Checks the relations of the Debian package that a desktop needs: the faces, sounds and sound
# library it depends on, the Qt version it was built with, and the sound driver of PulseAudio and
# PipeWire desktops it recommends.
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
# Built on Qt's private font classes, whose layout holds for one Qt version: the package tools
# read that from Qt's symbols, and another Qt version must not satisfy it.
qt_abi="qt6-base-abi (= $(dpkg-query -W -f='${Version}' libqt6core6 | sed 's/[+~-].*//'))"
if ! dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//' | grep -qxF "$qt_abi"; then
    echo "Depends lacks $qt_abi: $(dpkg-deb -f "$deb" Depends)"
    status=1
fi
[ "$status" = 0 ] && echo "package relations in place"
exit "$status"
