#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on its own Xvfb display, through Qt's X11 platform.
#   x11.sh TEST_PROGRAM [GTEST-OPTION...]
set -euo pipefail
WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/needs.sh"
# Skipped with the reason where Xvfb is missing, unless the run requires it.
e2e_needs Xvfb
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
fallix_start_xvfb "$WORK" || { echo "Xvfb did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
