#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds in build/ (or $FALLIX_BUILD) and makes the Debian
# package build/package/fallix_<version>_<arch>.deb. Extra arguments go to
# CMake, e.g. -DFALLIX_TESTS=OFF for a build without the tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# dpkg-shlibdeps (dpkg-dev) works out the library dependencies; CPack needs file to find the binaries.
fallix_install_packages "${FALLIX_PACKAGES[@]}" dpkg-dev file
fallix_build "$@"
cpack -G DEB --config "$FALLIX_BUILD/CPackConfig.cmake" -B "$FALLIX_BUILD/package"
