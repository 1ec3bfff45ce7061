# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Wayland backend of harness.sh: a headless sway, where the program runs
# on Wayland itself and the compositor places its windows; keys and clicks
# through wayvnc's virtual keyboard and pointer, all over one VNC connection;
# the board read off grim's screenshots. wlprobe does both, as the probe.

# Compositors refuse to run as root: then they run as nobody, in a runtime
# folder of theirs. as_compositor RUNTIME COMMAND... starts COMMAND there.
as_compositor() {
    local run=$1 as_user=()
    shift
    mkdir -m 700 "$run"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody:nogroup "$run"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" "$@" &
    PIDS+=($!)
}
# Then the program and the tools use a runtime folder of their own.
own_runtime() {
    export XDG_RUNTIME_DIR="$WORK/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY
}

socket_in() { find "$1" -maxdepth 1 -type s -name "$2" | head -n 1; }
sway_up() {
    WAYLAND_DISPLAY=$(socket_in "$1" 'wayland-*')
    SWAYSOCK=$(socket_in "$1" 'sway-ipc.*')
    [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ]
}

wayland_start() {
    {
        echo "output HEADLESS-1 resolution ${1:-1024x768} position 0,0"
        [ -z "${2:-}" ] || echo "input type:keyboard repeat_delay $2"
        [ -z "${3:-}" ] || echo "input type:keyboard repeat_rate $((1000 / $3))"
        echo "xwayland disable"
    } >"$WORK/sway.conf"
    as_compositor "$WORK/sway-run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1
    wait_until 10 sway_up "$WORK/sway-run" || fail "sway did not start"
    export WAYLAND_DISPLAY SWAYSOCK
    own_runtime
    # Every window sway shows: a splash on a slow machine may be gone before a
    # look at the tree. Sway answers a subscription to ticks with a first
    # tick: then the windows are followed too, before the program starts.
    swaymsg -m -t subscribe '["window", "tick"]' >"$WORK/windows.json" &
    PIDS+=($!)
    wait_until 5 grep -q '"first": true' "$WORK/windows.json" || fail "sway did not take the subscription to its windows"

    wayvnc -u "$WORK/vnc.sock" >"$WORK/wayvnc.log" 2>&1 &
    PIDS+=($!)
    wait_until 5 [ -S "$WORK/vnc.sock" ] || fail "wayvnc did not start"
    start_probe wayland "$PROBES/wlprobe" drive "$WORK/vnc.sock"
    LAUNCH_ENV=(QT_QPA_PLATFORM=wayland)
    PLACED_AS_ASKED=
    REPEAT_SOURCE="Wayland repeat_info"
}

# The keysyms of the keys the cases use; any other key is a character.
declare -A KEYSYM=([Left]=ff51 [Right]=ff53 [Down]=ff54 [Return]=ff0d [ctrl]=ffe3 [alt]=ffe9)
keysym() { echo "${KEYSYM[$1]:-$(printf '%x' "'$1")}"; }
wayland_press() { probe key "$(keysym "$1")"; }
wayland_key_down() { probe down "$(keysym "$1")"; }
wayland_key_up() { probe up "$(keysym "$1")"; }
wayland_type() {
    local i
    for ((i = 0; i < ${#1}; i++)); do
        probe key "$(keysym "${1:i:1}")"
        sleep 0.05
    done
}
wayland_click() { probe click "$1" "$2"; }

wayland_geometry() { swaymsg -t get_tree -r | jq -r --arg title "$1" ".. | objects | $CLIENT_AREA" | head -n 1; }
# From the events so far; the last may still be coming in whole.
wayland_shown() { { jq -r --arg title "$1" ".container | $CLIENT_AREA" "$WORK/windows.json" 2>/dev/null || true; } | tail -n 1; }
CLIENT_AREA='select(.pid? != null and .name == $title)
    | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"'
wayland_has_focus() {
    swaymsg -t get_tree -r | jq -e --arg title "$1" '.. | objects | select(.focused == true and .name == $title)' >/dev/null
}
# The titles of all the clients' windows in sway's tree.
sway_windows() { swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? != null) | .name'; }
# The board where the game window was last located: a look at sway's tree at
# each look at the board would make it slow.
wayland_cells() {
    grim -t ppm -g "$GAME_X,$GAME_Y ${FALLIX_GAME_WIDTH}x$FALLIX_GAME_HEIGHT" "$WORK/shot.ppm"
    probe cells "$WORK/shot.ppm"
}
# The window's app id is the desktop entry's name.
wayland_check_entry() {
    local app_id
    app_id=$(swaymsg -t get_tree -r | jq -r --arg title "$1" '.. | objects | select(.pid? != null and .name == $title) | .app_id' |
        head -n 1)
    [ "$app_id" = io.github.fallix.Fallix ] || fail "the window's app id is \"$app_id\""
}
wayland_close() { swaymsg -q "[title=\"^${1//./\\.}\$\"] kill"; }

# A headless weston instead of sway: it draws no title bars, so Qt draws its own.
wayland_start_weston() {
    as_compositor "$WORK/weston-run" weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-1 \
        --width=1024 --height=768 >"$WORK/weston.log" 2>&1
    wait_until 10 [ -S "$WORK/weston-run/wayland-1" ] || fail "weston did not start"
    export WAYLAND_DISPLAY="$WORK/weston-run/wayland-1"
    own_runtime
    LAUNCH_ENV=(QT_QPA_PLATFORM=wayland)
}
