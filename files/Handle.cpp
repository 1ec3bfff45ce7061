// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Handle.h"

#include <utility>

#include <unistd.h>

// The source is left at -1, so its destructor and Valid see no descriptor.
THandle::THandle(THandle&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}

THandle& THandle::operator=(THandle&& other) noexcept
{
    // Without this guard, self-assignment would close the descriptor it keeps.
    if (this != &other) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = std::exchange(other.FFd, -1);
    }
    return *this;
}

THandle::~THandle()
{
    if (FFd >= 0)
        ::close(FFd);
}
