#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Line coverage of files/ and record/ by the record tests, with gcov alone:
#
#   bash tools/record-coverage.sh          # the record tests that are not slow
#   bash tools/record-coverage.sh --slow   # all of them, the save matrix too (long)
#
# Builds test_record and record_probe with --coverage in build-cov/, runs the
# tests as root (as CI does; the counts of files/ and record/ writable by the
# user nobody, whom many cases become), and prints the lines run of each
# source file and in all. The probe that the save matrix runs shares the libraries'
# counters, so its runs count too. gcov's per-line files are left in
# build-cov/gcov/ for a look at what was not run (lines marked #####).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-cov
filter='-RecordKilledDuringSaves.*:RecordManyBreaks.*:SaveMatrix.*'
[[ ${1:-} == --slow ]] && filter='*'

if [[ -n ${CCACHE_DIR:-} ]]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake -S "$root" -B "$build" -G Ninja -DFALLIX_TESTS=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS="--coverage -Wl,-u,__gcov_dump" >/dev/null
nice cmake --build "$build" -j2 --target test_record record_probe >/dev/null
find "$build" -name '*.gcda' -delete
# The tests and the probe drop to the user nobody for many cases: the counts
# of files/ and record/ are theirs to write too.
chmod a+w "$build/files/CMakeFiles/files.dir" "$build/record/CMakeFiles/record.dir"
(umask 000 && cd "$build/tests/record" && QT_QPA_PLATFORM=offscreen ./test_record --gtest_filter="$filter" >"$build/test.log" 2>&1) ||
    echo "some record tests failed: $build/test.log"

# gcov finds the sources as the compiler was given them, from the build folder.
rm -rf "$build/gcov"
mkdir -p "$build/gcov"
cd "$build"
total=0 run=0
for library in files record; do
    for source in "$root/$library"/*.cpp; do
        name=$(basename "$source")
        data=$build/$library/CMakeFiles/$library.dir/$name.gcda
        line=$(gcov "$data" 2>/dev/null | grep -A1 "^File '.*/$library/$name'" | sed -n 's/^Lines executed:\([0-9.]*\)% of \([0-9]*\)$/\1 \2/p')
        read -r percent lines <<<"${line:-0 0}"
        mv -f "$name.gcov" gcov/ 2>/dev/null || true
        rm -f ./*.gcov
        executed=$(awk -v p="$percent" -v n="$lines" 'BEGIN { printf "%d", p * n / 100 + 0.5 }')
        total=$((total + lines)) run=$((run + executed))
        printf '%-28s %4d of %4d lines  %6.2f%%\n' "$library/$name" "$executed" "$lines" "$percent"
    done
done
awk -v r="$run" -v t="$total" 'BEGIN { printf "%-28s %4d of %4d lines  %6.2f%%\n", "files/ and record/", r, t, (t ? 100 * r / t : 0) }'
