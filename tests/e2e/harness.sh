#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests of the real program on a display server of its own, driven
# as a player drives it: real key presses and clicks through the display
# server, the board read off the screen.
#   harness.sh BACKEND CASE FALLIX PROBES
# BACKEND is x11 (x11.sh) or wayland (wayland.sh); CASE names a function
# case_CASE of cases.sh (dashes for underscores); PROBES is the folder of
# xprobe, wlprobe and portal. Each case is written once, in the play steps
# below, on the operations every backend gives (BACKEND_start, _press,
# _key_down, _key_up, _type, _click, _geometry, _shown, _cells, _close).
set -eEuo pipefail
# What failed last, for a case that stops on an unexpected error.
trap 'ERROR="$BASH_COMMAND (line $LINENO)"' ERR

BACKEND=$1
CASE=$2
FALLIX=$3
PROBES=$4
HERE=$(dirname "${BASH_SOURCE[0]}")
source "$HERE/layout.sh"
source "$HERE/../../tools/xvfb.sh"
source "$HERE/x11.sh"
source "$HERE/wayland.sh"
source "$HERE/cases.sh"
source "$HERE/needs.sh"
# The tools the case needs on this backend, from its "# e2e:" line in cases.sh.
declared_needs() {
    local line declaration declared=()
    while IFS= read -r line; do
        if [[ $line == "# e2e: "* ]]; then
            declared+=("${line#\# e2e: }")
        elif [[ $line == "case_${CASE//-/_}()"* ]]; then
            for declaration in "${declared[@]}"; do
                [ "${declaration%% *}" != "$BACKEND" ] || { echo "${declaration#* needs }" && return; }
            done
            return 1
        elif [[ $line =~ ^[a-z_0-9]+\(\) ]]; then
            declared=()
        fi
    done <"$HERE/cases.sh"
    return 1
}
NEEDS=$(declared_needs) || { echo "FAIL: cases.sh declares no test of case $CASE on $BACKEND" >&2 && exit 1; }
# shellcheck disable=SC2086 # one word a tool
e2e_needs $NEEDS

