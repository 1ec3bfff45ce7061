#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Fallix needs on Debian 12 or 13 (when missing), then configures and
# builds it out of tree in build/. Sourced by run.sh and test.sh.
set -euo pipefail

FALLIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FALLIX_BUILD=${FALLIX_BUILD:-$FALLIX_ROOT/build}

fallix_install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What the game needs to build and run, fonts included; Qt's translation tools
# (lupdate, lrelease) and Qt's own translations, for the game in other languages.
FALLIX_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
                 libxcb-xkb-dev libwayland-dev libsdl2-dev qt6-tools-dev qt6-l10n-tools
                 qt6-translations-l10n fonts-dejavu-core fonts-liberation2 fonts-dancingscript)
# What the tests need besides.
FALLIX_TEST_PACKAGES=(googletest libgtest-dev libxcb1-dev xvfb xauth xdotool acl x11-xserver-utils
                      sway wayvnc grim jq qt6-wayland weston dbus-daemon dbus-x11
                      at-spi2-core python3-dbus strace e2fsprogs)
# What the benchmarks (bench/, FALLIX_BENCH) and their whole-program script need besides.
FALLIX_BENCH_PACKAGES=(libbenchmark-dev libxcb1-dev xvfb xdotool)

fallix_build() {
    cmake -S "$FALLIX_ROOT" -B "$FALLIX_BUILD" -G Ninja "$@"
    cmake --build "$FALLIX_BUILD" -j"$(nproc)"
}
