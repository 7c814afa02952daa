#!/usr/bin/env bash
# Runs the regular test suite, desktop tests included, in a root of the other Debian release:
# Debian 13 on Debian 12, Debian 12 on Debian 13.
# Usage: scripts/other-release.sh [PASS...]   the passes of scripts/test.sh (default: regular)
#        scripts/other-release.sh -- COMMAND  any command, run in the checkout
#
# The root is made with debootstrap from the archive that apt uses here, and kept for the next
# run in /var/cache/calcolampo/roots (CALCOLAMPO_ROOTS); one that is missing or was left half made
# is made anew. The checkout is copied into it, builds and all kept there. The suite runs in mount
# and process namespaces of its own, so whatever it mounts or leaves running ends with it; inside
# the root a test's desktop gets no namespaces of its own, as in any chroot or container, and must
# still end all it started: any process or X server file left over after the suite fails the run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# shellcheck source=/dev/null
this_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$this_release" in
    bookworm) other_release=trixie ;;
    trixie) other_release=bookworm ;;
    *)
        echo "other-release: this is neither Debian 12 nor Debian 13 ($this_release)" >&2
        exit 1
        ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "other-release: making and entering a root takes root" >&2
    exit 1
fi
roots="${CALCOLAMPO_ROOTS:-/var/cache/calcolampo/roots}"
if [ "${CALCOLAMPO_IN_NAMESPACES:-}" != 1 ]; then
    echo "Testing on $other_release in $roots/$other_release"
    # The whole run in mount and process namespaces of its own: the root's mounts are gone, and
    # every process of the run is ended, when the run ends.
    CALCOLAMPO_IN_NAMESPACES=1 exec unshare --mount --pid --fork --kill-child \
        --mount-proc --propagation private "$0" "$@"
fi

install_missing debootstrap rsync util-linux

# The archive and the security archive that apt uses here.
archive_uri() {
    local suffix=$1
    local sources=(/etc/apt/sources.list.d/*.sources /etc/apt/sources.list)
    {
        sed -n 's/^URIs:[[:space:]]*//p' "${sources[@]}"
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' \
            "${sources[@]}"
    } 2>/dev/null | tr ' ' '\n' | grep -E -m 1 "/debian${suffix}/?\$" || true
}
mirror=$(archive_uri "")
security=$(archive_uri "-security")
if [ -z "$mirror" ]; then
    echo "other-release: apt's sources name no Debian archive" >&2
    exit 1
fi

root="$roots/$other_release"
if [ ! -e "$root/.calcolampo-ready" ]; then
    echo "Making a $other_release root in $root from $mirror"
    rm -rf "$root" "$root.partial"
    mkdir -p "$roots"
    debootstrap --variant=minbase --include=ca-certificates "$other_release" "$root.partial" "$mirror"
    {
        echo "deb $mirror $other_release main"
        echo "deb $mirror $other_release-updates main"
        [ -z "$security" ] || echo "deb $security $other_release-security main"
    } >"$root.partial/etc/apt/sources.list"
    touch "$root.partial/.calcolampo-ready"
    mv "$root.partial" "$root"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The checkout as it is here, uncommitted changes included, at its own path under /srv/checkouts
# in the root (not in /tmp, which is each run's own there); its builds stay there. The copies of
# checkouts that are gone here go too.
copies=/srv/checkouts
checkout="$copies$repo_root"
checkouts="$root/.calcolampo-checkouts"
touch "$checkouts"
while read -r path; do
    case "$path" in /?*) [ -e "$path" ] || rm -rf "${root:?}$copies$path" ;; esac
done <"$checkouts"
{
    while read -r path; do
        case "$path" in /?*) [ ! -e "$path" ] || echo "$path" ;; esac
    done <"$checkouts"
    echo "$repo_root"
} | sort -u >"$checkouts.new"
mv "$checkouts.new" "$checkouts"
mkdir -p "$root$checkout"
rsync -a --delete --exclude=/build/ --exclude=/.git/ "$repo_root/" "$root$checkout/"

command=("$@")
if [ "${command[0]:-}" = "--" ]; then
    command=("${command[@]:1}")
else
    command=(scripts/test.sh "${command[@]:-regular}")
fi
environment=(HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 CALCOLAMPO_IN_OTHER_RELEASE=1)
for name in CI CALCOLAMPO_REQUIRE_E2E TERM; do
    [ -z "${!name:-}" ] || environment+=("$name=${!name}")
done
network=()
in_root() {
    "${network[@]}" chroot "$root" /usr/bin/env -i "${environment[@]}" bash -c 'cd "$0" && exec "$@"' "$checkout" "$@"
}

# The root is no mount point of its own, as in a plain chroot; its /tmp is this run's own.
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount --rbind /sys "$root/sys"
mount --make-rslave "$root/sys"
mount -t proc proc "$root/proc"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
# What the suite needs is installed first; the suite itself then runs without the network, so that
# its X servers and buses meet no other run's.
in_root bash -c 'source scripts/common.sh &&
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}"'
network=(unshare --net)
status=0
in_root "${command[@]}" || status=$?

# What the suite started has ended with it: no process but this script, no X server lock or socket
# in the root's /tmp.
left=$(cd /proc && for pid in [0-9]*; do
    [ "$pid" = 1 ] || [ "$pid" = "$BASHPID" ] || echo "$pid $(tr '\0' ' ' <"$pid/cmdline")"
done 2>/dev/null)
if [ -n "$left" ]; then
    echo "other-release: processes left after the suite:" >&2
    echo "$left" >&2
    status=1
fi
files=$(find "$root/tmp" -maxdepth 2 \( -name '.X*-lock' -o -path '*/.X11-unix/*' \))
if [ -n "$files" ]; then
    echo "other-release: X server files left in /tmp after the suite:" >&2
    echo "$files" >&2
    status=1
fi
exit "$status"
