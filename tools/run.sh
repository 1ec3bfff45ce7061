#!/usr/bin/env bash
# Sets everything up and starts the game.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
fallix_install_packages "${FALLIX_PACKAGES[@]}"
fallix_build -DFALLIX_TESTS=OFF
exec "$FALLIX_BUILD/app/fallix"
