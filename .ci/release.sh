#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CI's part for one Debian release, run on the release this runs on: the
# README's test command (fails when a test fails or when none ran), then the
# Debian package, built in its own tree with Debian's flags, and its checks
# (.ci/check-package.sh: lintian, hardening-check, reuse lint, two more builds
# from clean clones that must give the same bytes, and an install into a fresh
# root of the same release made with debootstrap, where the game must show its
# window).
set -euo pipefail
cd "$(dirname "$0")/.."
release="Debian $(cat /etc/debian_version)"
log=$(mktemp)
status=0
SECONDS=0
bash tools/test.sh 2>&1 | tee "$log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "CI ($release): tests failed (exit $status)"
    exit "$status"
fi
if ! grep -Eq '^100% tests passed, 0 tests failed out of [1-9][0-9]*' "$log"; then
    echo "CI ($release): no test ran"
    exit 1
fi
echo "CI ($release): the suite took $SECONDS s"
SECONDS=0
bash tools/package.sh
bash .ci/check-package.sh build/package/fallix_*.deb
echo "CI ($release): the package and its checks took $SECONDS s"
