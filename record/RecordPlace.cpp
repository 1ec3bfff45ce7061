// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordPlace.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Leaves the folder path empty, so OpenFolder opens the current folder, and the former folder
// empty, so no record is taken over.
TRecordPlace TRecordPlace::CurrentFolder()
{
    TRecordPlace place;
    place.FShownName = QString::fromLatin1(RecordFileName);
    return place;
}

TRecordPlace TRecordPlace::DataFolder()
{
    TRecordPlace place;
    QByteArray home = qgetenv("HOME");
    // A HOME that is not absolute is passed over for the user's passwd entry, and "/" when that
    // has no home.
    if (!home.startsWith('/')) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray("/");
    }
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset and home /home/p, the folder is /home/p/.local/share/fallix.
    place.FFolder = (data.startsWith('/') ? data : home + "/.local/share") + "/fallix";
    place.FFormerFolder = home;
    place.FShownName = QFile::decodeName(place.FFolder + '/' + RecordFileName);
    return place;
}

TRecordPlace::TFolder TRecordPlace::OpenFolder(bool make) const
{
    const auto opened = [](THandle handle) {
        // Read straight after the failed open, while errno still tells why it failed.
        const bool missing = !handle.Valid() && (errno == ENOENT || errno == ENOTDIR);
        return TFolder{std::move(handle), missing};
    };
    if (FFolder.isEmpty())
        return opened(THandle(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)));
    if (!make)
        return opened(THandle(::open(FFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)));
    // Folder by folder from the root, each made where it is missing.
    THandle folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& part : FFolder.split('/')) {
        // After a failed step the remaining parts are skipped and the invalid handle is returned.
        if (!folder.Valid())
            break;
        if (part.isEmpty())
            continue;
        THandle next(::openat(folder.Get(), part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        // EEXIST means the folder appeared since the open failed, so it is opened all the same;
        // folders made here get mode 0700.
        if (!next.Valid() && errno == ENOENT && (::mkdirat(folder.Get(), part.constData(), 0700) == 0 || errno == EEXIST))
            next = THandle(::openat(folder.Get(), part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        folder = std::move(next);
    }
    return opened(std::move(folder));
}

