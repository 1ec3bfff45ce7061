// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutsideFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Links followed at most, as the kernel does.
constexpr int MaxLinks = 40;
const char AccessAcl[] = "system.posix_acl_access";

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name under which the kernel reaches an open file again, without the
// file's own name: reopening it there opens exactly what was found.
QByteArray SelfPath(int handle)
{
    return "/proc/self/fd/" + QByteArray::number(handle);
}

THandle OpenAt(int folder, const char* name, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::openat(folder, name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return THandle(fd);
}

// The target of the link `name` in `folder`, as bytes; empty when unreadable.
QByteArray LinkTarget(int folder, const QByteArray& name)
{
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = ::readlinkat(folder, name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (size < 0)
            return {};
        if (size < target.size()) {
            target.truncate(size);
            return target;
        }
        if (target.size() >= 65536)
            return {};
        target.resize(target.size() * 2);
    }
}

// Kind of a failed look-up by its error.
TOutsideFile::TKind KindOfError(int error)
{
    return error == ENOENT || error == ELOOP || error == ENOTDIR ? TOutsideFile::TKind::Other : TOutsideFile::TKind::Denied;
}

// Writes all of `parts` at `offset` on, or fails.
bool WriteAll(int handle, std::initializer_list<QByteArrayView> parts, off_t offset)
{
    for (const QByteArrayView part : parts) {
        for (qsizetype done = 0; done < part.size();) {
            const ssize_t written = ::pwrite(handle, part.data() + done, static_cast<size_t>(part.size() - done), offset);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
            offset += written;
        }
    }
    return true;
}

// A name for a new file beside `name`, seen by nobody but this save.
QByteArray TemporaryName(const QByteArray& name)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temporary = name + '.';
    for (int i = 0; i < 6; ++i)
        temporary += Letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof Letters - 1))];
    return temporary;
}

} // namespace

TOutsideFile TOutsideFile::Open(int folder, const QByteArray& name)
{
    TOutsideFile file;
    file.FKind = TKind::Denied;
    THandle here = OpenAt(folder, ".", O_PATH | O_DIRECTORY);
    if (!here.Valid())
        return file;
    QByteArray leaf = name;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::fstatat(here.Get(), leaf.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing of that name: missing, unless a link led here.
            file.FKind = errno == ENOENT && links == 0 ? TKind::Missing : KindOfError(errno);
            break;
        }
        if (S_ISLNK(info.st_mode)) {
            const QByteArray target = LinkTarget(here.Get(), leaf);
            if (target.isEmpty() || links == MaxLinks) {
                file.FKind = target.isEmpty() ? TKind::Denied : TKind::Other;
                return file;
            }
            // Its folder part, from the root or from the link's own folder; a
            // target that ends in a slash names a folder, which is never a file.
            const qsizetype slash = target.lastIndexOf('/');
            leaf = slash < 0 ? target : target.sliced(slash + 1);
            if (leaf.isEmpty())
                leaf = ".";
            if (slash >= 0) {
                const QByteArray path = slash == 0 ? QByteArray("/") : target.first(slash);
                THandle next = OpenAt(here.Get(), path.constData(), O_PATH | O_DIRECTORY);
                if (!next.Valid()) {
                    file.FKind = KindOfError(errno);
                    return file;
                }
                here = std::move(next);
            }
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            file.FKind = TKind::Other;
            return file;
        }
        // O_PATH opens nothing: a device put in the file's place meanwhile
        // is seen by fstat before anything opens it.
        file.FFound = OpenAt(here.Get(), leaf.constData(), O_PATH | O_NOFOLLOW);
        if (!file.FFound.Valid() || ::fstat(file.FFound.Get(), &file.FInfo) != 0) {
            file.FKind = KindOfError(errno);
            return file;
        }
        if (!S_ISREG(file.FInfo.st_mode) || !SameFile(info, file.FInfo)) {
            file.FKind = TKind::Other;
            return file;
        }
        file.FHandle = file.Reopen(O_RDONLY | O_NONBLOCK | O_NOCTTY);
        file.FKind = file.FHandle.Valid() ? TKind::Regular : TKind::Denied;
        break;
    }
    if (file.FKind == TKind::Missing || file.FKind == TKind::Regular) {
        // Readable where it may be, for a lock and to flush the folder.
        THandle readable = OpenAt(here.Get(), ".", O_RDONLY | O_DIRECTORY);
        file.FFolder = readable.Valid() ? std::move(readable) : std::move(here);
        file.FName = leaf;
    }
    return file;
}

bool TOutsideFile::SameFolder(const TOutsideFile& other) const
{
    struct stat mine {}, theirs {};
    return ::fstat(Folder(), &mine) == 0 && ::fstat(other.Folder(), &theirs) == 0 && SameFile(mine, theirs);
}

