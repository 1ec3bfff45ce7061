#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package: its control fields and file list, its desktop
# entry and metainfo with the validators, the software catalogue that
# AppStream's builder makes of it (appstreamcli compose), lintian (no error, no warning),
# hardening-check on the program, reuse lint on the source tree, and that two
# builds of the commit from clean clones in two folders are bit-identical
# (tools/check-reproducible.sh); then installs it with apt into a fresh Debian
# root of the release it runs on (12, 13, or unstable on testing and
# unstable), made by debootstrap, and sees the installed game, started as its
# desktop entry says, show its game window under Xvfb.
#   check-package.sh fallix_<version>_<arch>.deb
# Needs root and Debian's mirror (debootstrap, apt in the new root). Takes
# about 4 minutes on 2 cores: 2 for the two package builds, 2 for the new root.
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"
source "$(dirname "$0")/../tools/xvfb.sh"
# hardening-check is in devscripts and reads the program with binutils;
# dpkg-buildflags (dpkg-dev) says which hardening this release gives.
# appstreamcli compose reads the scalable icon through gdk-pixbuf's SVG loader
# (librsvg2-common), as the archive's catalogue builder has it.
fallix_install_packages desktop-file-utils appstream appstream-compose librsvg2-common debootstrap xvfb xdotool file \
    lintian devscripts binutils reuse git mandoc dpkg-dev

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
    grep -qx ' Suggests: qt6-wayland' <<<"$info" || fail "suggests: $info"
    depends=$(dpkg-deb --field "$DEB" Depends)
    local needed
    # Debian 13 renamed Qt's core library for its 64-bit time_t (libqt6core6t64).
    for needed in fonts-dejavu-core fonts-liberation2 fonts-dancingscript libc6 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6; do
        grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
}

# appstreamcli validate ARGS...: fails on any message, error to pedantic note,
# but these, each for its reason:
# - W url-homepage-missing (AppStream 1.0, Debian 13 and later): the project
#   has no public home yet to name (never make one up); the package's lintian
#   override says the same.
# - P cid-contains-uppercase-letter: the id io.github.fallix.Fallix has named
#   the desktop entry, the icons and the program's desktop file name since 1.0;
#   a new id would make software centres and desktops take the installed game
#   for another program.
# - I unknown-tag developer (AppStream 0.16, Debian 12) and I
#   developer-name-tag-deprecated (AppStream 1.0 and later): the metainfo
#   carries <developer> for AppStream 1.0 beside the <developer_name> that
#   0.16, and so Debian 12's software centres, read.
FALLIX_APPSTREAM_TAKEN='^ *(W: [^ ]*: url-homepage-missing|P: [^ ]*: cid-contains-uppercase-letter( .*)?|I: [^ ]*: unknown-tag developer|I: [^ ]*: developer-name-tag-deprecated)$'
appstream_validate() {
    local report status=0
    report=$(appstreamcli "$@" 2>&1) || status=$?
    echo "$report"
    ! grep -E '^ *[EWIP]: ' <<<"$report" | grep -Evq "$FALLIX_APPSTREAM_TAKEN" || return 1
    [ "$status" -eq 0 ] || grep -q '^ *W: [^ ]*: url-homepage-missing$' <<<"$report"
}

