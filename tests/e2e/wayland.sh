#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests of the real program in a Wayland session, under a headless
# sway (run as an unprivileged user when we are root: sway refuses root).
#   wayland.sh FALLIX WLPROBE native     QT_QPA_PLATFORM=wayland: the game on Wayland itself,
#                                        keys and clicks through wayvnc's virtual devices
#   wayland.sh FALLIX WLPROBE xwayland   the platform left to the program, with an X server
#                                        beside the compositor: the game takes X11; without
#                                        one, Wayland
#   wayland.sh FALLIX WLPROBE title      under a headless weston, which draws no title bars:
#                                        Qt's own shows the game window's title whole
set -euo pipefail

FALLIX=$1
WLPROBE=$2
CASE=$3
source "$(dirname "${BASH_SOURCE[0]}")/needs.sh"
case "$CASE" in
native) e2e_needs sway swaymsg wayvnc grim jq ;;
xwayland) e2e_needs Xvfb xdotool sway swaymsg jq ;;
title) e2e_needs weston weston-screenshooter ;;
esac

WORK=$(mktemp -d)
chmod 755 "$WORK"
SWAY_PID=
WESTON_PID=
VNC_PID=
GAME_PID=
XVFB_PID=
cleanup() {
    local pid
    for pid in "$GAME_PID" "$VNC_PID" "$SWAY_PID" "$WESTON_PID" "$XVFB_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb, and where the controls are in the windows.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/board.sh"

fail() {
    echo "FAIL: $*" >&2
    [ -s "$WORK/game.log" ] && sed 's/^/fallix: /' "$WORK/game.log" >&2
    [ -s "$WORK/sway.log" ] && tail -n 20 "$WORK/sway.log" | sed 's/^/sway: /' >&2
    exit 1
}

# Compositors refuse to run as root: then they run as nobody, in a runtime
# folder ($1) of theirs. Sets AS_USER, the command prefix.
compositor_user() {
    AS_USER=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody:nogroup "$1"
        AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
}

# sway, headless, with a 1024 x 768 output and a keyboard repeat of 400 ms and
# 8 a second; sets WAYLAND_DISPLAY (an absolute path) and SWAYSOCK.
start_sway() {
    local run="$WORK/sway-run"
    mkdir -m 700 "$run"
    cat >"$WORK/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1024x768 position 0,0
input type:keyboard repeat_delay 400
input type:keyboard repeat_rate 8
xwayland disable
CONF
    compositor_user "$run"
    "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
    SWAY_PID=$!
    for _ in $(seq 200); do
        WAYLAND_DISPLAY=$(find "$run" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
        SWAYSOCK=$(find "$run" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
        [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] && break
        sleep 0.05
    done
    [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] || fail "sway did not start"
    export WAYLAND_DISPLAY SWAYSOCK
    # Our own runtime folder, for the game and the tools.
    export XDG_RUNTIME_DIR="$WORK/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY
}

# "X Y WIDTH HEIGHT" of the client area of the window with this title, or nothing.
window_geometry() {
    swaymsg -t get_tree -r | jq -r --arg title "$1" '.. | objects | select(.pid? != null and .name == $title)
        | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"' | head -n 1
}

# The same once the compositor has placed the window: the first geometry of a
# new window can still change.
wait_window() {
    local geometry last=
    for _ in $(seq 200); do
        geometry=$(window_geometry "$1")
        [ -n "$geometry" ] && [ "$geometry" = "$last" ] && { echo "$geometry"; return; }
        last=$geometry
        sleep 0.05
    done
}

click_at() {
    "$WLPROBE" click "$WORK/vnc.sock" "$1" "$2"
    sleep 0.3
}
# X keysyms of the keys the game reads.
LEFT=0xff51
RIGHT=0xff53
DOWN=0xff54
CONTROL_L=0xffe3
ALT_L=0xffe9
# A key's press and release; for a modifier, alone.
key() {
    "$WLPROBE" key "$WORK/vnc.sock" "$1"
    sleep 0.3
}

# Where the game window's client area is now: the compositor may still move
# it (its title bar comes once the decoration is agreed on).
locate_game() {
    read -r GAME_X GAME_Y _ _ <<<"$(window_geometry 'Orvandel Fallix v1.0')"
}

# Occupied cells of the board (client 8, 12) as "column,row" lines.
cells() {
    locate_game
    grim -t ppm -g "$GAME_X,$GAME_Y ${FALLIX_GAME_WIDTH}x$FALLIX_GAME_HEIGHT" "$WORK/shot.ppm"
    "$WLPROBE" cells "$WORK/shot.ppm" 8 12 9 20 16
}

# Brings the next piece three rows into the well; squares, which look the same
# every way round, are dropped (a lone Alt) for the piece after. Counts them in
# $dropped.
next_turnable_piece() {
    for _ in $(seq 6); do
        key $DOWN
        key $DOWN
        key $DOWN
        [ "$(piece | shape)" != "$SQUARE" ] && return
        key $ALT_L
        dropped=$((dropped + 1))
    done
    fail "only squares came"
}

native() {
    start_sway
    wayvnc -u "$WORK/vnc.sock" >"$WORK/wayvnc.log" 2>&1 &
    VNC_PID=$!
    cd "$WORK"
    QT_QPA_PLATFORM=wayland QT_LOGGING_RULES="fallix.keyrepeat.debug=true" "$FALLIX" 2>"$WORK/game.log" &
    GAME_PID=$!

    local splash game
    splash=$(wait_window 'Starting...')
    [ -n "$splash" ] || fail "no splash window"
    [ "$(cut -d' ' -f3,4 <<<"$splash")" = "290 93" ] || fail "the splash's client area is $splash"
    game=$(wait_window 'Orvandel Fallix v1.0')
    [ -n "$game" ] || fail "the splash did not give way to the game window"
    [ -z "$(window_geometry 'Starting...')" ] || fail "the splash is still showing"
    [ "$(cut -d' ' -f3,4 <<<"$game")" = "285 344" ] || fail "the game window's client area is $game"
    # The app id names the desktop entry, which ties the window to the menu entry.
    local app_id
    app_id=$(swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? != null and .name == "Orvandel Fallix v1.0") | .app_id')
    [ "$app_id" = io.github.fallix.Fallix ] || fail "the game window's app id is \"$app_id\""
    for _ in $(seq 100); do
        [ -S "$WORK/vnc.sock" ] && break
        sleep 0.05
    done
    [ -S "$WORK/vnc.sock" ] || fail "wayvnc did not start"
    # The window may show before its first frame is drawn.
    for _ in $(seq 50); do
        [ -z "$(cells)" ] && break
        sleep 0.1
    done
    [ -z "$(cells)" ] || fail "the well is not empty before NEW GAME"

    locate_game
    click_at $((GAME_X + FALLIX_NEW_GAME_DX)) $((GAME_Y + FALLIX_NEW_GAME_DY)) # NEW GAME
    key $DOWN
    key $DOWN
    key $DOWN
    local before after
    before=$(piece)
    [ -n "$before" ] || fail "no piece on the board after NEW GAME and three steps down"
    key $LEFT
    after=$(piece)
    [ "$(min_column <<<"$after")" -eq $(($(min_column <<<"$before") - 1)) ] || fail "Left did not move the piece: $before / $after"
    key $RIGHT
    before=$(piece)
    [ "$(min_column <<<"$before")" -eq $(($(min_column <<<"$after") + 1)) ] || fail "Right did not move the piece"

    local dropped=0
    next_turnable_piece
    before=$(piece)
    key $CONTROL_L
    after=$(piece)
    [ "$(shape <<<"$before")" != "$(shape <<<"$after")" ] || fail "a lone Ctrl did not turn the piece: $before / $after"

    local landed
    landed=$(cells | awk -F, '$2 > 10' | wc -l)
    key $ALT_L
    [ "$(cells | awk -F, '$2 > 10' | wc -l)" -eq $((landed + $(wc -l <<<"$after"))) ] ||
        fail "a lone Alt did not drop the piece"

    # Ctrl held for 1.5 s on a fresh piece repeats at the compositor's repeat
    # settings (400 ms, 8 a second), and stops when it is let go.
    next_turnable_piece
    local turns=0 last now
    last=$(piece | shape)
    "$WLPROBE" key "$WORK/vnc.sock" $CONTROL_L 1500 &
    local hold_pid=$!
    while kill -0 "$hold_pid" 2>/dev/null; do
        now=$(piece | shape)
        [ "$now" != "$last" ] && turns=$((turns + 1))
        last=$now
    done
    wait "$hold_pid"
    [ "$turns" -gt 1 ] || fail "Ctrl held for 1.5 s turned the piece $turns time(s)"
    sleep 0.3
    last=$(piece | shape)
    sleep 0.5
    [ "$(piece | shape)" = "$last" ] || fail "the piece went on turning after Ctrl was let go"

    locate_game
    click_at $((GAME_X + FALLIX_HALL_OF_FAME_DX)) $((GAME_Y + FALLIX_HALL_OF_FAME_DY)) # HALL OF FAME
    local hall
    hall=$(wait_window 'HALL OF FAME')
    [ -n "$hall" ] || fail "HALL OF FAME did not open its window"
    [ "$(cut -d' ' -f3,4 <<<"$hall")" = "227 90" ] || fail "the hall window's client area is $hall"
    local hall_x hall_y
    read -r hall_x hall_y _ _ <<<"$hall"
    click_at $((hall_x + FALLIX_HALL_CLOSE_DX)) $((hall_y + FALLIX_HALL_CLOSE_DY)) # " x"
    sleep 0.3
    [ -z "$(window_geometry 'HALL OF FAME')" ] || fail "the close label did not close the hall window"

    swaymsg -q '[title="^Orvandel Fallix v1.0$"] kill'
    for _ in $(seq 400); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.05
    done
    ! kill -0 "$GAME_PID" 2>/dev/null || fail "closing the game window did not end the program"
    wait "$GAME_PID" || fail "the program ended with status $?"
    GAME_PID=

    echo "splash client area: $(cut -d' ' -f3,4 <<<"$splash"); game window client area: $(cut -d' ' -f3,4 <<<"$game") at $GAME_X,$GAME_Y (placed by sway)"
    echo "hall window client area: $(cut -d' ' -f3,4 <<<"$hall"); squares dropped: $dropped; turns while Ctrl was held: $turns"
    grep -q 'repeat settings from Wayland repeat_info: delay 400 ms, interval 125 ms' "$WORK/game.log" ||
        fail "the game did not read the compositor's repeat settings"
    sed 's/^/fallix: /' "$WORK/game.log"
}

# The game started as a Wayland desktop starts it, with the session's variables
# and XWayland's DISPLAY (Xvfb here), on a desktop named $1: Qt alone would
# take Wayland on sway, and on GNOME warn that it ignores the session type.
on_x11() {
    local display=$1 desktop=$2
    env -u QT_QPA_PLATFORM DISPLAY="$display" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP="$desktop" \
        "$FALLIX" 2>"$WORK/game.log" &
    GAME_PID=$!
    local window position
    window=$(DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --name '^Orvandel Fallix v1.0$' | head -n 1 || true)
    [ -n "$window" ] || fail "$desktop: the game window did not come up on X11"
    position=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window" |
        awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }')
    [ "$position" = "$FALLIX_GAME_X $FALLIX_GAME_Y" ] || fail "$desktop: the game window stands at $position on X11"
    [ -z "$(swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? != null) | .name')" ] ||
        fail "$desktop: a window of the game went to the Wayland compositor"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
    [ ! -s "$WORK/game.log" ] || fail "$desktop: the program printed warnings"
    echo "$desktop: on X11 at $position, nothing printed"
}

xwayland() {
    fallix_start_xvfb "$WORK" || fail "Xvfb did not start"
    local display=$DISPLAY
    start_sway
    cd "$WORK"
    on_x11 "$display" sway
    on_x11 "$display" GNOME

    # A Wayland desktop without XWayland: the game takes Wayland, and says nothing.
    env -u QT_QPA_PLATFORM -u DISPLAY XDG_SESSION_TYPE=wayland "$FALLIX" 2>"$WORK/game.log" &
    GAME_PID=$!
    [ -n "$(wait_window 'Orvandel Fallix v1.0')" ] || fail "without an X server the game window did not come up on Wayland"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
    [ ! -s "$WORK/game.log" ] || fail "without an X server the program printed warnings"
    echo "no X server: on Wayland, nothing printed"
}

# weston, headless, draws no title bars, so Qt draws its own: the title must
# show whole, centred between the icon and the buttons, not cut at the
# minimise button.
title() {
    local run="$WORK/weston-run"
    mkdir -m 700 "$run"
    compositor_user "$run"
    "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" \
        weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-1 --width=1024 --height=768 \
        >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 200); do
        [ -S "$run/wayland-1" ] && break
        sleep 0.05
    done
    [ -S "$run/wayland-1" ] || fail "weston did not start"
    export WAYLAND_DISPLAY="$run/wayland-1" XDG_RUNTIME_DIR="$WORK/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY
    cd "$WORK"
    QT_QPA_PLATFORM=wayland "$FALLIX" 2>"$WORK/game.log" &
    GAME_PID=$!

    # weston's screenshooter (allowed by --debug) writes a PNG into the current folder.
    local extent= shot
    mkdir "$WORK/shots"
    for _ in $(seq 20); do
        sleep 0.5
        rm -f "$WORK"/shots/*.png
        (cd "$WORK/shots" && timeout 10 weston-screenshooter) || continue
        shot=$(find "$WORK/shots" -name '*.png' | head -n 1)
        [ -n "$shot" ] && extent=$("$WLPROBE" title "$shot" 2>/dev/null) && break
    done
    [ -n "$extent" ] || fail "no game window in weston's screenshots"
    local first last
    read -r first last <<<"$extent"
    # The frame is 291 pixels wide; the title may reach the minimise button's
    # spacing at 214 only when it is cut there.
    [ "$first" -gt 30 ] && [ "$last" -lt 213 ] || fail "the title spans columns $first to $last of the frame"
    [ $(((first + last) / 2 - 145)) -ge -3 ] && [ $(((first + last) / 2 - 145)) -le 3 ] ||
        fail "the title spans columns $first to $last of the frame, off centre"
    echo "Qt's title bar shows the title from column $first to $last of the 291-pixel frame"
}

case "$CASE" in
native) native ;;
xwayland) xwayland ;;
title) title ;;
*) fail "unknown case $CASE" ;;
esac
echo "PASS: wayland $CASE"
