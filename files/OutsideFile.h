// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "Handle.h"

#include <initializer_list>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// A file that comes from outside the program, found by its name in a folder
// held open, and judged by what was opened, never by looking a name up again
// as text. A name may be a symbolic link: its bytes are followed from the
// folder that holds it, folder by folder and link by link, under the rule the
// kernel applies to links in sticky world-writable folders (followed only when
// they belong to this user or to the folder's owner), whatever the system's
// setting; only an existing regular file at the end counts. Nothing else
// behind the name (a device, FIFO, socket, directory) is ever opened for
// reading or writing.
class TOutsideFile {
public:
    enum class TKind {
        Missing, // no entry of that name (not even a link)
        Regular, // a regular file, or a link that ends at one, open for reading
        Other,   // a dangling or looping link, or anything but a regular file
        Denied,  // something the process may not reach or read
    };

    // `folder`: a handle on a folder (O_PATH is enough); `name`: the bytes of
    // the name in it, as the file system has them.
    static TOutsideFile Open(int folder, const QByteArray& name);

    TKind Kind() const { return FKind; }
    // Regular: the file open for reading, without blocking (a read that would
    // block fails with EAGAIN).
    int Handle() const { return FHandle.Get(); }
    // Regular: its size in bytes when it was opened; its status then.
    qint64 Size() const { return FInfo.st_size; }
    const struct stat& Info() const { return FInfo; }
    // Missing or Regular: the folder that really holds the file, at the end of
    // any links, open for reading where the process may; and the file's name there.
    int Folder() const { return FFolder.Get(); }
    const QByteArray& Name() const { return FName; }
    // Regular: the same file as `other` found (device and inode).
    bool SameFile(const TOutsideFile& other) const;
    // Regular: whether it lies on a file system of the kernel's own making
    // (/proc, /sys and the like), whose files are views, not stored data;
    // nothing when that cannot be told.
    std::optional<bool> OnPseudoFileSystem() const;

    // Regular: the file found opened anew for writing, without O_TRUNC;
    // invalid (errno set) where the process may not write it.
    THandle OpenForWriting() const;

    enum class TWritten {
        Done,
        CannotCreate, // no file could be made or written there
        WriteError,   // no room for it: a full disk, a quota, a size limit
        Exists,       // Missing: another program made the file meanwhile
    };
    // Writes the parts as the file's whole content.
    // Missing: a new file of `mode` (less the umask; a mode for the owner
    // alone also keeps out any ACL the folder passes on), made whole beside
    // and then linked in under the name only while there is still none.
    // Regular (`writable` from OpenForWriting, locked by the caller): a new
    // file renamed over the old name, with the old one's owner, group, mode
    // and access ACL. Where a new file cannot stand in for the old one
    // (another user's file, a group not the process's, a folder it may not
    // write, a file with a second name, extended attributes or file flags),
    // the old file is rewritten in place instead, decided before anything is
    // made; the one exception is a new file that the file system refuses the
    // old one's owner, group, ACL or mode: it is removed again, and the old
    // file rewritten in place. In place, a shorter text is followed by
    // `cutMark` (as much as the old file has room for) until the file is cut
    // to its new length.
    // A failed write leaves the old file as it was and no new file behind
    // (but where the cut or flush after a rewrite in place fails: then the
    // file is as a kill there leaves it); a new file that cannot be removed
    // again fails the write and stays. A text past the
    // file size limit is refused before anything is made; from the first
    // call on, SIGXFSZ no longer ends the program.
    TWritten Write(std::initializer_list<QByteArrayView> parts, int writable, mode_t mode = 0666, QByteArrayView cutMark = {}) const;

private:
    TOutsideFile() = default;
    // The walk's last part, seen as `seen` without following it: Regular once
    // it is opened and still that regular file, Other or Denied otherwise.
    TKind TakeFile(int folder, const QByteArray& part, const struct stat& seen);
    // A walk that found the file or its place: the folder kept, the file opened.
    void Finish(THandle folder);
    THandle Reopen(int flags) const;
    bool CanReplace() const;
    std::optional<TWritten> WriteBeside(std::initializer_list<QByteArrayView> parts, mode_t mode) const;
    TWritten WriteInPlace(int handle, std::initializer_list<QByteArrayView> parts, qint64 size, QByteArrayView cutMark) const;
    bool TakeOverAttributes(int handle) const;

    TKind FKind = TKind::Missing;
    THandle FFolder;
    QByteArray FName;
    THandle FFound; // Regular: the file itself, O_PATH
    THandle FHandle;
    struct stat FInfo {};
};
