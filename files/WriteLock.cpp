// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WriteLock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cerrno>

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

// A pause in which the program's events go on, where it has an event loop
// running on this thread.
void Pause(int milliseconds)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread()) {
        ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TWriteLock::TWriteLock(int handle)
{
    // A save holds it for milliseconds; five seconds mean the holder is stuck.
    constexpr int Step = 10, Wait = 5000;
    for (int waited = 0;; waited += Step) {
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
        if (waited >= Wait) {
            FBusy = true;
            return;
        }
        Pause(Step);
    }
}

TWriteLock::~TWriteLock()
{
    if (FHandle >= 0) {
        flock range = WholeFile(F_UNLCK);
        ::fcntl(FHandle, F_OFD_SETLK, &range);
    }
}
