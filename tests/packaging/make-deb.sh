#!/usr/bin/env bash
# Makes the Debian package as scripts/package.sh does, alone in its folder, for the checks that read
# it: a package of an older version left there would be read in its place.
# Usage: make-deb.sh CPACK-CONFIG FOLDER
set -u
config=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/*.deb
