#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the real program under X.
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

# Where the scripts find the windows and click, on a display without a window
# manager (no frames): each window at its position in the program, each
# control at the centre of its place in the window's layout (resources/*.ui).
FALLIX_GAME_X=352 # the game window's top-left corner on the screen
FALLIX_GAME_Y=162
FALLIX_GAME_WIDTH=285
FALLIX_GAME_HEIGHT=344
FALLIX_HALL_X=310 # the hall-of-fame window's
FALLIX_HALL_Y=124
# Inside the game window: NEW GAME, HALL OF FAME, the board's top-left corner.
FALLIX_NEW_GAME_DX=$((168 + 52))
FALLIX_NEW_GAME_DY=$((296 + 16))
FALLIX_HALL_OF_FAME_DX=$((168 + 52))
FALLIX_HALL_OF_FAME_DY=$((112 + 16))
FALLIX_BOARD_DX=8
FALLIX_BOARD_DY=12
# Inside the hall-of-fame window: the " x" label that closes it.
FALLIX_HALL_CLOSE_DX=$((208 + 8))
FALLIX_HALL_CLOSE_DY=$((6 + 9))
