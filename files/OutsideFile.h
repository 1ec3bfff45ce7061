// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "Handle.h"

#include <initializer_list>

#include <sys/stat.h>

// A file that comes from outside the program, found by its name in a folder
// held open, and judged by what was opened, never by looking a name up again
// as text. A name may be a symbolic link: its bytes are followed from the
// folder that holds it, link by link, and only an existing regular file at the
// end counts. Nothing else behind the name (a device, FIFO, socket,
// directory) is ever opened for reading or writing.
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
    // Regular: its size in bytes when it was opened.
    qint64 Size() const { return FInfo.st_size; }
    // Missing or Regular: the folder that really holds the file, at the end of
    // any links, open for reading where the process may; and the file's name there.
    int Folder() const { return FFolder.Get(); }
    const QByteArray& Name() const { return FName; }
    // The folder the handle refers to: its device and inode (for comparisons).
    bool SameFolder(const TOutsideFile& other) const;

    enum class TWritten { Done, CannotCreate, WriteError };
    // Writes the parts, one after the other, as the file's whole content.
    // Missing: a new file in Folder(). Regular: replaces the file where it
    // lies, by a new file renamed over its name, which gets the old one's
    // owner, group, mode and access ACL; where that cannot be made exactly
    // (another owner, a folder the process may not write), the file itself is
    // rewritten, but only once room for all of it is reserved. Never writes a
    // file that is not writable to the process. A failed write leaves the old
    // file as it was and no new file behind.
    TWritten Write(std::initializer_list<QByteArrayView> parts) const;

private:
    TOutsideFile() = default;
    TWritten WriteBeside(std::initializer_list<QByteArrayView> parts) const;
    // `handle`: the file open for writing.
    TWritten WriteInPlace(int handle, std::initializer_list<QByteArrayView> parts, qint64 size) const;
    bool TakeOverAttributes(int handle) const;
    THandle Reopen(int flags) const;

    TKind FKind = TKind::Missing;
    THandle FFolder;
    QByteArray FName;
    THandle FFound; // Regular: the file itself, O_PATH
    THandle FHandle;
    struct stat FInfo {};
};
