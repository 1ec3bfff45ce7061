#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The robustness checks beyond the quick tests; each step can run alone:
#   bash tools/robustness.sh asan [ctest args]  every test under ASan + UBSan, leak checking on
#   bash tools/robustness.sh soak [games]       the soak on the normal build in build/ (default 3000 games)
#   bash tools/robustness.sh fuzz [seconds]     each fuzzer on its seed corpus (default 30 s each)
# Fails on a failing test, a broken soak invariant or a fuzzer crash.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$FALLIX_ROOT"
jobs=$(nproc)

asan() {
    fallix_install_packages "${FALLIX_PACKAGES[@]}" "${FALLIX_TEST_PACKAGES[@]}"
    cmake --preset asan
    cmake --build build-asan -j"$jobs"
    # Not the end-to-end tests: under ASan the program's leak check at exit makes
    # their wait for the program to end after its window closes unreliable.
    # Nor the save matrix: it runs the record probe under strace, and LeakSanitizer's
    # check at exit cannot attach to a process that strace already traces (every run
    # would end in "LeakSanitizer does not work under ptrace"); the sanitizer's own
    # allocator calls between the probe's markers would be failed as if they were the
    # save's. The save's code runs under ASan in the other record tests.
    # The preset lets ASan's allocator return null where it would abort, so an
    # allocation that fails under a memory limit throws std::bad_alloc, as
    # without ASan, and the out-of-memory cases see what the program sees.
    ctest --preset asan -j"$jobs" -E '^(e2e\.|record\.SaveMatrix\.)' "$@"
    # The soak once more under the sanitizers, shorter: they slow it down several times.
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$FALLIX_ROOT/tests/lsan.supp \
        build-asan/tests/soak/soak_fallix --games 1000
}

soak() {
    local soak=$FALLIX_BUILD/tests/soak/soak_fallix
    [ -x "$soak" ] || fallix_build -DFALLIX_TESTS=ON
    "$soak" --games "${1:-3000}"
}

fuzz() {
    # libclang-rt-dev: the sanitizer and libFuzzer runtimes of the default clang (14 on Debian 12, 19 on 13).
    fallix_install_packages "${FALLIX_PACKAGES[@]}" clang libclang-rt-dev
    cmake --preset fuzz
    cmake --build build-fuzz -j"$jobs" --target fuzz_board fuzz_record
    local seconds=${1:-30} name work
    for name in board record; do
        # New inputs and any crash go to a scratch directory; the seed corpus stays as committed.
        work=$(mktemp -d)
        echo "fuzz_$name: $seconds s"
        local status=0
        build-fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
            "$work" "$FALLIX_ROOT/fuzz/corpus/$name" >"$work.log" 2>&1 || status=$?
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$work.log" || true
        if [ "$status" -ne 0 ]; then
            tail -n 40 "$work.log"
            echo "fuzz_$name failed (exit $status); the inputs are in $work"
            exit 1
        fi
        rm -f "$work.log"
        rm -rf "$work"
    done
}

step=${1:?usage: robustness.sh asan|soak|fuzz [args]}
shift
"$step" "$@"
