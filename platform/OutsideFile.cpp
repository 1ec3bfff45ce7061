// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutsideFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name under which the kernel reaches an open file again, without the
// file's own name: reopening it there opens exactly what was found.
QByteArray SelfPath(int handle)
{
    return "/proc/self/fd/" + QByteArray::number(handle);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TOutsideFile TOutsideFile::Open(const QString& name)
{
    TOutsideFile file;
    const QByteArray path = QFile::encodeName(name);
    // O_PATH follows the links to their end and opens nothing there: opening
    // a device, even to read, can have effects of its own.
    const int found = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (found < 0) {
        const int error = errno;
        if (error == ENOENT) {
            // Missing, or a link that leads nowhere.
            const int link = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (link < 0)
                return file;
            ::close(link);
        }
        file.FKind = error == ENOENT || error == ELOOP || error == ENOTDIR ? TKind::Other : TKind::Denied;
        return file;
    }

    struct stat info {};
    file.FKind = TKind::Denied;
    if (::fstat(found, &info) == 0) {
        file.FKind = S_ISREG(info.st_mode) ? TKind::Regular : TKind::Other;
        file.FSize = info.st_size;
        file.FOwner = info.st_uid;
        file.FGroup = info.st_gid;
        file.FMode = info.st_mode & 07777;
    }
    if (file.FKind == TKind::Regular) {
        QByteArray self = SelfPath(found);
        file.FHandle = ::open(self.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (file.FHandle < 0 && errno == ENOENT) {
            // No /proc: open the name again and keep it only if it is what was found.
            self = path;
            file.FHandle = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            struct stat again {};
            if (file.FHandle >= 0 && (::fstat(file.FHandle, &again) != 0 || !SameFile(info, again))) {
                ::close(file.FHandle);
                file.FHandle = -1;
            }
        }
        if (file.FHandle < 0) {
            file.FKind = TKind::Denied;
        } else {
            file.FWritable = ::faccessat(AT_FDCWD, self.constData(), W_OK, AT_EACCESS) == 0;
            char target[4096];
            const ssize_t size = self == path ? -1 : ::readlink(self.constData(), target, sizeof target);
            file.FPath = size > 0 && size < static_cast<ssize_t>(sizeof target)
                ? QFile::decodeName(QByteArray(target, size))
                : QFileInfo(name).canonicalFilePath();
        }
    }
    ::close(found);
    return file;
}

TOutsideFile::TOutsideFile(TOutsideFile&& other) noexcept
    : FKind(other.FKind), FHandle(std::exchange(other.FHandle, -1)), FWritable(other.FWritable),
      FPath(std::move(other.FPath)), FSize(other.FSize), FOwner(other.FOwner), FGroup(other.FGroup), FMode(other.FMode)
{
}

TOutsideFile::~TOutsideFile()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

int TOutsideFile::TakeHandle()
{
    return std::exchange(FHandle, -1);
}

void TOutsideFile::PassOwnership(int handle) const
{
    // Owner and group together where the process may (root), else the group
    // alone (a member of it); the mode last, as a change of owner clears set-id bits.
    if (::fchown(handle, FOwner, FGroup) != 0)
        (void)::fchown(handle, static_cast<uid_t>(-1), FGroup);
    (void)::fchmod(handle, FMode);
}

TFolderLock::TFolderLock(const QString& folder)
{
    FHandle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