# AppStream's catalogue builder, as the archive's and Flatpak's builders run
# it, on the package's files: the catalogue it writes must hold the game with
# a cached icon in each size the software centres take from the theme (48, 64
# and 128 pixels), and from AppStream 1.0 on (Debian 13 and later) also at
# twice 64 and 128 for HiDPI screens, which it renders from the scalable icon.
# Its report may hold no error and no warning but the missing homepage (its
# notes of lower rank are the validator's, which validate --pedantic judges).
check_catalogue() {
    local id=io.github.fallix.Fallix out=$WORK/catalogue report version catalogue size file scale pixels attributes
    local sizes=(48x48 64x64 128x128)
    version=$(appstreamcli --version | sed -n 's/^AppStream[^0-9]*\([0-9][0-9.]*\).*/\1/p' | head -n 1)
    [ "${version%%.*}" -ge 1 ] && sizes+=(64x64@2 128x128@2)
    # AppStream 1.2 and later (unstable) write JPEG XL unless asked for PNG,
    # whose size file tells.
    local format=()
    appstreamcli compose --help | grep -q -- --image-format && format=(--image-format=png)
    report=$(appstreamcli compose --no-net --print-report=full --origin=fallix "${format[@]}" \
        --result-root="$out" "$WORK/unpacked" 2>&1) || fail "appstreamcli compose:"$'\n'"$report"
    echo "appstreamcli compose (AppStream $version):"
    echo "$report"
    ! sed 's/\x1b\[[0-9;]*m//g' <<<"$report" | grep -E '^ *[EW]: ' | grep -Evq '^ *W: asv-url-homepage-missing$' ||
        fail "appstreamcli compose reports an error or a warning"
    catalogue=$(find "$out" -path '*/xml/fallix.xml.gz' -print -quit)
    [ -n "$catalogue" ] && zcat "$catalogue" | grep -q "<id>$id</id>" ||
        fail "appstreamcli compose wrote no component $id"
    for size in "${sizes[@]}"; do
        scale=1
        [[ $size == *@2 ]] && scale=2
        pixels=$(( ${size%%x*} * scale ))
        attributes="width=\"${size%%x*}\" height=\"${size%%x*}\""
        [ "$scale" = 2 ] && attributes+=' scale="2"'
        zcat "$catalogue" | grep -q "<icon type=\"cached\" $attributes>$id.png</icon>" ||
            fail "the catalogue names no cached $size icon: $(zcat "$catalogue" | grep '<icon')"
        file=$(find "$out" -path "*/icons/fallix/$size/$id.png" -print -quit)
        [ -n "$file" ] && file "$file" | grep -q "PNG image data, $pixels x $pixels," ||
            fail "appstreamcli compose made no $size icon of $pixels x $pixels pixels"
    done
    echo "The catalogue holds $id with its icons at ${sizes[*]}."
}

check_files() {
    local id=io.github.fallix.Fallix
    local expected actual
    expected=$(printf '%s\n' \
        ./usr/games/fallix \
        "./usr/share/applications/$id.desktop" \
        ./usr/share/doc/fallix/changelog.gz \
        ./usr/share/doc/fallix/copyright \
        "./usr/share/icons/hicolor/128x128/apps/$id.png" \
        "./usr/share/icons/hicolor/48x48/apps/$id.png" \
        "./usr/share/icons/hicolor/64x64/apps/$id.png" \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
        ./usr/share/man/man6/fallix.6.gz \
        "./usr/share/metainfo/$id.metainfo.xml")
    # Debian 13's package carries a lintian override (dist/fallix.lintian-overrides),
    # and so does that of testing and unstable, which name no version.
    local version
    version=$(. /etc/os-release && echo "${VERSION_ID:-}")
    if [ -z "$version" ] || [ "$version" -ge 13 ]; then
        expected=$(printf '%s\n' "$expected" ./usr/share/lintian/overrides/fallix | sort)
    fi
    actual=$(dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v '/$' | sort)
    [ "$actual" = "$expected" ] || fail "files in the package:"$'\n'"$actual"
    mkdir "$WORK/unpacked"
    dpkg-deb --extract "$DEB" "$WORK/unpacked"
    desktop-file-validate "$WORK/unpacked/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
    grep -qx 'Exec=/usr/games/fallix --data-folder' "$WORK/unpacked/usr/share/applications/$id.desktop" ||
        fail "the desktop entry does not start /usr/games/fallix --data-folder"
    mandoc -Tlint "$WORK/unpacked/usr/share/man/man6/fallix.6.gz" || fail "mandoc -Tlint"
    appstream_validate validate-tree --no-net "$WORK/unpacked" || fail "appstreamcli validate-tree"
    appstream_validate validate --pedantic --no-net "$WORK/unpacked/usr/share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli validate --pedantic"
    local size
    for size in 48 64 128; do
        file "$WORK/unpacked/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
            fail "the $size px icon is not $size x $size"
    done
}

# Debian's checker: an error or a warning fails; informational tags are shown.
# The one it gives, hardening-no-fortify-functions, is the false report that
# check_hardening explains.
check_lintian() {
    echo "lintian:"
    lintian --fail-on error,warning --display-info "$DEB" || fail "lintian"
    echo "(end of lintian's report)"
}

