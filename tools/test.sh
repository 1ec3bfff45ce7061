#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs every test, the end-to-end ones under Xvfb and
# the Wayland compositors included: a missing tool fails them, never skips them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
fallix_install_packages "${FALLIX_PACKAGES[@]}" "${FALLIX_TEST_PACKAGES[@]}"
fallix_build -DFALLIX_TESTS=ON -DFALLIX_E2E_REQUIRED=ON
cd "$FALLIX_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
