#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and starts the game.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
fallix_install_packages "${FALLIX_PACKAGES[@]}"
fallix_build -DFALLIX_TESTS=OFF
exec "$FALLIX_BUILD/app/fallix"
