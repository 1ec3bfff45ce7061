# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end cases: case_NAME runs as `harness.sh BACKEND NAME`. A case starts
# the display server (start_display) and the program (start_game), then plays
# with the steps and operations of harness.sh, the same on every backend; what
# only one display server has is a function of its backend (x11_grab).
#
# The lines right above a case's function declare its tests, one a backend,
# which CMakeLists.txt registers (e2e.NAME on x11, e2e.BACKEND.NAME on another)
# and harness.sh checks the tools of:
#   # e2e: BACKEND [timeout SECONDS] [under COMMAND] needs TOOL...
# SECONDS: the test's time limit, 120 unless given; COMMAND: what the harness
# runs under (dbus-run-session: a session bus of its own); TOOL: the programs
# it drives the game with, without which it is skipped (needs.sh).

# A whole game: the keys move, turn and drop; pieces dropped in the middle fill
# the well; the game ends with a record over a negative best score, the name
# typed is saved, and the rest of the record file is kept byte for byte.
# e2e: x11 needs Xvfb xdotool
# e2e: wayland needs sway swaymsg wayvnc grim jq
case_play_to_record() {
    printf -- '-5\r\nOld\r\nkept \377 as is' >"$WORK/hall.txt"
    start_display
    start_game
    new_game
    check_moves
    play_to_the_end
    expect_name_box
    type_text Eve
    press Return
    printf -- '0\r\nEve\r\nkept \377 as is' >"$WORK/expected"
    wait_until 5 cmp -s "$WORK/hall.txt" "$WORK/expected" || fail "hall.txt is $(od -c "$WORK/hall.txt")"
    close_hall
    close_game_window
    cmp -s "$WORK/hall.txt" "$WORK/expected" || fail "hall.txt changed on the way out"
}

