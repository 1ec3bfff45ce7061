#!/usr/bin/env bash
# Sets everything up and runs every test, the end-to-end ones under Xvfb included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
fallix_install_packages "${FALLIX_PACKAGES[@]}" "${FALLIX_TEST_PACKAGES[@]}"
fallix_build -DFALLIX_TESTS=ON
cd "$FALLIX_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
