#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the project's scripts on a clean clone of the checked-out commit
# inside a Debian root of the given release, made with debootstrap: the way to
# run the suite (or build and check the package) for another supported
# release than the machine's own.
#   in-debian.sh RELEASE [SCRIPT [ARGS...]]     e.g. in-debian.sh trixie tools/test.sh
# RELEASE is bookworm, trixie, testing or sid (unstable).
# SCRIPT is a path in the clone (tools/test.sh unless given); it runs as root
# there with /proc, /sys and /dev of this machine. The root is made once, in
# build/debian-RELEASE ($FALLIX_DEBIAN_ROOT when set), and used again by later
# runs; what the script installs stays in it. Each run clones the commit anew
# into its /fallix. Needs root and Debian's mirror; uncommitted changes are
# not part of the clone.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
RELEASE=${1:?usage: in-debian.sh RELEASE [SCRIPT [ARGS...]]}
shift
[ $# -gt 0 ] || set -- tools/test.sh
fallix_install_packages debootstrap git

ROOT=${FALLIX_DEBIAN_ROOT:-$FALLIX_ROOT/build/debian-$RELEASE}
COMMIT=$(git -C "$FALLIX_ROOT" rev-parse --verify 'HEAD^{commit}')
if [ -n "$(git -C "$FALLIX_ROOT" status --porcelain --untracked-files=no)" ]; then
    echo "note: uncommitted changes in $FALLIX_ROOT are not part of the clone in the $RELEASE root"
fi

# A root whose making did not finish is made again from the start.
if [ ! -e "$ROOT/.fallix-root" ]; then
    rm -rf --one-file-system "$ROOT"
    mkdir -p "$ROOT"
    echo "Making a Debian $RELEASE root in $ROOT (debootstrap)"
    debootstrap --variant=minbase "$RELEASE" "$ROOT" http://deb.debian.org/debian >"$ROOT.debootstrap.log" 2>&1 || {
        tail -n 20 "$ROOT.debootstrap.log" >&2
        echo "FAIL: debootstrap $RELEASE" >&2
        exit 1
    }
    touch "$ROOT/.fallix-root"
fi
# apt in this root takes a Release file past its Valid-Until date. Only testing
# and unstable set one (a week ahead), and the archive a machine reaches may be
# a dated copy of Debian's, whose files then stay expired; this root is a
# scratch root for the project's scripts, and nothing else reads this setting.
echo 'Acquire::Check-Valid-Until "false";' >"$ROOT/etc/apt/apt.conf.d/99fallix-valid-until"

# Mounted for the run: the tests start X servers and compositors (/dev, /dev/shm)
# and read /proc. /dev is a recursive bind kept from sending its unmounts back
# to this machine's /dev.
MOUNTED=()
cleanup() {
    local index
    for ((index = ${#MOUNTED[@]} - 1; index >= 0; index--)); do
        umount -R "${MOUNTED[index]}" 2>/dev/null || umount -R -l "${MOUNTED[index]}" || true
    done
}
trap cleanup EXIT
mountpoint -q "$ROOT/proc" || { mount -t proc proc "$ROOT/proc" && MOUNTED+=("$ROOT/proc"); }
mountpoint -q "$ROOT/sys" || { mount -t sysfs sysfs "$ROOT/sys" && MOUNTED+=("$ROOT/sys"); }
if ! mountpoint -q "$ROOT/dev"; then
    mount --rbind /dev "$ROOT/dev"
    mount --make-rslave "$ROOT/dev"
    MOUNTED+=("$ROOT/dev")
fi
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true

rm -rf --one-file-system "$ROOT/fallix"
git clone --quiet --no-checkout "$FALLIX_ROOT" "$ROOT/fallix"
git -C "$ROOT/fallix" checkout --quiet --detach "$COMMIT"
echo "Running $* on $COMMIT in Debian $RELEASE ($(cat "$ROOT/etc/debian_version"))"
chroot "$ROOT" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    bash -c 'cd /fallix && exec bash "$@"' bash "$@"
