#!/usr/bin/env bash
# The program in the Debian package is hardened as Debian's own: position-independent, its
# relocations read-only and bound at start (relro and now), the stack protector linked in, and on
# x86-64 its code built for control-flow protection (an end-branch at each jump target). Read with
# readelf and objdump; with hardening-check (devscripts) too where it is installed.
#
# Neither can show two of the flags on the binary: _FORTIFY_SOURCE has nothing to check in calls
# whose sizes the compiler knows (the program's memcpy calls, inlined from the C++ library, stay
# plain), and the whole program is marked for control-flow protection only if every object linked
# is, which Debian 12's C library start-up files are not. hardening-check is told to leave those two.
# Usage: check-hardening.sh FOLDER
set -u
deb=$(ls "$1"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package in $1"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
program=$unpacked/usr/bin/calcolampo
status=0

expect() {
    local what=$1
    shift
    if ! "$@" >/dev/null; then
        echo "not hardened: $what"
        status=1
    fi
}

expect "position-independent" grep -q 'Type: *DYN' <(readelf -h "$program")
expect "relro" grep -q 'GNU_RELRO' <(readelf -lW "$program")
expect "bind now" grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <(readelf -dW "$program")
expect "stack protector" grep -q '__stack_chk_fail' <(readelf --dyn-syms -W "$program")
if [ "$(uname -m)" = x86_64 ]; then
    # The C library's start-up code alone brings two.
    expect "control-flow protection" test "$(objdump -d "$program" | grep -c endbr64)" -gt 100
fi
if command -v hardening-check >/dev/null; then
    hardening-check --nofortify --nocfprotection "$program" || status=1
fi
[ "$status" = 0 ] && echo "hardened: PIE, relro, bind now, stack protector, control-flow protection"
exit "$status"
