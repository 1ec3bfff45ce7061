#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bench_keys on X11 (its own Xvfb) and on native Wayland (a headless sway, run
# as nobody when we are root: sway refuses root). Run by hand:
#   bench/keys.sh BENCH_KEYS [BENCHMARK-OPTION...]
set -euo pipefail

BENCH=$(realpath "$1")
shift
WORK=$(mktemp -d)
chmod 755 "$WORK"
XVFB_PID=
SWAY_PID=
cleanup() {
    [ -n "$SWAY_PID" ] && kill "$SWAY_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../tools/xvfb.sh"

echo "== X11 (Xvfb)"
(fallix_start_xvfb "$WORK" && QT_QPA_PLATFORM=xcb "$BENCH" "$@"; kill "$XVFB_PID")

echo "== Wayland (headless sway)"
run="$WORK/sway-run"
mkdir -m 700 "$run"
printf 'output HEADLESS-1 resolution 1024x768\nxwayland disable\n' >"$WORK/sway.conf"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$run"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
socket=
for _ in $(seq 200); do
    socket=$(find "$run" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    [ -n "$socket" ] && break
    sleep 0.05
done
[ -n "$socket" ] || { echo "sway did not start" >&2; exit 1; }
mkdir -m 700 "$WORK/run"
env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=wayland "$BENCH" "$@"
