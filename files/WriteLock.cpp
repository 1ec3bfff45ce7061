// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WriteLock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

flock WholeFile(short type)
{
    flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// Whether a write lock stands in the way, rather than only read locks.
bool WriterHolds(int handle)
{
    flock probe = WholeFile(F_RDLCK);
    return ::fcntl(handle, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

} // namespace

TWriteLock::TWriteLock(int handle)
{
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + milliseconds(Wait);
    for (;;) {
        flock range = WholeFile(F_WRLCK);
        if (::fcntl(handle, F_OFD_SETLK, &range) == 0) {
            FHandle = handle;
            return;
        }
        if (errno == EINTR)
            continue;
        // A file system that takes no locks, or only readers in the way: the
        // save goes on without.
        if ((errno != EAGAIN && errno != EACCES) || !WriterHolds(handle))
            return;
        if (steady_clock::now() >= giveUp) {
            FBusy = true;
            return;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
}

TWriteLock::~TWriteLock()
{
    if (FHandle >= 0) {
        flock range = WholeFile(F_UNLCK);
        ::fcntl(FHandle, F_OFD_SETLK, &range);
    }
}
