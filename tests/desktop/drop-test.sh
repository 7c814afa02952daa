#!/usr/bin/env bash
# Runs the drop test on a private X server. Usage: drop-test.sh TEST-PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_x
QT_QPA_PLATFORM=xcb "$1"
