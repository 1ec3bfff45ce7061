// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutsideFile.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>
#include <vector>

#include <climits>

#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Links followed at most in one look-up, as the kernel does.
constexpr int MaxLinks = 40;
const char AccessAcl[] = "system.posix_acl_access";

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

// The kernel's rule for a link in a sticky world-writable folder such as
// /tmp, taken to every folder that others may write to (a group's shared
// folder too): followed only when it belongs to this user or to the folder's
// owner, so that nobody can lead another user's program to a file of theirs.
bool MayFollow(int folder, const struct stat& link)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return false;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

// Kind of a failed look-up by its error.
TOutsideFile::TKind KindOfError(int error)
{
    return error == ENOENT || error == ELOOP || error == ENOTDIR ? TOutsideFile::TKind::Other : TOutsideFile::TKind::Denied;
}

// The parts of `path` onto a stack of parts still to walk, the first on top.
void PushParts(std::vector<QByteArray>& parts, const QByteArray& path)
{
    const QList<QByteArray> split = path.split('/');
    for (auto part = split.crbegin(); part != split.crend(); ++part)
        parts.push_back(*part);
}

bool InMyGroups(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] == group)
            return true;
    return false;
}

// Whether a file system keeps a file's old blocks until a rewrite is done
// (copy on write), so that rewriting in place can need more room than it has.
bool CopiesOnWrite(int handle)
{
    struct statfs info {};
    if (::fstatfs(handle, &info) != 0)
        return true;
    constexpr long Zfs = 0x2fc12fc1, Bcachefs = static_cast<long>(0xca451a4e);
    const long type = static_cast<long>(info.f_type);
    return type == static_cast<long>(BTRFS_SUPER_MAGIC) || type == Zfs || type == Bcachefs;
}

