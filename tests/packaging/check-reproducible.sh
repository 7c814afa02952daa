#!/usr/bin/env bash
# Makes the Debian package twice with scripts/package.sh, from two copies of the source in folders
# of different names and lengths, and compares the two byte for byte. diffoscope, where it is
# installed, tells what differs.
# Usage: check-reproducible.sh SOURCE FOLDER
set -u
source=$1
out=$2
rm -rf "$out"
packages=()
for copy in first second-copy-of-the-source; do
    mkdir -p "$out/$copy"
    tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$out/$copy" -xf -
    # Nothing of the caller's: the time comes from the source alone.
    env -u SOURCE_DATE_EPOCH "$out/$copy/scripts/package.sh" >"$out/$copy.log" 2>&1 ||
        { cat "$out/$copy.log"; exit 1; }
    packages+=("$(ls "$out/$copy"/build/package/*.deb | head -n 1)")
done
if ! cmp "${packages[@]}"; then
    if command -v diffoscope >/dev/null; then
        diffoscope "${packages[@]}"
    fi
    exit 1
fi
echo "the two packages are the same: $(sha256sum "${packages[0]}" | cut -d' ' -f1)"
"$source/tests/packaging/check-hardening.sh" "$(dirname "${packages[0]}")"
