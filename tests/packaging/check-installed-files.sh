#!/usr/bin/env bash
# Every file of the installed program is where a desktop looks for it.
# Usage: check-installed-files.sh PREFIX APP-ID ICON-SIZE...
set -u
prefix=$1
app_id=$2
shift 2
[ "$#" -gt 0 ] || { echo "no icon sizes given"; exit 1; }
status=0

expect() {
    if [ ! -s "$prefix/$1" ]; then
        echo "missing: $prefix/$1"
        status=1
    fi
}

expect bin/calcolampo
[ -x "$prefix/bin/calcolampo" ] || { echo "not executable: bin/calcolampo"; status=1; }
expect "share/applications/$app_id.desktop"
expect "share/metainfo/$app_id.metainfo.xml"
expect "share/icons/hicolor/scalable/apps/$app_id.svg"
for size in "$@"; do
    icon="share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    expect "$icon"
    if [ -s "$prefix/$icon" ]; then
        dims=$(file -b "$prefix/$icon" | grep -o '[0-9]* x [0-9]*')
        [ "$dims" = "$size x $size" ] || { echo "wrong size ($dims): $icon"; status=1; }
    fi
done
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" ||
    { echo "the desktop entry does not name the icon $app_id"; status=1; }
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    { echo "the metainfo does not launch $app_id.desktop"; status=1; }

[ "$status" = 0 ] && echo "all installed files in place"
exit "$status"
