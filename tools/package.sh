#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and makes the Debian package build/package/fallix_<version>_<arch>.deb
# (in $FALLIX_BUILD/package when that is set). The package has its own build
# tree, build/deb (or $FALLIX_PACKAGE_BUILD), built as Debian builds its
# packages: from scratch, with dpkg-buildflags' hardening flags, the program in
# /usr/games, no tests, and SOURCE_DATE_EPOCH from the last commit, so that the
# same commit gives the same package bytes in any folder. Extra arguments go to
# CMake. (A compiler launcher such as ccache with a base_dir changes the file
# names compiled into the program, and so the bytes: the package is the same
# only among builds without one, or all with the same.)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# dpkg-buildflags and dpkg-shlibdeps (dpkg-dev); CPack needs file to find the
# binaries; git dates the build.
fallix_install_packages "${FALLIX_PACKAGES[@]}" dpkg-dev file git

TREE=${FALLIX_PACKAGE_BUILD:-$FALLIX_BUILD/deb}
OUT=$FALLIX_BUILD/package

# File times in the package, and the resource compiler's, are clamped to this.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$FALLIX_ROOT" log -1 --format=%ct 2>/dev/null) || {
        # Not a git checkout: the date of the newest release in the changelog.
        newest=$(sed -n 's/^## .* (\([0-9-]*\))$/\1/p' "$FALLIX_ROOT/CHANGELOG.md" | head -n 1)
        SOURCE_DATE_EPOCH=$(date -u -d "$newest" +%s)
    }
fi
export SOURCE_DATE_EPOCH

# Debian's flags, with every hardening feature (bindnow is not on by default).
# dpkg-buildflags maps the current folder to "." in file names that go into the
# binary (-ffile-prefix-map), so it runs in the source root; a package tree
# outside it gets a map of its own. CMake reads no CPPFLAGS: they go with CXXFLAGS.
cd "$FALLIX_ROOT"
# The modes CPack gives the members of the .deb follow the umask.
umask 022
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
mkdir -p "$TREE"
TREE=$(cd "$TREE" && pwd)
case "$TREE/" in
    "$FALLIX_ROOT"/*) ;;
    *) cxxflags+=" -ffile-prefix-map=$TREE=deb" ;;
esac

cmake -S "$FALLIX_ROOT" -B "$TREE" -G Ninja -DFALLIX_TESTS=OFF -DFALLIX_INSTALL_BINDIR=games \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" "$@"
# Always from scratch, as a distribution builds: an earlier build's outputs
# would carry its own SOURCE_DATE_EPOCH (the resource compiler's file times).
cmake --build "$TREE" -j"$(nproc)" --clean-first
# Only this build's package is left there.
rm -f "$OUT"/fallix_*.deb
cpack -G DEB --config "$TREE/CPackConfig.cmake" -B "$OUT"
