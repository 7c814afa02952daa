#!/usr/bin/env bash
# Runs a command on a private X server of 3840 x 2160 pixels with a window manager, as on a desktop
# that sets the font resolution Xft.dpi to DPI. Usage: x11-desktop.sh DPI COMMAND [ARG...]
set -euo pipefail

dpi=$1
shift
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/x11-session.sh"
trap 'end_started; rm -rf "$work"' EXIT

start_x 3840x2160
start_wm
# Loaded once the window manager holds the connection, so that the server keeps it.
echo "Xft.dpi: $dpi" | xrdb -merge

QT_QPA_PLATFORM=xcb "$@"