WORK=$(mktemp -d)
chmod 755 "$WORK"
# Processes to end on the way out, the last started first.
PIDS=()
GAME_PID=
# Set by the backend's start: what start_game gives the program besides, whether
# windows stand where the program puts them, whose repeat settings it reads.
LAUNCH_ENV=()
PLACED_AS_ASKED=
REPEAT_SOURCE=
cleanup() {
    local status=$? i
    [ "$status" -eq 0 ] || [ -n "$FAILED" ] || echo "FAIL: stopped at ${ERROR:-a signal}" >&2
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# Fails the case, with what the program printed and the end of the other logs.
FAILED=
fail() {
    FAILED=yes
    echo "FAIL: $*" >&2
    [ -s "$WORK/game.log" ] && sed 's/^/fallix: /' "$WORK/game.log" >&2
    local log
    for log in "$WORK"/*.log; do
        [ "$log" != "$WORK/game.log" ] && [ -s "$log" ] && tail -n 20 "$log" | sed "s/^/$(basename "$log" .log): /" >&2
    done
    exit 1
}

# wait_until SECONDS COMMAND...: true as soon as COMMAND is, trying every 50 ms.
wait_until() {
    local tries=$(($1 * 20))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# The backend's operations (keys by their X names: Left, ctrl, Return, ...).
# The display server's screen WIDTHxHEIGHT and key repeat, when given.
start_display() { "${BACKEND}_start" "$@"; } # [WIDTHxHEIGHT [DELAY_MS INTERVAL_MS]]
# A key or click is sent, not yet handled: the step after it waits for what it
# changes (press_until, wait_until), so a slow machine only makes a case slower.
press() { "${BACKEND}_press" "$1"; }
key_down() { "${BACKEND}_key_down" "$1"; }
key_up() { "${BACKEND}_key_up" "$1"; }
type_text() { "${BACKEND}_type" "$1"; }
click_at() { "${BACKEND}_click" "$1" "$2"; }
# "X Y WIDTH HEIGHT" of the client area of the window with this title; nothing when none shows.
geometry() { "${BACKEND}_geometry" "$1"; }
# The same as the window was last shown, if it has been (it may be gone now).
shown() { "${BACKEND}_shown" "$1"; }
# The occupied cells of the board, "column,row" a line.
cells() { "${BACKEND}_cells"; }
# Asks the window with this title to close, as its close button does.
close_window() { "${BACKEND}_close" "$1"; }
# The window with this title has the keyboard.
has_focus() { "${BACKEND}_has_focus" "$1"; }

# start_probe BACKEND COMMAND...: the backend's helper for the whole test,
# which says "ready" once up, then does what each line sent by `probe` asks.
declare -A PROBE_IN PROBE_OUT
start_probe() {
    local name=$1 ready='' in out
    shift
    mkfifo "$WORK/$name.in" "$WORK/$name.out"
    "$@" <"$WORK/$name.in" >"$WORK/$name.out" 2>"$WORK/$name-probe.log" &
    PIDS+=($!)
    exec {in}>"$WORK/$name.in" {out}<"$WORK/$name.out"
    PROBE_IN[$name]=$in
    PROBE_OUT[$name]=$out
    read -r -t 5 ready <&"$out" || true
    [ "$ready" = ready ] || fail "the $name probe did not start"
}
# Has the backend's probe do what the line says; passes on what it answers
# before its "ok".
probe() {
    local line
    echo "$*" >&"${PROBE_IN[$BACKEND]}"
    while read -r -t 5 line <&"${PROBE_OUT[$BACKEND]}"; do
        [ "$line" = ok ] && return
        echo "$line"
    done
    fail "the $BACKEND probe could not: $*"
}

# The geometry of the window with this title once it shows and stands still
# (a new window may still be moved); nothing when it does not within 10 s.
wait_window() {
    SEEN=
    if wait_until 10 window_stands "$1"; then echo "$SEEN"; fi
}
window_stands() {
    local now
    now=$(geometry "$1")
    [ -n "$now" ] && [ "$now" = "$SEEN" ] && return
    SEEN=$now
    return 1
}

no_window() { [ -z "$(geometry "$1")" ]; }
shown_once() {
    SEEN=$(shown "$1")
    [ -n "$SEEN" ]
}

# expect_window GEOMETRY NAME WIDTH HEIGHT [X Y]: the window has this client
# size, and stands at X, Y where the backend leaves windows where the program
# puts them.
expect_window() {
    local x y width height
    read -r x y width height <<<"$1"
    [ "$width $height" = "$3 $4" ] || fail "the $2's client area is ${width}x$height"
    [ -z "$PLACED_AS_ASKED" ] || [ -z "${5:-}" ] || [ "$x $y" = "$5 $6" ] || fail "the $2 stands at $x,$y"
}

# Starts the program in WORK with these environment settings (env's arguments),
# its messages into game.log.
launch() {
    : >"$WORK/game.log"
    (cd "$WORK" && exec env "$@" "$FALLIX" 2>>"$WORK/game.log") &
    GAME_PID=$!
    PIDS+=("$GAME_PID")
}

# The falling piece is told from what had landed when it came in.
# new_piece: a new piece has come in at the top (its four cells are in the top
# four rows, and nothing else there); LANDED_CELLS, the cells below; see_piece
# for it.
declare -A IS_LANDED
new_piece() {
    local cell
    mapfile -t BOARD < <(cells)
    LANDED_CELLS=()
    IS_LANDED=()
    for cell in "${BOARD[@]}"; do
        if [ "${cell#*,}" -gt 4 ]; then
            LANDED_CELLS+=("$cell")
            IS_LANDED[$cell]=1
        fi
    done
    falling_on_board
    [ "${#FALLING[@]}" -eq 4 ]
}
# see_piece: reads the board once, in this shell (a look must be quick, to see
# each turn of a held key). FALLING: the falling piece's cells ("column,row"
# words, row after row), those not among LANDED_CELLS; SHAPE and LEFT, as
# shape_of gives them.
see_piece() {
    mapfile -t BOARD < <(cells)
    falling_on_board
}
falling_on_board() {
    local cell
    FALLING=()
    for cell in "${BOARD[@]}"; do
        [ -n "${IS_LANDED[$cell]:-}" ] || FALLING+=("$cell")
    done
    shape_of "${FALLING[@]}"
}
# shape_of CELL...: SHAPE, the cells moved to the origin (a shape compared
# wherever it stands), and LEFT, their leftmost column.
shape_of() {
    local cell top=$FALLIX_BOARD_ROWS
    SHAPE='' LEFT=$FALLIX_BOARD_COLUMNS
    for cell; do
        if [ "${cell%,*}" -lt "$LEFT" ]; then LEFT=${cell%,*}; fi
        if [ "${cell#*,}" -lt "$top" ]; then top=${cell#*,}; fi
    done
    for cell; do
        SHAPE+="$((${cell%,*} - LEFT)),$((${cell#*,} - top)) "
    done
}
# A square looks the same every way round (cells come row after row).
SQUARE="0,0 1,0 0,1 1,1 "
# press_until KEY CHANGED: presses KEY, then waits up to 3 s (a slow machine)
# for the falling piece to change as CHANGED tells; false when it did not.
press_until() {
    remember_piece
    press "$1"
    wait_until 3 "$2"
}
remember_piece() { BEFORE_CELLS="${FALLING[*]}" BEFORE_SHAPE=$SHAPE BEFORE_LEFT=$LEFT; }
piece_fell() { see_piece && [ "${FALLING[*]}" != "$BEFORE_CELLS" ]; }
piece_turned() { see_piece && [ "${#FALLING[@]}" -eq 4 ] && [ "$SHAPE" != "$BEFORE_SHAPE" ]; }
piece_shifted() { see_piece && [ "${#FALLING[@]}" -eq 4 ] && [ "$LEFT" != "$BEFORE_LEFT" ]; }
# The falling piece lies on the floor or on what had landed (dropped, or
# landed: then the next piece is falling too).
piece_rests() {
    local cell
    see_piece
    for cell in "${FALLING[@]}"; do
        if [ "${cell#*,}" -eq "$FALLIX_BOARD_ROWS" ] || [ -n "${IS_LANDED[${cell%,*},$((${cell#*,} + 1))]:-}" ]; then
            return 0
        fi
    done
    return 1
}
# How often the falling piece's shape changed over about MS milliseconds.
count_turns() {
    local turns=0 last end=$(($(date +%s%N) + $1 * 1000000))
    see_piece
    last=$SHAPE
    while [ "$(date +%s%N)" -lt "$end" ]; do
        see_piece
        [ "$SHAPE" = "$last" ] || turns=$((turns + 1))
        last=$SHAPE
    done
    echo "$turns"
}
# The well now, for a message.
well() { cells | tr '\n' ' '; }

# The play steps.

# Where the game window should stand: where the program puts it, unless a case
# says otherwise (a small screen).
GAME_AT=("$FALLIX_GAME_X" "$FALLIX_GAME_Y")
# Starts the program on the backend's platform with these environment
# settings: the splash gives way to the game window, each at its size (and
# place), and the well is empty.
start_game() {
    launch "${LAUNCH_ENV[@]}" "$@"
    local splash game
    wait_until 10 shown_once "$FALLIX_SPLASH_TITLE" || fail "no splash window"
    splash=$SEEN
    game=$(wait_window "$FALLIX_GAME_TITLE")
    [ -n "$game" ] || fail "the splash did not give way to the game window"
    wait_until 2 no_window "$FALLIX_SPLASH_TITLE" || fail "the splash is still showing"
    expect_window "$splash" splash "$FALLIX_SPLASH_WIDTH" "$FALLIX_SPLASH_HEIGHT"
    expect_window "$game" "game window" "$FALLIX_GAME_WIDTH" "$FALLIX_GAME_HEIGHT" "${GAME_AT[@]}"
    # What ties the window to its menu entry, as the desktop reads it.
    "${BACKEND}_check_entry" "$FALLIX_GAME_TITLE"
    # The window may show before its first frame is drawn.
    wait_until 5 well_empty || fail "the well is not empty before NEW GAME"
}
well_empty() {
    locate_game
    [ -z "$(cells)" ]
}
# Sets GAME_X, GAME_Y, where the game window's client area stands now (a
# compositor may move a new window again when its title bar comes).
locate_game() { read -r GAME_X GAME_Y _ _ <<<"$(geometry "$FALLIX_GAME_TITLE")"; }
# Clicks at DX, DY of the game window's client area.
click_game() {
    locate_game
    click_at $((GAME_X + $1)) $((GAME_Y + $2))
}
# NEW GAME: the first piece falls wholly into the well.
new_game() {
    click_game "$FALLIX_NEW_GAME_DX" "$FALLIX_NEW_GAME_DY"
    wait_until 10 new_piece || fail "no piece came in after NEW GAME; the well: $(well)"
}

# Brings the next piece three rows down, wholly into the well; squares are
# dropped (a lone Alt) for the piece after, until one comes that a turn changes.
bring_turnable_piece() {
    local _
    for _ in $(seq 6); do
        wait_until 10 new_piece || fail "no new piece came in; the well: $(well)"
        press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
        press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
        press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
        [ "$SHAPE" != "$SQUARE" ] && return
        press alt
        wait_until 3 piece_rests || fail "a lone Alt did not drop the square: $(well)"
    done
    fail "only squares came"
}

# Left and Right move the piece a column; a lone Ctrl turns it; a lone Alt drops it.
check_moves() {
    bring_turnable_piece
    local left=$LEFT shape=$SHAPE low cell
    press_until Left piece_shifted || fail "Left did not move the piece from column $left: ${FALLING[*]}"
    [ "$LEFT" -eq $((left - 1)) ] || fail "Left did not move the piece from column $left: ${FALLING[*]}"
    press_until Right piece_shifted || fail "Right did not move the piece back to column $left: ${FALLING[*]}"
    [ "$LEFT" -eq "$left" ] || fail "Right did not move the piece back to column $left: ${FALLING[*]}"
    press_until ctrl piece_turned || fail "a lone Ctrl did not turn the piece: ${FALLING[*]}"
    [ "$SHAPE" != "$shape" ] || fail "a lone Ctrl did not turn the piece: ${FALLING[*]}"
    # At once to the bottom, below row 10, where the steps, a row a second,
    # would take it many seconds.
    low=${#FALLING[@]}
    for cell in "${LANDED_CELLS[@]}"; do
        [ "${cell#*,}" -le 10 ] || low=$((low + 1))
    done
    press alt
    wait_until 3 piece_rests || fail "a lone Alt did not drop the piece: $(well)"
    [ "$(cells_below 10)" -eq "$low" ] || fail "a lone Alt did not drop the piece below row 10: $(well)"
}
# The number of occupied cells below this row.
cells_below() { cells | awk -F, -v row="$1" '$2 > row' | wc -l; }

# Ctrl held alone for 1.5 s on a piece a turn changes: the keyboard does not
# repeat it, the game does, at the display server's delay and interval, and
# stops when it is let go.
check_held_ctrl() {
    bring_turnable_piece
    local turns
    key_down ctrl
    turns=$(count_turns 1500)
    key_up ctrl
    [ "$turns" -gt 1 ] || fail "Ctrl held for 1.5 s turned the piece $turns time(s)"
    # Nothing may change from now on, so nothing to wait for: the release has
    # 0.3 s to reach the program, and a step already due to turn it, before
    # any turn counts.
    sleep 0.3
    [ "$(count_turns 500)" -eq 0 ] || fail "the piece went on turning after Ctrl was let go"
    echo "turns seen while Ctrl was held: $turns"
}
# The program said it read the display server's repeat settings (with
# QT_LOGGING_RULES=fallix.keyrepeat.debug=true): expect_repeat DELAY_MS INTERVAL_MS.
expect_repeat() {
    grep -q "repeat settings from $REPEAT_SOURCE: delay $1 ms, interval $2 ms" "$WORK/game.log" ||
        fail "the game did not read the repeat settings of the display server"
}

# Drops piece after piece where it comes in until the well is full and the
# game over. No row fills in the middle alone, so each piece landed leaves four
# cells more; the next piece is dropped once the last has landed and the next
# shows (a key sent after the end would go to the hall window).
play_to_the_end() {
    local landed _
    wait_until 10 new_piece || fail "no new piece came in; the well: $(well)"
    landed=${#LANDED_CELLS[@]}
    for _ in $(seq 40); do
        press alt
        # Lands it at once.
        press Down
        landed=$((landed + 4))
        wait_until 10 landed_or_ended "$landed" || fail "no piece came in after the drop, and the game did not end: $(well)"
        [ -z "$(geometry "$FALLIX_HALL_TITLE")" ] || return 0
    done
}
# The game is over (the hall window shows), or more than LANDED cells are on
# the board: what has landed, and the next piece.
landed_or_ended() {
    [ -n "$(geometry "$FALLIX_HALL_TITLE")" ] || [ "$(cells | wc -l)" -gt "$1" ]
}

# HALL OF FAME opens the hall window, at its size (and place); its " x" closes it.
check_hall_of_fame() {
    click_game "$FALLIX_HALL_OF_FAME_DX" "$FALLIX_HALL_OF_FAME_DY"
    local hall
    hall=$(wait_window "$FALLIX_HALL_TITLE")
    [ -n "$hall" ] || fail "HALL OF FAME did not open its window"
    expect_window "$hall" "hall window" "$FALLIX_HALL_WIDTH" "$FALLIX_HALL_HEIGHT" "$FALLIX_HALL_X" "$FALLIX_HALL_Y"
    close_hall
}
close_hall() {
    local x y
    read -r x y _ _ <<<"$(geometry "$FALLIX_HALL_TITLE")"
    [ -n "$x" ] || fail "no hall window to close"
    click_at $((x + FALLIX_HALL_CLOSE_DX)) $((y + FALLIX_HALL_CLOSE_DY))
    wait_until 5 no_window "$FALLIX_HALL_TITLE" || fail "the close label did not close the hall window"
}

# Closing the game window ends the program, with status 0.
close_game_window() {
    close_window "$FALLIX_GAME_TITLE"
    # Up to 20 s: a slow machine, or a sanitizer's leak check at exit, takes its time.
    wait_until 20 game_ended || fail "closing the game window did not end the program"
    wait "$GAME_PID" || fail "the program ended with status $?"
    GAME_PID=
}
game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

declare -F "case_${CASE//-/_}" >/dev/null || fail "unknown case $CASE"
"case_${CASE//-/_}"
echo "PASS: $BACKEND $CASE"
