#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows that the Debian package is reproducible: clones the commit twice (HEAD,
# or the one given) into two folders of different names and depths, builds the
# package in each with tools/package.sh under different umasks and without
# ccache, and compares the two .deb files byte for byte. Prints both checksums;
# on a difference, the files that differ. Uncommitted changes are not built.
#   check-reproducible.sh [commit]
# Takes two package builds from scratch (about a minute each on 2 cores).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/tools/setup.sh"
fallix_install_packages git

COMMIT=$(git -C "$ROOT" rev-parse --verify "${1:-HEAD}^{commit}")
if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ]; then
    echo "note: uncommitted changes in $ROOT are not part of these builds"
fi
WORK=$(mktemp -d)
trap 'rm -rf --one-file-system "$WORK"' EXIT

# build_in <folder> <umask>: the package of $COMMIT built from a fresh clone in <folder>.
build_in() {
    local dir=$1 mask=$2
    mkdir -p "$(dirname "$dir")"
    git clone --quiet --no-checkout "$ROOT" "$dir"
    git -C "$dir" checkout --quiet --detach "$COMMIT"
    # Nothing from the caller's environment chooses folders, flags or dates.
    if ! (umask "$mask" && cd "$dir" &&
          env -u FALLIX_BUILD -u FALLIX_PACKAGE_BUILD -u SOURCE_DATE_EPOCH -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
              -u DEB_BUILD_OPTIONS -u DEB_BUILD_MAINT_OPTIONS CCACHE_DISABLE=1 \
              bash tools/package.sh) >"$dir.log" 2>&1; then
        tail -n 30 "$dir.log" >&2
        echo "FAIL: the package build in $dir failed" >&2
        exit 1
    fi
}

FIRST=$WORK/a
SECOND=$WORK/second/fallix-clone
echo "Building $COMMIT in $FIRST (umask 022)"
build_in "$FIRST" 022
echo "Building $COMMIT in $SECOND (umask 002)"
build_in "$SECOND" 002

first_deb=$(echo "$FIRST"/build/package/fallix_*.deb)
second_deb=$(echo "$SECOND"/build/package/fallix_*.deb)
(cd "$WORK" && sha256sum "${first_deb#"$WORK"/}" "${second_deb#"$WORK"/}")
if cmp -s "$first_deb" "$second_deb"; then
    echo "PASS: the two packages are bit-identical"
    # For a caller that compares a package of its own with these.
    [ -z "${FALLIX_REPRODUCED_SHA256_FILE:-}" ] || sha256sum "$first_deb" | cut -d' ' -f1 >"$FALLIX_REPRODUCED_SHA256_FILE"
    exit 0
fi

echo "FAIL: the two packages differ" >&2
for side in first second; do
    deb=${side}_deb
    mkdir "$WORK/$side-unpacked"
    (cd "$WORK/$side-unpacked" && ar x "${!deb}" && mkdir data control &&
        tar -xf data.tar.* -C data && tar -xf control.tar.* -C control)
    dpkg-deb --fsys-tarfile "${!deb}" | tar -tv >"$WORK/$side-list"
    ar tv "${!deb}" >"$WORK/$side-members"
done
diff "$WORK/first-members" "$WORK/second-members" >&2 || true
diff "$WORK/first-list" "$WORK/second-list" >&2 || true
diff -r "$WORK/first-unpacked/control" "$WORK/second-unpacked/control" >&2 || true
diff -rq "$WORK/first-unpacked/data" "$WORK/second-unpacked/data" >&2 || true
echo "(diffoscope on the two .deb files shows the differences in detail)" >&2
exit 1