# Another program holds the record file's lock while the player saves, and the
# player clicks " x" and NEW GAME at once: the save gives up within its short
# wait and says so, nothing of the clicks runs inside it, and the hall window
# stays; " x" then says the record was not saved. A new game plays as usual for
# longer than the other program holds on, and the file keeps the record it had.
# e2e: x11 needs Xvfb xdotool /usr/bin/python3
case_save_while_locked() {
    play_to_a_record_with_the_file_locked
    local hall_x hall_y
    read -r hall_x hall_y _ _ <<<"$(geometry "$FALLIX_HALL_TITLE")"
    type_text Eve
    press Return
    click_at $((hall_x + FALLIX_HALL_CLOSE_DX)) $((hall_y + FALLIX_HALL_CLOSE_DY))
    click_game "$FALLIX_NEW_GAME_DX" "$FALLIX_NEW_GAME_DY"
    close_message "the save that met the lock said nothing"
    [ -n "$(geometry "$FALLIX_HALL_TITLE")" ] || fail "the hall window closed after the failed save"
    close_hall
    close_message "closing the hall window did not say the record was lost"
    new_game
    # A step a second: the piece falls, and the keys move it, until the lock is long gone.
    local until=$(($(date +%s) + 8))
    while [ "$(date +%s)" -lt "$until" ]; do
        see_piece
        remember_piece
        wait_until 3 piece_fell || fail "the new game's piece stopped falling: $(well)"
        [ -z "$(geometry "$FALLIX_MESSAGE_TITLE")" ] || fail "a message showed during the new game"
    done
    press_until Left piece_shifted || fail "Left did not move the new game's piece: ${FALLING[*]}"
    [ "$(cat "$WORK/hall.txt")" = $'-5\r\nOld' ] || fail "hall.txt is $(od -c "$WORK/hall.txt")"
    close_game_window
}
# Asked to end (SIGTERM, as a session's end does) while a save waits for
# another program's lock: the save is over first, the program ends within
# moments, and says that the record was not saved; the file keeps the old one.
# e2e: x11 needs Xvfb xdotool /usr/bin/python3
case_quit_during_save() {
    play_to_a_record_with_the_file_locked
    type_text Eve
    press Return
    wait_until 5 save_begun || fail "Enter began no save"
    kill -TERM "$GAME_PID"
    wait_until 5 game_ended || fail "the program asked to end during a save went on"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    [ "$status" -eq 143 ] || fail "the program asked to end ended with status $status"
    grep -qx 'fallix: The record of 0 was not saved.' "$WORK/game.log" || fail "the program did not say that the record was lost"
    [ "$(cat "$WORK/hall.txt")" = $'-5\r\nOld' ] || fail "hall.txt is $(od -c "$WORK/hall.txt")"
}
# The game ended with a record and the hall window has the keyboard for the name.
expect_name_box() {
    [ -n "$(geometry "$FALLIX_HALL_TITLE")" ] || fail "the game did not end with a record"
    wait_until 5 has_focus "$FALLIX_HALL_TITLE" || fail "the hall window did not take the keyboard for the name"
}
# A game over the record -5 by Old, played to its end; then another program
# holds the record file's lock for 6 s.
play_to_a_record_with_the_file_locked() {
    printf -- '-5\r\nOld' >"$WORK/hall.txt"
    start_display
    start_game
    new_game
    play_to_the_end
    expect_name_box
    hold_record_lock 6
}
# The program holds hall.txt open to save it, or has said why the save failed.
save_begun() {
    ls -l "/proc/$GAME_PID/fd" 2>/dev/null | grep -q '/hall\.txt$' || [ -n "$(geometry "$FALLIX_MESSAGE_TITLE")" ]
}
# hold_record_lock SECONDS: another program holds a write lock on hall.txt for
# that long, from the moment this returns.
hold_record_lock() {
    (cd "$WORK" && exec /usr/bin/python3 -c '
import fcntl, sys, time
f = open("hall.txt", "r+")
fcntl.lockf(f, fcntl.LOCK_EX)
open("locked", "w").close()
time.sleep(float(sys.argv[1]))
' "$1" 2>>"$WORK/lock.log") &
    PIDS+=($!)
    wait_until 5 test -e "$WORK/locked" || fail "the other program did not take the lock"
}
# close_message WHY: a message box shows (WHY fails the case when none does),
# and closes.
close_message() {
    [ -n "$(wait_window "$FALLIX_MESSAGE_TITLE")" ] || fail "$1"
    close_window "$FALLIX_MESSAGE_TITLE"
    wait_until 5 no_window "$FALLIX_MESSAGE_TITLE" || fail "the message box did not close"
}

# HALL OF FAME during a game, then " x": with no window manager to hand the
# focus on, the keys come back to the game and the arrows move the piece.
# e2e: x11 needs Xvfb xdotool
case_keys_after_hall() {
    start_display
    start_game
    new_game
    press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
    press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
    check_hall_of_fame
    wait_until 5 has_focus "$FALLIX_GAME_TITLE" || fail "the keyboard did not come back to the game window"
    see_piece
    local left=$LEFT
    press_until Left piece_shifted || fail "Left after the hall window did not move the piece from column $left: ${FALLING[*]}"
    [ "$LEFT" -eq $((left - 1)) ] || fail "Left after the hall window did not move the piece from column $left: ${FALLING[*]}"
    close_game_window
}

# Started with no session bus and no runtime folder in the environment (over
# ssh -X, after su), the program starts no bus of its own: no process of it
# outlives the game, and it writes nothing in the home folder and nothing in
# the temporary folder but the runtime folder that Qt makes itself.
# e2e: x11 needs Xvfb xdotool dbus-launch
case_no_session_bus() {
    mkdir "$WORK/home" "$WORK/tmp"
    start_display
    start_game -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR HOME="$WORK/home" TMPDIR="$WORK/tmp"
    new_game
    press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
    close_game_window
    local proc left=()
    for proc in /proc/[0-9]*; do
        grep -qzx "HOME=$WORK/home" "$proc/environ" 2>/dev/null && left+=("$(tr '\0' ' ' <"$proc/cmdline")")
    done
    [ ${#left[@]} -eq 0 ] || fail "left running: ${left[*]}"
    [ -z "$(ls -A "$WORK/home")" ] || fail "the home folder holds $(ls -A "$WORK/home")"
    [ -z "$(ls -A "$WORK/tmp" | grep -v '^runtime-')" ] || fail "the temporary folder holds $(ls -A "$WORK/tmp")"
}

# The game on a session bus with the desktop's accessibility bus (at-spi2's
# bus launcher), a screen reader on, as Orca meets it: the points display,
# painted digits, reads in words, before and after rows are removed. It plays
# until a row is removed, a few seconds a piece.
# e2e: x11 timeout 300 under dbus-run-session needs Xvfb xdotool dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3
case_accessible_points() {
    # Its socket in a folder of this case's, not the user's one that another
    # run at the same time would take over.
    mkdir -m 700 "$WORK/atspi-run"
    XDG_RUNTIME_DIR="$WORK/atspi-run" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
    PIDS+=($!)
    wait_until 5 bus_has org.a11y.Bus || fail "the accessibility bus launcher did not start"
    start_display
    # A screen reader turns accessibility on through the desktop's settings,
    # which a bare session has not: Qt is told directly.
    start_game QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    new_game
    wait_until 10 read_aloud "Points: " "Points: 0" || fail "a screen reader reads the points as \"$READ\""
    remove_a_row points_read
    # One landing removes one to four rows: 100 × n² points.
    case $POINTS in
    100 | 400 | 900 | 1600) echo "a screen reader read \"Points: $POINTS\" after the first rows were removed" ;;
    *) fail "after the first rows were removed a screen reader read \"Points: $POINTS\"" ;;
    esac
    close_game_window
}
# remove_a_row REMOVED: plays piece after piece as a simple player would
# (place.py chooses) until REMOVED, asked once the next piece has come in
# after each landing, says rows were removed. Each key waits for what it
# changes on the screen (press_until): the piece is seen in each of its turns,
# then turned and moved until it stands as chosen.
remove_a_row() {
    local piece turn shapes chosen turns move target_shape target_left
    for piece in $(seq 40); do
        wait_until 10 new_piece || fail "no new piece came in; the well: $(well)"
        # Wholly in the well before it turns.
        press_until Down piece_fell
        shapes=("${FALLING[*]}")
        # A square does not turn; the others show all their turns, the fourth
        # back where they began.
        if press_until ctrl piece_turned; then
            shapes+=("${FALLING[*]}")
            press_until ctrl piece_turned || fail "the piece turned once, then not: ${FALLING[*]}"
            shapes+=("${FALLING[*]}")
            press_until ctrl piece_turned || fail "the piece turned twice, then not: ${FALLING[*]}"
            shapes+=("${FALLING[*]}")
            press_until ctrl piece_turned || fail "the piece turned three times, then not: ${FALLING[*]}"
        fi
        chosen=$(/usr/bin/python3 "$HERE/place.py" "${LANDED_CELLS[*]}" "${shapes[@]}")
        read -r turns move <<<"$chosen"
        # shellcheck disable=SC2086 # the cells, one word each
        shape_of ${shapes[turns]}
        target_shape=$SHAPE
        target_left=$((LEFT + move))
        echo "piece $piece: $turns turns, to column $target_left" >>"$WORK/play.log"
        # Where it stands now (shape_of set SHAPE and LEFT to the chosen turn).
        see_piece
        for ((turn = 0; turn < turns; turn++)); do
            press_until ctrl piece_turned || fail "the piece did not turn: ${FALLING[*]}"
        done
        [ "$SHAPE" = "$target_shape" ] || fail "the piece turned to $SHAPE, not $target_shape"
        while [ "$LEFT" -gt "$target_left" ]; do
            press_until Left piece_shifted || fail "the piece did not move left: ${FALLING[*]}"
        done
        while [ "$LEFT" -lt "$target_left" ]; do
            press_until Right piece_shifted || fail "the piece did not move right: ${FALLING[*]}"
        done
        LANDED_BEFORE=${#LANDED_CELLS[@]}
        press alt
        # The piece lands at the next step, and the next one comes in.
        wait_until 5 new_piece || fail "no piece came in after the drop; the well: $(well)"
        "$1" || continue
        echo "rows removed by piece $piece"
        return
    done
    fail "40 pieces removed no row; the well: $(well)"
}
# POINTS: what a screen reader reads of the points now, when they are not 0;
# the accessibility bus of a loaded machine may not answer at the first question.
points_read() {
    wait_until 10 heard "Points: " || fail "a screen reader reads no points"
    [ "$READ" != "Points: 0" ] || return 1
    POINTS=${READ#Points: }
    [ -n "$POINTS" ] || fail "no points to read"
}
# The piece that landed last left fewer cells in the well than it brought.
rows_gone() { [ "${#LANDED_CELLS[@]}" -lt $((LANDED_BEFORE + 4)) ]; }
bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
# heard PREFIX: a screen reader reads an accessible name that starts with
# PREFIX (READ: what it reads).
heard() {
    READ=$(/usr/bin/python3 "$HERE/atspi-name.py" "$1" 2>>"$WORK/atspi.log" || true)
    [ -n "$READ" ]
}
# read_aloud PREFIX EXPECTED: and it is EXPECTED.
read_aloud() { heard "$1" && [ "$READ" = "$2" ]; }

# e2e: x11 needs Xvfb xdotool
case_close_during_game() {
    printf '1200\r\nAnn' >"$WORK/hall.txt"
    start_display
    start_game
    new_game
    press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
    close_game_window
    [ "$(cat "$WORK/hall.txt")" = $'1200\r\nAnn' ] || fail "hall.txt changed"
}

# A 640 x 480 screen: the game window moves up just enough to fit, the hall
# window fits where it is.
# e2e: x11 needs Xvfb xdotool
case_small_screen() {
    start_display 640x480
    GAME_AT=("$FALLIX_GAME_X" $((480 - FALLIX_GAME_HEIGHT)))
    start_game
    new_game
    press_until Down piece_fell || fail "Down did not move the piece: ${FALLING[*]}"
    [ -n "$(cells)" ] || fail "no piece on the board of the moved window"
    check_hall_of_fame
    close_game_window
}

# e2e: x11 needs Xvfb xdotool
case_held_ctrl() {
    start_display 1024x768 400 125
    start_game QT_LOGGING_RULES=fallix.keyrepeat.debug=true
    new_game
    check_held_ctrl
    expect_repeat 400 125
    close_game_window
}

# X11: Ctrl held until it repeats fast, then the desktop's Alt+Tab switcher
# grabs the keyboard: the repeat ends at once, not only when Qt gives the
# focus up a moment later.
# e2e: x11 needs Xvfb xdotool
case_grab_during_hold() {
    start_display 1024x768 200 20
    start_game
    new_game
    bring_turnable_piece
    local turns turns_in_grab
    remember_piece
    key_down ctrl
    # Until it repeats: a turn on the press, another on the first repeat.
    wait_until 3 piece_turned || fail "Ctrl did not turn the piece: ${FALLING[*]}"
    remember_piece
    wait_until 3 piece_turned || fail "Ctrl held did not repeat: ${FALLING[*]}"
    turns=$(count_turns 300)
    x11_grab
    # A tick already due as the grab came may still turn it once.
    sleep 0.03
    turns_in_grab=$(count_turns 300)
    x11_ungrab
    key_up ctrl
    [ "$turns" -gt 0 ] || fail "Ctrl held did not repeat (${FALLING[*]})"
    [ "$turns_in_grab" -eq 0 ] || fail "the piece turned $turns_in_grab time(s) while another client held the keyboard"
    close_game_window
}

# The program on Wayland itself: the windows at their sizes, keys, held Ctrl
# at the compositor's repeat settings, the hall window, closing.
# e2e: wayland needs sway swaymsg wayvnc grim jq
case_native() {
    start_display 1024x768 400 125
    start_game QT_LOGGING_RULES=fallix.keyrepeat.debug=true
    new_game
    check_moves
    check_held_ctrl
    check_hall_of_fame
    close_game_window
    expect_repeat 400 125
}

# The game started as a Wayland desktop starts it, with the session's
# variables (a UTF-8 locale, the session type) and XWayland's DISPLAY (Xvfb
# here), on a desktop named sway or GNOME: Qt alone would take Wayland on sway,
# and on GNOME warn that it ignores the session type. The program takes X11,
# at its place, and says nothing. Without an X server it takes Wayland, and
# says nothing. The session bus (run by dbus-run-session) has a desktop
# portal, as a desktop's has, that knows the menu entry's name: Qt 6.10 and
# later register the program with it under its desktop file name, and warn
# when the portal is missing or refuses that name.
# e2e: wayland under dbus-run-session needs Xvfb xdotool sway swaymsg jq
case_xwayland() {
    start_probe portal "$PROBES/portal" io.github.fallix.Fallix
    x11_start
    local display=$DISPLAY desktop game session=(-u QT_QPA_PLATFORM -u LC_ALL LANG=C.UTF-8 XDG_SESSION_TYPE=wayland)
    start_display
    for desktop in sway GNOME; do
        launch "${session[@]}" DISPLAY="$display" XDG_CURRENT_DESKTOP="$desktop"
        game=$(DISPLAY=$display BACKEND=x11 wait_window "$FALLIX_GAME_TITLE")
        [ -n "$game" ] || fail "$desktop: the game window did not come up on X11"
        [ "$(cut -d' ' -f1,2 <<<"$game")" = "$FALLIX_GAME_X $FALLIX_GAME_Y" ] ||
            fail "$desktop: the game window stands at $game on X11"
        [ -z "$(sway_windows)" ] || fail "$desktop: a window of the game went to the Wayland compositor"
        DISPLAY=$display BACKEND=x11 close_game_window
        [ ! -s "$WORK/game.log" ] || fail "$desktop: the program printed warnings"
    done

    launch -u DISPLAY "${session[@]}"
    [ -n "$(wait_window "$FALLIX_GAME_TITLE")" ] || fail "without an X server the game window did not come up on Wayland"
    close_game_window
    [ ! -s "$WORK/game.log" ] || fail "without an X server the program printed warnings"
}

# Qt's own title bar, under weston, shows the title whole, centred between the
# icon and the buttons, not cut at the minimise button.
# e2e: wayland needs weston weston-screenshooter
case_title() {
    wayland_start_weston
    launch "${LAUNCH_ENV[@]}"
    mkdir "$WORK/shots"
    wait_until 10 title_seen || fail "no game window in weston's screenshots"
    # Qt's frame is 6 pixels wider than the window; the title may reach the
    # minimise button's spacing, 77 pixels short of its right edge, only when
    # it is cut there.
    local first last frame=$((FALLIX_GAME_WIDTH + 6)) off_centre
    read -r first last <"$WORK/title"
    [ "$first" -gt 30 ] && [ "$last" -lt $((frame - 78)) ] || fail "the title spans columns $first to $last of the frame"
    off_centre=$(((first + last) / 2 - frame / 2))
    [ "${off_centre#-}" -le 3 ] || fail "the title spans columns $first to $last of the frame, off centre"
    echo "Qt's title bar shows the title from column $first to $last of the $frame-pixel frame"
}

# weston's screenshooter (allowed by --debug) writes a PNG into the current
# folder; wlprobe finds the game window and the text of its title bar in it.
title_seen() {
    local first
    rm -f "$WORK"/shots/*.png
    (cd "$WORK/shots" && timeout 10 weston-screenshooter) || return 1
    "$PROBES/wlprobe" title "$(find "$WORK/shots" -name '*.png' | head -n 1)" >"$WORK/title" 2>/dev/null &&
        read -r first _ <"$WORK/title" && [ "$first" -ge 0 ]
}

# The software centres' screenshot (tools/screenshot.sh makes it with this
# case): the game window once rows were removed, with landed pieces, points on
# the display and the next piece in its box, in the middle of a transparent
# 16:9 picture of 1280 x 720 pixels, each pixel drawn twice as wide and high.
# Written to $FALLIX_SCREENSHOT when that is set.
# e2e: x11 timeout 300 needs Xvfb xdotool /usr/bin/python3
case_screenshot() {
    start_display
    start_game
    new_game
    remove_a_row rows_gone
    locate_game
    x11_picture "$GAME_X" "$GAME_Y" "$FALLIX_GAME_WIDTH" "$FALLIX_GAME_HEIGHT" "$WORK/window.ppm"
    /usr/bin/python3 "$HERE/screenshot.py" "$WORK/window.ppm" 1280 720 2 "$WORK/screenshot.png" ||
        fail "no screenshot made of the game window"
    head -c 24 "$WORK/screenshot.png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a0000000d4948445200000500000002d0$' ||
        fail "the screenshot is not a PNG of 1280 x 720 pixels"
    if [ -n "${FALLIX_SCREENSHOT:-}" ]; then
        cp "$WORK/screenshot.png" "$FALLIX_SCREENSHOT"
        echo "the screenshot is in $FALLIX_SCREENSHOT"
    fi
    close_game_window
}
