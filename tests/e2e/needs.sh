#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts.
# e2e_needs COMMAND...: the programs a case drives the game with. When one is
# missing the case is skipped (exit 77, the tests' SKIP_RETURN_CODE), as in a
# distribution's build root; when the run requires the end-to-end tests
# (FALLIX_E2E_REQUIRED=1: CI and tools/test.sh) it fails instead.
e2e_needs() {
    local missing=() command
    for command in "$@"; do
        command -v "$command" >/dev/null 2>&1 || missing+=("$command")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ -n "${FALLIX_E2E_REQUIRED:-}" ]; then
        echo "FAIL: not installed: ${missing[*]} (required by this run)" >&2
        exit 1
    fi
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
}
