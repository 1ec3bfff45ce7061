#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests of the real program on its own Xvfb display, driven with
# real X key and mouse events (xdotool).
#   e2e.sh FALLIX XPROBE play-to-record | close-during-game | small-screen | held-ctrl | grab-during-hold
set -euo pipefail

FALLIX=$1
XPROBE=$2
CASE=$3
source "$(dirname "${BASH_SOURCE[0]}")/needs.sh"
e2e_needs Xvfb xdotool

WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$WORK/game.log" ] && sed 's/^/fallix: /' "$WORK/game.log" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/board.sh"
start_display() {
    fallix_start_xvfb "$WORK" "$@" || fail "Xvfb did not start"
}

# Window id of the visible window with exactly this title, waiting up to 10 s.
wait_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

visible() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# "X Y" of a window's top-left corner.
window_position() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }'
}

# Where the game window stands, unless a test moves it.
GAME_X=$FALLIX_GAME_X
GAME_Y=$FALLIX_GAME_Y

start_game() {
    cd "$WORK"
    "$FALLIX" 2>>"$WORK/game.log" &
    GAME_PID=$!
    [ -n "$(wait_window 'Starting...')" ] || fail "no splash window"
    GAME_WINDOW=$(wait_window 'Orvandel Fallix v1.0')
    [ -n "$GAME_WINDOW" ] || fail "the splash did not give way to the game window"
    sleep 0.3
    ! visible 'Starting...' || fail "the splash is still showing"
    [ "$(window_position "$GAME_WINDOW")" = "$GAME_X $GAME_Y" ] || fail "the game window stands at $(window_position "$GAME_WINDOW")"
    # A desktop ties the window to its menu entry by the X11 class the entry names.
    local wm_class
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "${BASH_SOURCE[0]}")/../../dist/io.github.fallix.Fallix.desktop")
    [ -n "$wm_class" ] && [ "$("$XPROBE" class "$GAME_WINDOW")" = "fallix $wm_class" ] ||
        fail "the game window's WM_CLASS is \"$("$XPROBE" class "$GAME_WINDOW")\", the desktop entry's StartupWMClass \"$wm_class\""
}

click_at() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.3
}
new_game() { click_at $((GAME_X + FALLIX_NEW_GAME_DX)) $((GAME_Y + FALLIX_NEW_GAME_DY)); }
hall_of_fame() { click_at $((GAME_X + FALLIX_HALL_OF_FAME_DX)) $((GAME_Y + FALLIX_HALL_OF_FAME_DY)); }
close_hall() { click_at $((FALLIX_HALL_X + FALLIX_HALL_CLOSE_DX)) $((FALLIX_HALL_Y + FALLIX_HALL_CLOSE_DY)); }
key() {
    xdotool key "$1"
    sleep 0.3
}

# Occupied cells of the board as "column,row" lines.
cells() { "$XPROBE" cells $((GAME_X + FALLIX_BOARD_DX)) $((GAME_Y + FALLIX_BOARD_DY)) 9 20 16; }

close_game_window() {
    "$XPROBE" close "$GAME_WINDOW"
    # Up to 20 s: a slow machine, or a sanitizer's leak check at exit, takes its time.
    for _ in $(seq 400); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.05
    done
    ! kill -0 "$GAME_PID" 2>/dev/null || fail "closing the game window did not end the program"
    wait "$GAME_PID" || fail "the program ended with status $?"
    GAME_PID=
}

play_to_record() {
    printf -- '-5\r\nOld\r\nkept \377 as is' >"$WORK/hall.txt"
    start_game
    new_game
    # Bring the piece wholly into the well.
    key Down
    key Down
    key Down
    local before after
    before=$(cells)
    [ -n "$before" ] || fail "no piece on the board after three steps down"

    key Left
    after=$(cells)
    [ "$(min_column <<<"$after")" -eq $(($(min_column <<<"$before") - 1)) ] || fail "Left did not move the piece: $before / $after"
    key Right
    before=$(cells)
    [ "$(min_column <<<"$before")" -eq $(($(min_column <<<"$after") + 1)) ] || fail "Right did not move the piece"

    key ctrl
    after=$(cells)
    if [ "$(shape <<<"$before")" != "$SQUARE" ]; then
        [ "$(shape <<<"$before")" != "$(shape <<<"$after")" ] || fail "a lone Ctrl did not rotate: $before / $after"
    fi

    key alt
    [ "$(max_row <<<"$(cells)")" -eq 20 ] || fail "a lone Alt did not drop the piece"

    # Drop and land piece after piece in the middle until the well is full.
    for _ in $(seq 40); do
        visible 'HALL OF FAME' && break
        key alt
        key Down
    done
    visible 'HALL OF FAME' || fail "the game did not end with a record"
    xdotool type --delay 50 Eve
    key Return
    printf -- '0\r\nEve\r\nkept \377 as is' >"$WORK/expected"
    cmp -s "$WORK/hall.txt" "$WORK/expected" || fail "hall.txt is $(od -c "$WORK/hall.txt")"

    close_hall
    ! visible 'HALL OF FAME' || fail "the close label did not close the hall window"
    close_game_window
    cmp -s "$WORK/hall.txt" "$WORK/expected" || fail "hall.txt changed on the way out"
}

