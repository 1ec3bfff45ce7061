#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program figures of Fallix against the floor of any program like it: a
# bare Qt 6 Widgets program (bare_qt: one 285 × 344 window, a label, a 1000 ms
# timer) built in the same run. A second floor, `bare_qt --repaint`, repaints a
# small moving block at each tick, as a falling piece does: what one small
# frame a second costs any Qt program here. Each program runs RUNS times,
# interleaved, each time under its own Xvfb, and all get the same treatment:
#   start     exec to the first window mapped (MapNotify, seen by mapwatch)
#   mem up    RssAnon and VmRSS once the game window is up (1.5 s after the splash maps)
#   idle CPU  utime+stime over 20 s at the first screen
#   game CPU  utime+stime over 12 s after a click on NEW GAME, pieces falling untouched
#   mem play  RssAnon and VmRSS after a minute of play (the 12 s, then keys)
# CPU is given from /proc/PID/stat (10 ms ticks) and, finer, from the threads'
# schedstat run time in ms. Run by hand, never by CI:
#   bench/whole.sh [RUNS]                 (default 5; PLAY_SECONDS=60 by default)
#   START_ONLY=1 bench/whole.sh [RUNS]    start times only, a second a run: the
#                                         start's spread needs more runs than the rest
set -euo pipefail

RUNS=${1:-5}
PLAY_SECONDS=${PLAY_SECONDS:-60}
START_ONLY=${START_ONLY:-}
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
source "$FALLIX_ROOT/tools/xvfb.sh"
source "$FALLIX_ROOT/tests/e2e/layout.sh"
FALLIX_BUILD=${FALLIX_BENCH_BUILD:-$FALLIX_ROOT/build-bench}
fallix_install_packages "${FALLIX_PACKAGES[@]}" "${FALLIX_BENCH_PACKAGES[@]}"
cmake -S "$FALLIX_ROOT" -B "$FALLIX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFALLIX_BENCH=ON >/dev/null
cmake --build "$FALLIX_BUILD" -j2 --target fallix bare_qt mapwatch >/dev/null

FALLIX="$FALLIX_BUILD/app/fallix"
BARE="$FALLIX_BUILD/bench/bare_qt"
MAPWATCH="$FALLIX_BUILD/bench/mapwatch"
WORK=$(mktemp -d)
RESULTS="$WORK/results"
XVFB_PID=
PROGRAM_PID=
cleanup() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

start_display() {
    rm -f "$WORK/display"
    fallix_start_xvfb "$WORK"
}

stop_display() {
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    PROGRAM_PID=
    XVFB_PID=
}

# utime + stime in ms (10 ms ticks), from the fields after the command name.
cpu_ticks_ms() {
    local hz
    hz=$(getconf CLK_TCK)
    awk -v hz="$hz" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / hz }' "/proc/$1/stat"
}
# Run time of the live threads in ms, from the scheduler's ns counters.
cpu_run_ms() {
    cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.3f", ns / 1e6 }'
}
memory_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# One run of one program; appends "name metric value" lines to RESULTS.
#   measure NAME PROGRAM [ARGS...]
measure() {
    local name=$1 pid start t0 r0
    shift
    start_display
    mkdir -p "$WORK/cwd" && cd "$WORK/cwd"
    # Through a file: the program keeps mapwatch's output open, so $(...) would wait for it to end.
    "$MAPWATCH" "$@" >"$WORK/mapped" 2>/dev/null </dev/null
    read -r pid start <"$WORK/mapped"
    PROGRAM_PID=$pid
    echo "$name start_ms $start" >>"$RESULTS"
    if [ -n "$START_ONLY" ]; then
        sleep 0.3
        cd "$WORK"
        stop_display
        return
    fi

    sleep 1.5 # the splash hands over to the game window after 1 s
    echo "$name rss_anon_up_kb $(memory_kb "$pid" RssAnon)" >>"$RESULTS"
    echo "$name vm_rss_up_kb $(memory_kb "$pid" VmRSS)" >>"$RESULTS"

    t0=$(cpu_ticks_ms "$pid"); r0=$(cpu_run_ms "$pid")
    sleep 20
    echo "$name idle20_cpu_ms $(($(cpu_ticks_ms "$pid") - t0))" >>"$RESULTS"
    echo "$name idle20_run_ms $(awk -v a="$(cpu_run_ms "$pid")" -v b="$r0" 'BEGIN { print a - b }')" >>"$RESULTS"

    xdotool mousemove $((FALLIX_GAME_X + FALLIX_NEW_GAME_DX)) $((FALLIX_GAME_Y + FALLIX_NEW_GAME_DY)) click 1
    sleep 0.5
    t0=$(cpu_ticks_ms "$pid"); r0=$(cpu_run_ms "$pid")
    sleep 12
    echo "$name game12_cpu_ms $(($(cpu_ticks_ms "$pid") - t0))" >>"$RESULTS"
    echo "$name game12_run_ms $(awk -v a="$(cpu_run_ms "$pid")" -v b="$r0" 'BEGIN { print a - b }')" >>"$RESULTS"

    # The rest of the minute: a key every half second, as a player would.
    local keys=(Left Right Down ctrl Left Down Right Right Down alt) i=0
    local end=$((SECONDS + PLAY_SECONDS - 13))
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key "${keys[i % ${#keys[@]}]}" 2>/dev/null || true
        i=$((i + 1))
        sleep 0.5
    done
    echo "$name rss_anon_play_kb $(memory_kb "$pid" RssAnon)" >>"$RESULTS"
    echo "$name vm_rss_play_kb $(memory_kb "$pid" VmRSS)" >>"$RESULTS"
    cd "$WORK"
    stop_display
}

echo "$(date -u +%Y-%m-%dT%H:%MZ)  runs: $RUNS  load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$RUNS"); do
    measure bare_qt "$BARE"
    measure fallix "$FALLIX"
    measure frame_floor "$BARE" --repaint
    echo "run $run of $RUNS done" >&2
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$RESULTS" <<'PY'
import statistics, sys
values = {}
for line in open(sys.argv[1]):
    name, metric, value = line.split()
    values.setdefault(metric, {}).setdefault(name, []).append(float(value))
targets = {"start_ms": 1.2, "rss_anon_up_kb": 1.5, "rss_anon_play_kb": 1.5, "idle20_run_ms": 1.5}
names = ("bare_qt", "fallix", "frame_floor")
print(f"{'metric':18} {'bare_qt median [min..max]':>30} {'fallix median [min..max]':>30} "
      f"{'bare_qt --repaint':>30} {'ratio':>7}  target")
for metric, by_name in values.items():
    cells = []
    for name in names:
        v = by_name.get(name, [0])
        cells.append(f"{statistics.median(v):10.2f} [{min(v):.2f}..{max(v):.2f}]")
    floor = statistics.median(by_name.get("bare_qt", [0]))
    game = statistics.median(by_name.get("fallix", [0]))
    ratio = f"{game / floor:7.2f}" if floor > 0 else "    n/a"
    target = f"<= {targets[metric]}x" if metric in targets else ""
    if metric.startswith("game12"):
        target = "fallix <= 10 ms"
    print(f"{metric:18} {cells[0]:>30} {cells[1]:>30} {cells[2]:>30} {ratio}  {target}")
PY
