# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The X11 backend of harness.sh: Xvfb with no window manager, so every window
# stands where the program puts it and has no frame; keys and clicks as real X
# events (xdotool); the board read off the screen by xprobe, the probe.

x11_start() {
    local repeat=()
    [ -z "${2:-}" ] || repeat=(-ardelay "$2" -arinterval "$3")
    fallix_start_xvfb "$WORK" "${1:-1024x768}" "${repeat[@]}" || true
    PIDS+=("$XVFB_PID")
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    start_probe x11 "$PROBES/xprobe"
    PLACED_AS_ASKED=yes
    REPEAT_SOURCE=XKB
}

x11_press() { xdotool key "$1"; }
x11_key_down() { xdotool keydown "$1"; }
x11_key_up() { xdotool keyup "$1"; }
x11_type() { xdotool type --delay 50 "$1"; }
x11_click() { xdotool mousemove "$1" "$2" click 1; }

# The id of the visible window with exactly this title, or nothing.
x11_window() {
    xdotool search --onlyvisible --name "^${1//./\\.}\$" 2>/dev/null | head -n 1 || true
}
x11_geometry() {
    local window
    window=$(x11_window "$1")
    [ -z "$window" ] || { xdotool getwindowgeometry --shell "$window" 2>/dev/null || true; } |
        awk -F= '{ v[$1] = $2 } END { if ("X" in v) print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
}
x11_shown() { x11_geometry "$1"; }
x11_has_focus() {
    local window
    window=$(x11_window "$1")
    [ -n "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}
# The window's X11 class is the one the desktop entry names (StartupWMClass).
x11_check_entry() {
    local expected wm_class
    expected=$(sed -n 's/^StartupWMClass=//p' "$HERE/../../dist/io.github.fallix.Fallix.desktop")
    wm_class=$(probe class "$(x11_window "$1")")
    [ -n "$expected" ] && [ "$wm_class" = "fallix $expected" ] ||
        fail "the window's WM_CLASS is \"$wm_class\", the desktop entry's StartupWMClass \"$expected\""
}
x11_cells() { probe cells "$GAME_X" "$GAME_Y"; }
x11_close() { probe close "$(x11_window "$1")"; }
# Holds the keyboard as a desktop's Alt+Tab switcher does, until x11_ungrab.
x11_grab() { probe grab; }
x11_ungrab() { probe ungrab; }
# x11_picture X Y WIDTH HEIGHT FILE: those pixels of the screen into FILE (a binary PPM).
x11_picture() { probe picture "$@"; }
