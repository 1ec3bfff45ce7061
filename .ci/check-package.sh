#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package: its control fields and file list, its desktop
# entry and metainfo with the validators, then installs it with apt into a
# fresh Debian 12 root made by debootstrap and sees the installed game start
# and show its game window under Xvfb.
#   check-package.sh fallix_<version>_<arch>.deb
# Needs root and Debian's mirror (debootstrap, apt in the new root).
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"
source "$(dirname "$0")/../tools/xvfb.sh"
fallix_install_packages desktop-file-utils appstream debootstrap xvfb xdotool file

DEB=$(realpath "$1")
WORK=$(mktemp -d)
ROOT=$WORK/root
XVFB_PID=
GAME_PID=
cleanup() {
    if [ -n "$GAME_PID" ]; then
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    # debootstrap mounts these itself, and may leave them behind when it fails.
    local mounted
    for mounted in "$ROOT/proc" "$ROOT/sys"; do
        if mountpoint -q "$mounted"; then umount "$mounted" || umount -l "$mounted"; fi
    done
    rm -rf --one-file-system "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

check_control() {
    local info depends
    info=$(dpkg-deb --info "$DEB")
    grep -qx ' Package: fallix' <<<"$info" || fail "package name: $info"
    grep -qx ' Section: games' <<<"$info" || fail "section: $info"
    depends=$(dpkg-deb --field "$DEB" Depends)
    local needed
    for needed in fonts-dejavu-core fonts-liberation2 fonts-dancingscript libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
        grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
}

check_files() {
    local id=io.github.fallix.Fallix
    local expected actual
    expected=$(printf '%s\n' \
        ./usr/bin/fallix \
        "./usr/share/applications/$id.desktop" \
        "./usr/share/icons/hicolor/128x128/apps/$id.png" \
        "./usr/share/icons/hicolor/48x48/apps/$id.png" \
        "./usr/share/icons/hicolor/64x64/apps/$id.png" \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
        "./usr/share/metainfo/$id.metainfo.xml")
    actual=$(dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v '/$' | sort)
    [ "$actual" = "$expected" ] || fail "files in the package:"$'\n'"$actual"
    mkdir "$WORK/unpacked"
    dpkg-deb --extract "$DEB" "$WORK/unpacked"
    desktop-file-validate "$WORK/unpacked/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
    appstreamcli validate-tree --no-net "$WORK/unpacked" || fail "appstreamcli validate-tree"
    local size
    for size in 48 64 128; do
        file "$WORK/unpacked/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
            fail "the $size px icon is not $size x $size"
    done
}

install_into_clean_root() {
    debootstrap --variant=minbase bookworm "$ROOT" http://deb.debian.org/debian >"$WORK/debootstrap.log" 2>&1 ||
        fail "debootstrap: $(tail -n 5 "$WORK/debootstrap.log")"
    mount -t proc proc "$ROOT/proc"
    cp "$DEB" "$ROOT/tmp/fallix.deb"
    chroot "$ROOT" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$ROOT" apt-get install -y -qq --no-install-recommends /tmp/fallix.deb \
        >"$WORK/apt.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$WORK/apt.log")"
    [ -x "$ROOT/usr/bin/fallix" ] || fail "no /usr/bin/fallix in the new root"
}

# Starts the installed game in the new root with its home as the current
# directory, as a menu does, on an Xvfb display that the host's xdotool watches.
# The chroot reaches the display through its abstract socket.
start_installed_game() {
    fallix_start_xvfb "$WORK" || fail "Xvfb did not start"
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DISPLAY="$DISPLAY" HOME=/root QT_QPA_PLATFORM=xcb \
        chroot "$ROOT" sh -c 'cd "$HOME" && exec /usr/bin/fallix' >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    timeout 10 xdotool search --sync --onlyvisible --name '^Orvandel Fallix v1\.0$' >/dev/null 2>&1 ||
        fail "the installed game showed no game window: $(cat "$WORK/game.log")"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the installed game ended: $(cat "$WORK/game.log")"
}

check_control
check_files
install_into_clean_root
start_installed_game
echo "PASS: the package installs into a clean Debian root and its game window shows"
