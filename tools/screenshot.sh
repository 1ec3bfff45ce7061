#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshot for the software centres' listing, build/screenshot.png
# unless another file is given: a PNG of 1280 x 720 pixels (16:9, as AppStream
# asks, at least 620 wide), the game window in its middle at twice its size on
# a transparent ground, once pieces have landed and rows were removed, so that
# the display shows points and the box the next piece. Builds the game and the
# end-to-end probe in build/, then plays under Xvfb as the end-to-end case
# "screenshot" does (tests/e2e/cases.sh), a simple player choosing where each
# piece goes; the pieces come at random, so each run gives another picture.
#   screenshot.sh [OUT.png]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
OUT=$(realpath -m "${1:-$FALLIX_BUILD/screenshot.png}")
# The probe is built with the tests, which need GoogleTest and Qt Test.
fallix_install_packages "${FALLIX_PACKAGES[@]}" googletest libgtest-dev libxcb1-dev xvfb xauth xdotool python3
cmake -S "$FALLIX_ROOT" -B "$FALLIX_BUILD" -G Ninja -DFALLIX_TESTS=ON
cmake --build "$FALLIX_BUILD" -j"$(nproc)" --target fallix xprobe
FALLIX_E2E_REQUIRED=1 FALLIX_SCREENSHOT=$OUT bash "$FALLIX_ROOT/tests/e2e/harness.sh" x11 screenshot \
    "$FALLIX_BUILD/app/fallix" "$FALLIX_BUILD/tests/e2e"
