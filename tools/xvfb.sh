#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the real program under X (where it finds
# its windows and clicks: tests/e2e/layout.sh).
# fallix_start_xvfb DIR [WxH [XVFB-OPTION...]]: starts Xvfb on a free display
# with a screen of WxH pixels (1024x768 unless given) and the options given
# (its number goes to DIR/display), sets XVFB_PID, exports DISPLAY and clears what would send Qt
# elsewhere. Returns non-zero when Xvfb does not come up within 5 s.
fallix_start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768}x24" -nolisten tcp "${@:3}" 3>"$1/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.05
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(cat "$1/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