// The file found, opened anew with `flags`: through /proc, which reaches the
// very file; without /proc, by its name, kept only if it is the file found.
THandle TOutsideFile::Reopen(int flags) const
{
    THandle handle = OpenAt(AT_FDCWD, SelfPath(FFound.Get()).constData(), flags);
    if (handle.Valid() || errno != ENOENT)
        return handle;
    handle = OpenAt(Folder(), FName.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    struct stat again {};
    if (handle.Valid() && (::fstat(handle.Get(), &again) != 0 || !SameFile(FInfo, again))) {
        errno = ESTALE;
        return THandle();
    }
    return handle;
}

TOutsideFile::TWritten TOutsideFile::Write(std::initializer_list<QByteArrayView> parts) const
{
    qint64 size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    if (FKind != TKind::Missing && FKind != TKind::Regular)
        return TWritten::CannotCreate;
    // Renaming over the file would succeed over a read-only one.
    const THandle writable = FKind == TKind::Regular ? Reopen(O_WRONLY | O_NONBLOCK | O_NOCTTY) : THandle();
    if (FKind == TKind::Regular && !writable.Valid())
        return TWritten::CannotCreate;
    const TWritten beside = WriteBeside(parts);
    if (beside != TWritten::CannotCreate || FKind == TKind::Missing)
        return beside;
    return WriteInPlace(writable.Get(), parts, size);
}

// The new content in a new file beside the old one, renamed over its name
// once it is whole on disk. CannotCreate when no such file could be made to
// stand in the old one's place exactly.
TOutsideFile::TWritten TOutsideFile::WriteBeside(std::initializer_list<QByteArrayView> parts) const
{
    QByteArray temporary;
    THandle handle;
    // A new record takes the usual mode (less the umask); a replacement none
    // until it has the old file's.
    const mode_t mode = FKind == TKind::Missing ? 0666 : 0600;
    for (int attempt = 0; attempt < 100 && !handle.Valid(); ++attempt) {
        temporary = TemporaryName(FName);
        handle = OpenAt(Folder(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, mode);
        if (!handle.Valid() && errno != EEXIST)
            break;
    }
    if (!handle.Valid())
        return TWritten::CannotCreate;
    TWritten result = TWritten::Done;
    if (FKind == TKind::Regular && !TakeOverAttributes(handle.Get()))
        result = TWritten::CannotCreate;
    else if (!WriteAll(handle.Get(), parts, 0) || ::fsync(handle.Get()) != 0)
        result = TWritten::WriteError;
    else if (::renameat(Folder(), temporary.constData(), Folder(), FName.constData()) != 0)
        result = TWritten::CannotCreate;
    if (result != TWritten::Done) {
        ::unlinkat(Folder(), temporary.constData(), 0);
        return result;
    }
    // The new name on disk too; a folder that cannot be flushed keeps it in memory.
    ::fsync(Folder());
    return result;
}

// Gives the new file `handle` the old one's owner, group, mode and access
// ACL; false where it cannot have all of them, so that nobody gains or loses
// a right through the save.
bool TOutsideFile::TakeOverAttributes(int handle) const
{
    if (::fchown(handle, FInfo.st_uid, FInfo.st_gid) != 0 && ::fchown(handle, static_cast<uid_t>(-1), FInfo.st_gid) != 0)
        return false;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || info.st_uid != FInfo.st_uid || info.st_gid != FInfo.st_gid)
        return false;
    // The mode after the owner, as a change of owner clears set-id bits.
    if (::fchmod(handle, FInfo.st_mode & 07777) != 0)
        return false;
    // The ACL last: it sets the group bits to its mask. A new file may have
    // inherited one from the folder that the old file did not have.
    QByteArray acl(4096, Qt::Uninitialized);
    const ssize_t size = ::fgetxattr(FHandle.Get(), AccessAcl, acl.data(), static_cast<size_t>(acl.size()));
    if (size < 0) {
        if (errno != ENODATA && errno != ENOTSUP)
            return false;
        return ::fremovexattr(handle, AccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
    }
    if (::fsetxattr(handle, AccessAcl, acl.constData(), static_cast<size_t>(size), 0) != 0)
        return false;
    return ::fstat(handle, &info) == 0 && (info.st_mode & 07777) == (FInfo.st_mode & 07777);
}

// The old file rewritten, for where no new file can take its place. Room for
// the whole content is reserved first, so that a full disk or a size limit
// refuses the save before a byte of the old file changes.
TOutsideFile::TWritten TOutsideFile::WriteInPlace(int handle, std::initializer_list<QByteArrayView> parts, qint64 size) const
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(size) > limit.rlim_cur)
        return TWritten::WriteError;
    int reserved;
    do
        reserved = size > 0 ? ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, size) : 0;
    while (reserved != 0 && errno == EINTR);
    if (reserved != 0)
        return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? TWritten::WriteError : TWritten::CannotCreate;
    if (!WriteAll(handle, parts, 0) || ::ftruncate(handle, size) != 0 || ::fsync(handle) != 0)
        return TWritten::WriteError;
    return TWritten::Done;
}
