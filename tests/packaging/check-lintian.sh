#!/usr/bin/env bash
# Debian's own checker on the package, pedantic: any error or warning fails. Informational tags are
# printed too, and every tag with its explanation. Overrides are not heeded: the package is to pass
# as it is.
# Usage: check-lintian.sh LINTIAN FOLDER
set -u
lintian=$1
deb=$(ls "$2"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package in $2"; exit 1; }
"$lintian" --pedantic --display-info --info --no-override --fail-on error,warning "$deb" || exit 1
echo "lintian: no error and no warning"