close_during_game() {
    printf '1200\r\nAnn' >"$WORK/hall.txt"
    start_game
    new_game
    key Down
    close_game_window
    [ "$(cat "$WORK/hall.txt")" = $'1200\r\nAnn' ] || fail "hall.txt changed"
}

# A 640 x 480 screen: the game window moves up just enough to fit, the hall
# window fits where it is.
small_screen() {
    GAME_Y=$((480 - FALLIX_GAME_HEIGHT))
    start_game
    new_game
    key Down
    [ -n "$(cells)" ] || fail "no piece on the board of the moved window"
    hall_of_fame
    local hall
    hall=$(wait_window 'HALL OF FAME')
    [ -n "$hall" ] || fail "HALL OF FAME did not open its window"
    [ "$(window_position "$hall")" = "$FALLIX_HALL_X $FALLIX_HALL_Y" ] || fail "the hall window stands at $(window_position "$hall")"
    close_hall
    ! visible 'HALL OF FAME' || fail "the close label did not close the hall window"
    close_game_window
}

# How often the falling piece's shape changed over $1 looks at it.
count_turns() {
    local turns=0 last now
    last=$(piece | shape)
    for _ in $(seq "$1"); do
        now=$(piece | shape)
        [ "$now" != "$last" ] && turns=$((turns + 1))
        last=$now
    done
    echo "$turns"
}

# Starts a game and brings a falling piece that a turn changes, a few rows
# down: a square looks the same every way round, so squares are dropped.
start_with_a_turnable_piece() {
    start_game
    new_game
    local _
    for _ in $(seq 6); do
        key Down
        key Down
        key Down
        [ "$(piece | shape)" != "$SQUARE" ] && return
        key alt
    done
    fail "only squares came"
}

# Ctrl held alone for 1.5 s: the keyboard does not repeat it, the game does, at
# the desktop's delay and interval (set here to 400 ms and 125 ms), and stops
# when it is let go.
held_ctrl() {
    export QT_LOGGING_RULES="fallix.keyrepeat.debug=true"
    start_with_a_turnable_piece

    local turns=0 last now
    last=$(piece | shape)
    xdotool keydown ctrl
    local end=$(($(date +%s%N) + 1500000000))
    while [ "$(date +%s%N)" -lt "$end" ]; do
        now=$(piece | shape)
        [ "$now" != "$last" ] && turns=$((turns + 1))
        last=$now
        sleep 0.02
    done
    xdotool keyup ctrl
    [ "$turns" -gt 1 ] || fail "Ctrl held for 1.5 s turned the piece $turns time(s)"
    sleep 0.1
    last=$(piece | shape)
    for _ in $(seq 10); do
        sleep 0.05
        [ "$(piece | shape)" = "$last" ] || fail "the piece went on turning after Ctrl was let go"
    done

    grep -q 'repeat settings from XKB: delay 400 ms, interval 125 ms' "$WORK/game.log" ||
        fail "the game did not read the desktop's repeat settings"
    echo "turns seen while Ctrl was held: $turns; $(grep -m1 'repeat settings' "$WORK/game.log")"
    close_game_window
}

# Ctrl held until it repeats fast (every 20 ms here), then the desktop's
# Alt+Tab switcher grabs the keyboard: the repeat ends at once, not only when
# Qt gives the focus up a moment later.
grab_during_hold() {
    start_with_a_turnable_piece
    local changes
    xdotool keydown ctrl
    sleep 0.4
    changes=$(count_turns 15)
    "$XPROBE" grab 1000 >"$WORK/grab" &
    local grab_pid=$!
    for _ in $(seq 100); do
        [ -s "$WORK/grab" ] && break
        sleep 0.01
    done
    # A tick already due as the grab came may still turn it once.
    sleep 0.03
    local turns_in_grab
    turns_in_grab=$(count_turns 15)
    wait "$grab_pid" || fail "could not grab the keyboard"
    xdotool keyup ctrl
    [ "$changes" -gt 0 ] || fail "Ctrl held did not repeat"
    [ "$turns_in_grab" -eq 0 ] || fail "the piece turned $turns_in_grab time(s) while another client held the keyboard"
    close_game_window
}

case "$CASE" in
play-to-record) start_display; play_to_record ;;
close-during-game) start_display; close_during_game ;;
small-screen) start_display 640x480; small_screen ;;
held-ctrl) start_display 1024x768 -ardelay 400 -arinterval 125; held_ctrl ;;
grab-during-hold) start_display 1024x768 -ardelay 200 -arinterval 20; grab_during_hold ;;
*) fail "unknown case $CASE" ;;
esac
echo "PASS: $CASE"
