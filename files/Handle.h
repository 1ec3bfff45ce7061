// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file descriptor, closed with its owner.
class THandle {
public:
    THandle() = default;
    explicit THandle(int fd) : FFd(fd) {}
    THandle(THandle&& other) noexcept;
    THandle& operator=(THandle&& other) noexcept;
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle();

    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }

private:
    int FFd = -1;
};
