// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFolderLock::TFolderLock(int folder)
{
    // A handle of its own: the lock lasts until this one is closed.
    FHandle = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FHandle < 0)
        return;
    // A save holds it for milliseconds; five seconds mean the holder is stuck.
    int error = 0;
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (::flock(FHandle, LOCK_EX | LOCK_NB) == 0)
            return;
        error = errno;
        if (error != EWOULDBLOCK && error != EINTR)
            break;
        ::usleep(10000);
    }
    // Not had: busy, or a folder that takes no locks, where the save goes on without.
    FBusy = error == EWOULDBLOCK || error == EINTR;
    ::close(FHandle);
    FHandle = -1;
}

TFolderLock::~TFolderLock()
{
    // Closing the last handle releases the lock.
    if (FHandle >= 0)
        ::close(FHandle);
}