# Stack protector, read-only relocations, immediate binding and PIE are
# required, and branch protection where dpkg-buildflags gives it
# (-mbranch-protection, arm64), asked of hardening-check only where it knows
# that check (Debian 12's does not). Not required:
# - Fortify Source is on (-D_FORTIFY_SOURCE from dpkg-buildflags), but
#   hardening-check's "no, only unprotected functions found" is its known false
#   report: the program's checkable calls (memcpy, memmove, memset, and readlink
#   into a buffer of known size) all have bounds the compiler proved at compile
#   time, so none needed the run-time checked variant.
# - Control flow protection: not among Debian 12's flags; Debian 13 compiles
#   with -fcf-protection, but its C library's start files (Scrt1.o) carry no
#   IBT/SHSTK property, so the linker leaves it out of every program there.
check_hardening() {
    local flags report skip=(--nofortify --nocfprotection)
    flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
    if grep -q -- --nobranchprotection <<<"$(hardening-check --help 2>&1)"; then
        grep -q -- -mbranch-protection <<<"$flags" || skip+=(--nobranchprotection)
    fi
    report=$(hardening-check --verbose "${skip[@]}" "$WORK/unpacked/usr/games/fallix") ||
        fail "hardening-check ${skip[*]}:"$'\n'"$report"
    echo "hardening-check ${skip[*]}:"
    echo "$report"
}

check_reuse() {
    reuse --root "$FALLIX_ROOT" lint || fail "reuse lint"
}

# Two clean builds of the checked-out commit must be bit-identical. The package
# checked here is compared with them too; it differs when it was built from
# uncommitted changes or through ccache, which is reported but not failed.
check_reproducible() {
    FALLIX_REPRODUCED_SHA256_FILE=$WORK/reproduced.sha256 bash "$FALLIX_ROOT/tools/check-reproducible.sh" ||
        fail "the package is not reproducible"
    if [ "$(sha256sum <"$DEB" | cut -d' ' -f1)" = "$(cat "$WORK/reproduced.sha256")" ]; then
        echo "The package checked is bit-identical to the two clean builds."
    else
        echo "note: the package checked differs from the clean builds of the last commit (built from uncommitted changes, or with ccache?)"
    fi
}

# The package is built for the release it was built on. Testing and unstable
# name no version, and share a code name (that of the next release): a
# package built on either goes into unstable, which has the same packages as
# testing or newer ones. apt in the new root takes a Release file past its
# Valid-Until date (testing's and unstable's are valid for a week, and the
# archive reached may be a dated copy of Debian's).
install_into_clean_root() {
    local release
    release=$(. /etc/os-release && if [ -n "${VERSION_ID:-}" ]; then echo "$VERSION_CODENAME"; else echo sid; fi)
    echo "Installing into a fresh Debian $release root"
    debootstrap --variant=minbase "$release" "$ROOT" http://deb.debian.org/debian >"$WORK/debootstrap.log" 2>&1 ||
        fail "debootstrap: $(tail -n 5 "$WORK/debootstrap.log")"
    mount -t proc proc "$ROOT/proc"
    cp "$DEB" "$ROOT/tmp/fallix.deb"
    chroot "$ROOT" apt-get -o Acquire::Check-Valid-Until=false update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$ROOT" apt-get install -y -qq --no-install-recommends /tmp/fallix.deb \
        >"$WORK/apt.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$WORK/apt.log")"
    [ -x "$ROOT/usr/games/fallix" ] || fail "no /usr/games/fallix in the new root"
}

# Starts the installed game in the new root by its desktop entry's Exec line,
# with the home folder as the current directory and no /usr/games on the PATH,
# as a menu may do, on an Xvfb display that the host's xdotool watches. The
# chroot reaches the display through its abstract socket. A record that an
# earlier version kept in the home folder is copied to the data folder.
start_installed_game() {
    local exec
    exec=$(sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/io.github.fallix.Fallix.desktop")
    printf '1200\r\nAnn\r\nthird' >"$ROOT/root/hall.txt"
    fallix_start_xvfb "$WORK" || fail "Xvfb did not start"
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DISPLAY="$DISPLAY" HOME=/root QT_QPA_PLATFORM=xcb \
        chroot "$ROOT" sh -c 'cd "$HOME" && exec '"$exec" >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    timeout 10 xdotool search --sync --onlyvisible --name '^Orvandel Fallix v1\.0$' >/dev/null 2>&1 ||
        fail "the installed game showed no game window: $(cat "$WORK/game.log")"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the installed game ended: $(cat "$WORK/game.log")"
    cmp -s "$ROOT/root/hall.txt" "$ROOT/root/.local/share/fallix/hall.txt" ||
        fail "the menu's start did not copy ~/hall.txt to ~/.local/share/fallix/hall.txt"
    [ "$(stat -c %a "$ROOT/root/.local/share/fallix")" = 700 ] || fail "the data folder is not private (mode 0700)"
}

check_control
check_files
check_catalogue
check_lintian
check_hardening
check_reuse
check_reproducible
install_into_clean_root
start_installed_game
echo "PASS: lintian, hardening-check, reuse lint and the reproducibility check are clean; the package installs into a clean Debian root and its game window shows"
