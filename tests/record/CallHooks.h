// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string_view>

// The test program has its own versions of the C library calls that change
// a file or a name (renameat, renameat2, linkat, pwrite, pwritev, ftruncate,
// fsync, fallocate, fchown, fchmod, fsetxattr, fremovexattr, unlinkat, and
// fcntl, which takes and gives up locks). Each first runs
// the hook, which may act as another program would in the middle of a save,
// or fail the call by returning an error number; 0 lets the call go on.
using TCallHook = std::function<int(std::string_view call, int handle)>;
extern TCallHook CallHook;

// Sets the hook for its lifetime.
class TScopedCallHook {
public:
    explicit TScopedCallHook(TCallHook hook) { CallHook = std::move(hook); }
    ~TScopedCallHook() { CallHook = nullptr; }
    TScopedCallHook(const TScopedCallHook&) = delete;
    TScopedCallHook& operator=(const TScopedCallHook&) = delete;
};
