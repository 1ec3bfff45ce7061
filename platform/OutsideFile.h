// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <sys/types.h>

// A file that comes from outside the program, opened once by its name and
// judged by what was opened, never by looking the name up again. A name may
// be a symbolic link; only an existing regular file at its end counts. Nothing
// else behind the name (a device, FIFO, socket, directory) is ever opened.
class TOutsideFile {
public:
    enum class TKind {
        Missing, // no entry of that name
        Regular, // a regular file, or a link that ends at one, open for reading
        Other,   // a dangling or looping link, or anything but a regular file
        Denied,  // something the process may not reach or read
    };

    static TOutsideFile Open(const QString& name);

    TOutsideFile(TOutsideFile&& other) noexcept;
    TOutsideFile& operator=(TOutsideFile&&) = delete;
    ~TOutsideFile();

    TKind Kind() const { return FKind; }
    // Regular: the file open for reading; TakeHandle() hands it over (to a
    // QFile, say), which then closes it.
    int Handle() const { return FHandle; }
    int TakeHandle();
    // Regular: whether the process may write the file itself.
    bool Writable() const { return FWritable; }
    // Regular: the file's own absolute path, every link resolved.
    const QString& Path() const { return FPath; }
    // Regular: its size in bytes when it was opened.
    qint64 Size() const { return FSize; }

    // Gives a file just written in place of this one (`handle` open on it)
    // this one's owner, group and mode bits, as far as the process may set them.
    void PassOwnership(int handle) const;

private:
    TOutsideFile() = default;

    TKind FKind = TKind::Missing;
    int FHandle = -1;
    bool FWritable = false;
    QString FPath;
    qint64 FSize = 0;
    uid_t FOwner = 0;
    gid_t FGroup = 0;
    mode_t FMode = 0;
};

// An advisory lock that two copies of the program saving into the same folder
// take on the folder itself, so it writes no file of its own. Waits a few
// seconds for another holder. A folder the process may not open for reading
// cannot be locked; the lock is then not had, and not busy either.
class TFolderLock {
public:
    explicit TFolderLock(const QString& folder);
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    ~TFolderLock();

    // Another holder kept the lock for longer than the wait.
    bool Busy() const { return FBusy; }

private:
    int FHandle = -1;
    bool FBusy = false;
};