// Writes all of `parts`, then `after`, from offset 0 in one call where the
// kernel takes them at once; a kill inside the call stops it at a page boundary.
bool WriteAll(int handle, std::initializer_list<QByteArrayView> parts, QByteArrayView after = {})
{
    std::vector<iovec> pieces;
    for (const QByteArrayView part : parts)
        if (!part.isEmpty())
            pieces.push_back({const_cast<char*>(part.data()), static_cast<size_t>(part.size())});
    if (!after.isEmpty())
        pieces.push_back({const_cast<char*>(after.data()), static_cast<size_t>(after.size())});
    off_t offset = 0;
    size_t first = 0;
    while (first < pieces.size()) {
        const ssize_t written = ::pwritev(handle, pieces.data() + first, static_cast<int>(std::min<size_t>(pieces.size() - first, IOV_MAX)), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        offset += written;
        for (size_t done = static_cast<size_t>(written); done > 0;) {
            iovec& piece = pieces[first];
            const size_t taken = std::min(done, piece.iov_len);
            piece.iov_base = static_cast<char*>(piece.iov_base) + taken;
            piece.iov_len -= taken;
            done -= taken;
            if (piece.iov_len == 0)
                ++first;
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

// Takes any access ACL off the file `handle` (one it inherited from its
// folder), and makes sure none is left. ENOTSUP: the file system has none.
bool WithoutAcl(int handle)
{
    if (::fremovexattr(handle, AccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    return ::fgetxattr(handle, AccessAcl, nullptr, 0) < 0 && (errno == ENODATA || errno == ENOTSUP);
}

bool NoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// File flags (chattr) that a new file would not have.
constexpr int KeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL | FS_APPEND_FL | FS_NODUMP_FL
                          | FS_NOATIME_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL | FS_PROJINHERIT_FL;

// Whether the file `handle` is more than a new file can take over: a second
// name (a hard link, which a new file would split from it), extended
// attributes but for its access ACL and the security module's label, or
// file flags. Where that cannot be told, it may be.
bool MoreThanContent(int handle, const struct stat& info)
{
    if (info.st_nlink > 1)
        return true;
    std::vector<char> names(4096);
    const ssize_t size = ::flistxattr(handle, names.data(), names.size());
    if (size < 0 && errno != ENOTSUP)
        return true;
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names.data() + at)) + 1)
        if (std::strcmp(names.data() + at, AccessAcl) != 0 && std::strncmp(names.data() + at, "security.", 9) != 0)
            return true;
    int flags = 0;
    return ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0 && (flags & KeptFlags) != 0;
}

} // namespace

TOutsideFile TOutsideFile::Open(int folder, const QByteArray& name)
{
    TOutsideFile file;
    file.FKind = TKind::Denied;
    THandle here = OpenAt(folder, ".", O_PATH | O_DIRECTORY);
    if (!here.Valid())
        return file;
    // Walked part by part as the kernel would, but with each link's bytes read
    // and judged here: the folder parts of a link's target are links too.
    std::vector<QByteArray> parts;
    PushParts(parts, name);
    int links = 0;
    for (;;) {
        QByteArray part = std::move(parts.back());
        parts.pop_back();
        const bool last = parts.empty();
        if (part.isEmpty() || part == ".") {
            if (!last)
                continue;
            part = "."; // a name that ends in a slash names a folder, never a file
        }
        struct stat info {};
        if (::fstatat(here.Get(), part.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing of that name: missing, unless a link led here.
            file.FKind = errno == ENOENT && links == 0 && last ? TKind::Missing : KindOfError(errno);
            if (file.FKind == TKind::Missing)
                file.FName = part;
            break;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > MaxLinks) {
                file.FKind = TKind::Other;
                return file;
            }
            const QByteArray target = LinkTarget(here.Get(), part);
            if (target.isEmpty() || !MayFollow(here.Get(), info))
                return file;
            if (target.startsWith('/')) {
                here = OpenAt(AT_FDCWD, "/", O_PATH | O_DIRECTORY);
                if (!here.Valid())
                    return file;
            }
            PushParts(parts, target);
            continue;
        }
        if (!last) {
            THandle next = S_ISDIR(info.st_mode) ? OpenAt(here.Get(), part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW) : THandle();
            // A folder seen a moment ago that cannot be opened is one not to be reached.
            if (!next.Valid()) {
                file.FKind = S_ISDIR(info.st_mode) ? TKind::Denied : TKind::Other;
                return file;
            }
            here = std::move(next);
            continue;
        }
        file.FKind = file.TakeFile(here.Get(), part, info);
        break;
    }
    if (file.FKind == TKind::Missing || file.FKind == TKind::Regular)
        file.Finish(std::move(here));
    return file;
}

TOutsideFile::TKind TOutsideFile::TakeFile(int folder, const QByteArray& part, const struct stat& seen)
{
    if (!S_ISREG(seen.st_mode))
        return TKind::Other;
    // O_PATH opens nothing: a device put in the file's place meanwhile
    // is seen by fstat before anything opens it.
    FFound = OpenAt(folder, part.constData(), O_PATH | O_NOFOLLOW);
    if (!FFound.Valid() || ::fstat(FFound.Get(), &FInfo) != 0)
        return TKind::Denied;
    if (!S_ISREG(FInfo.st_mode) || !SameInode(seen, FInfo))
        return TKind::Other;
    FName = part;
    return TKind::Regular;
}

void TOutsideFile::Finish(THandle folder)
{
    // Readable where it may be, to flush the folder.
    THandle readable = OpenAt(folder.Get(), ".", O_RDONLY | O_DIRECTORY);
    FFolder = readable.Valid() ? std::move(readable) : std::move(folder);
    if (FKind == TKind::Regular) {
        FHandle = Reopen(O_RDONLY);
        if (!FHandle.Valid())
            FKind = TKind::Denied;
    }
}

bool TOutsideFile::SameFile(const TOutsideFile& other) const
{
    return FKind == TKind::Regular && other.FKind == TKind::Regular && SameInode(FInfo, other.FInfo);
}

std::optional<bool> TOutsideFile::OnPseudoFileSystem() const
{
    struct statfs info {};
    if (::fstatfs(FFound.Get(), &info) != 0)
        return std::nullopt;
    for (const unsigned long type : std::initializer_list<unsigned long>{PROC_SUPER_MAGIC, SYSFS_MAGIC, DEBUGFS_MAGIC, TRACEFS_MAGIC, SECURITYFS_MAGIC,
                                     CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, EFIVARFS_MAGIC, PSTOREFS_MAGIC,
                                     BPF_FS_MAGIC, DEVPTS_SUPER_MAGIC})
        if (static_cast<unsigned long>(info.f_type) == type)
            return true;
    return false;
}

// The file found, opened anew with `flags` (never as a terminal, never
// waiting), and kept only if it is that very file: through /proc, which reaches it even if renamed meanwhile; where
// /proc is not mounted, by its name in the folder that holds it.
THandle TOutsideFile::Reopen(int flags) const
{
    flags |= O_NOCTTY | O_NONBLOCK;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(FFound.Get());
    THandle handle = OpenAt(AT_FDCWD, self.constData(), flags);
    if (!handle.Valid() && errno == ENOENT)
        handle = OpenAt(Folder(), FName.constData(), flags | O_NOFOLLOW);
    struct stat again {};
    if (handle.Valid() && (::fstat(handle.Get(), &again) != 0 || !S_ISREG(again.st_mode) || !SameInode(FInfo, again))) {
        errno = ESTALE;
        return THandle();
    }
    return handle;
}

THandle TOutsideFile::OpenForWriting() const
{
    if (FKind != TKind::Regular) {
        errno = ENOENT;
        return THandle();
    }
    return Reopen(O_WRONLY);
}

// Whether a new file can stand in the old one's place exactly: the process
// may make files in the folder and rename over the old one, and give a new
// file the old one's owner and group, and the old file has nothing else a
// new one would lose.
bool TOutsideFile::CanReplace() const
{
    if (::faccessat(Folder(), ".", W_OK | X_OK, AT_EACCESS) != 0 || MoreThanContent(FHandle.Get(), FInfo))
        return false;
    if (::geteuid() == 0)
        return true;
    // Not root: a new file is the process's own; in a sticky folder only
    // the file's owner may rename over it, which is then the process too.
    return FInfo.st_uid == ::geteuid() && InMyGroups(FInfo.st_gid);
}

TOutsideFile::TWritten TOutsideFile::Write(std::initializer_list<QByteArrayView> parts, int writable, mode_t mode,
                                           QByteArrayView cutMark) const
{
    qint64 size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    // Past a size limit a write would end the program (SIGXFSZ): refused
    // before anything is made, and should the limit shrink meanwhile, the
    // write fails (EFBIG) instead.
    static const bool sizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    Q_UNUSED(sizeSignalIgnored);
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(size) > limit.rlim_cur)
        return TWritten::WriteError;
    switch (FKind) {
    case TKind::Missing:
        return WriteBeside(parts, mode).value_or(TWritten::CannotCreate);
    case TKind::Regular:
        if (writable < 0)
            return TWritten::CannotCreate;
        if (CanReplace()) {
            // In place after all only where the new file could not take the
            // old one's attributes and is gone again.
            if (const std::optional<TWritten> beside = WriteBeside(parts, mode))
                return *beside;
        }
        return WriteInPlace(writable, parts, size, cutMark);
    case TKind::Other:
    case TKind::Denied:
        break;
    }
    return TWritten::CannotCreate;
}

// The new content in a new file beside the old one, put under the file's
// name once it is whole on disk: renamed over the old file, or linked in
// where there is none yet (and only while there is none). Nothing when the
// new file cannot have the old one's attributes and has been removed again,
// so that the file can be rewritten in place instead. A new file that a failure
// leaves and that cannot be removed fails the save, whatever else happened.
std::optional<TOutsideFile::TWritten> TOutsideFile::WriteBeside(std::initializer_list<QByteArrayView> parts, mode_t mode) const
{
    const bool replacing = FKind == TKind::Regular;
    QByteArray temporary;
    THandle handle;
    // A replacement is the owner's alone until it has all of the old file's
    // attributes: at no moment may it grant more than the old file does.
    const mode_t created = replacing ? 0600 : mode;
    for (int attempt = 0; attempt < 100 && !handle.Valid(); ++attempt) {
        temporary = TemporaryName(FName);
        handle = OpenAt(Folder(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, created);
        if (!handle.Valid() && errno != EEXIST)
            break;
    }
    if (!handle.Valid())
        return TWritten::CannotCreate;
    const auto removed = [&] { return ::unlinkat(Folder(), temporary.constData(), 0) == 0 || errno == ENOENT; };
    const auto fail = [&](TWritten result) {
        removed();
        return result;
    };
    if (replacing && !TakeOverAttributes(handle.Get()))
        return removed() ? std::nullopt : std::optional(TWritten::CannotCreate);
    // A file for its owner alone takes no ACL from the folder either.
    if (!replacing && (mode & 077) == 0 && !WithoutAcl(handle.Get()))
        return fail(TWritten::CannotCreate);
    if (!WriteAll(handle.Get(), parts) || ::fsync(handle.Get()) != 0)
        return fail(TWritten::WriteError);
    if (replacing) {
        if (::renameat(Folder(), temporary.constData(), Folder(), FName.constData()) != 0)
            return fail(TWritten::CannotCreate);
    } else if (::renameat2(Folder(), temporary.constData(), Folder(), FName.constData(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            return fail(TWritten::Exists);
        // A file system that cannot rename without replacing: a second link
        // fails the same way when the name exists, then the first goes.
        if (errno != EINVAL && errno != ENOSYS)
            return fail(TWritten::CannotCreate);
        if (::linkat(Folder(), temporary.constData(), Folder(), FName.constData(), 0) != 0)
            return fail(errno == EEXIST ? TWritten::Exists : TWritten::CannotCreate);
        // A second name of the record left behind is no save: the new name
        // goes again while it is still this file's.
        if (!removed()) {
            struct stat named {}, made {};
            if (::fstatat(Folder(), FName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(handle.Get(), &made) == 0
                && SameInode(named, made))
                ::unlinkat(Folder(), FName.constData(), 0);
            return TWritten::CannotCreate;
        }
    }
    // The new name on disk too; a folder that cannot be flushed keeps it in memory.
    ::fsync(Folder());
    return TWritten::Done;
}

// Gives the new file `handle` the old one's owner, group, access ACL and
// mode; false where it cannot have all of them, so that nobody gains or loses
// a right through the save. The file is 0600 until the last of them is on.
bool TOutsideFile::TakeOverAttributes(int handle) const
{
    if (::fchown(handle, FInfo.st_uid, FInfo.st_gid) != 0 && ::fchown(handle, static_cast<uid_t>(-1), FInfo.st_gid) != 0)
        return false;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || info.st_uid != FInfo.st_uid || info.st_gid != FInfo.st_gid)
        return false;
    // The ACL before the mode: setting it sets the permission bits to the old
    // file's own (its mask as the group's), where a mode set first would grant
    // the group what only the ACL's mask limits. A new file may have
    // inherited an ACL from the folder that the old file did not have.
    QByteArray acl(4096, Qt::Uninitialized);
    const ssize_t size = ::fgetxattr(FHandle.Get(), AccessAcl, acl.data(), static_cast<size_t>(acl.size()));
    if (size < 0) {
        const int unread = errno;
        if (unread != ENODATA && unread != ENOTSUP)
            return false;
        if (!WithoutAcl(handle))
            return false;
        // The old file's ACL unreadable where the new file could have one: it may have had one.
        if (unread == ENOTSUP && errno != ENOTSUP)
            return false;
    } else if (::fsetxattr(handle, AccessAcl, acl.constData(), static_cast<size_t>(size), 0) != 0) {
        return false;
    }
    // The mode after the owner too, as a change of owner clears set-id bits.
    if (::fchmod(handle, FInfo.st_mode & 07777) != 0)
        return false;
    return ::fstat(handle, &info) == 0 && (info.st_mode & 07777) == (FInfo.st_mode & 07777);
}

// The old file rewritten, for where no new file can take its place. Room for
// the whole content is reserved first, so that a full disk or a quota refuses
// the save before a byte of the old file changes; then the whole content goes
// in one write, and the file is cut to its new length last. A shorter content
// is written with as much of `cutMark` after it as the old file has room for,
// so that a kill before the cut leaves the old file's last bytes apart from
// the new content.
TOutsideFile::TWritten TOutsideFile::WriteInPlace(int handle, std::initializer_list<QByteArrayView> parts, qint64 size,
                                                  QByteArrayView cutMark) const
{
    struct stat now {};
    if (::fstat(handle, &now) != 0)
        return TWritten::CannotCreate;
    const QByteArrayView after = size < now.st_size ? cutMark.first(std::min<qint64>(cutMark.size(), now.st_size - size)) : QByteArrayView();
    int reserved;
    do
        reserved = size > 0 ? ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, size) : 0;
    while (reserved != 0 && errno == EINTR);
    if (reserved != 0) {
        if (NoRoom(errno))
            return TWritten::WriteError;
        // Without a way to reserve room, only a rewrite within the blocks the
        // file already has cannot run out of room halfway.
        const bool noReservation = errno == EOPNOTSUPP || errno == ENOSYS;
        if (!noReservation || size > now.st_size || CopiesOnWrite(handle))
            return TWritten::CannotCreate;
    }
    if (!WriteAll(handle, parts, after))
        return TWritten::WriteError;
    if (size < now.st_size) {
        int cut;
        do
            cut = ::ftruncate(handle, size);
        while (cut != 0 && errno == EINTR);
        if (cut != 0)
            return TWritten::WriteError;
    }
    return ::fsync(handle) == 0 ? TWritten::Done : TWritten::WriteError;
}
