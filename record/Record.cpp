// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"

#include "Convert.h"
#include "Exception.h"
#include "OutsideFile.h"
#include "WriteLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void CannotCreate(const QString& shown)
{
    throw Exception(QCoreApplication::translate("Record", "Cannot create file %1").arg(shown));
}

[[noreturn]] void CannotOpen(const QString& shown)
{
    throw Exception(QCoreApplication::translate("Record", "Cannot open file %1").arg(shown));
}

// The store counts lines in int; a larger file cannot be held.
constexpr qint64 MaxRecordBytes = std::numeric_limits<int>::max();

[[noreturn]] void ReadError(const QString& shown)
{
    throw Exception(QCoreApplication::translate("Record", "Stream read error in file %1").arg(shown));
}

[[noreturn]] void TooLarge(const QString& shown)
{
    throw Exception(QCoreApplication::translate("Record", "File %1 is too large").arg(shown));
}

[[noreturn]] void WriteError()
{
    throw Exception(QCoreApplication::translate("Record", "Stream write error"));
}

[[noreturn]] void InUse(const QString& shown)
{
    throw Exception(QCoreApplication::translate("Record", "File %1 is in use by another program").arg(shown));
}

using TUnreadable = void (*)(const QString&);

// Reads into `buffer` from `handle`: the bytes read, 0 at the end. A read that
// would block raises `unreadable`'s error: such a file is never waited for.
qsizetype ReadSome(int handle, char* buffer, qsizetype size, const QString& shown, TUnreadable unreadable)
{
    for (;;) {
        const ssize_t got = ::read(handle, buffer, static_cast<size_t>(size));
        if (got >= 0)
            return got;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            unreadable(shown);
        if (errno != EINTR)
            ReadError(shown);
    }
}

// The whole file found, read into one buffer of its size. A file that grows
// while it is read is read to its end; a file that claims no size (as some
// system files do) likewise.
QByteArray ReadRecordBytes(const TOutsideFile& found, const QString& shown, TUnreadable unreadable)
{
    if (found.Kind() != TOutsideFile::TKind::Regular)
        unreadable(shown);
    if (found.Size() > MaxRecordBytes)
        TooLarge(shown);
    try {
        QByteArray bytes(found.Size(), Qt::Uninitialized);
        qsizetype done = 0;
        for (;;) {
            if (done == bytes.size()) {
                char more;
                if (ReadSome(found.Handle(), &more, 1, shown, unreadable) == 0)
                    break;
                if (done >= MaxRecordBytes)
                    TooLarge(shown);
                bytes.resize(std::min<qint64>(std::max<qint64>(2 * done, 4096), MaxRecordBytes));
                bytes[done++] = more;
            }
            const qsizetype got = ReadSome(found.Handle(), bytes.data() + done, bytes.size() - done, shown, unreadable);
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        return bytes;
    } catch (const std::bad_alloc&) {
        TooLarge(shown);
    }
}

// The bytes of a record file as the store's text: its breaks made CR LF.
QByteArray RecordText(QByteArray bytes, const QString& shown)
{
    try {
        MakeCrLfBreaks(bytes);
    } catch (const std::bad_alloc&) {
        TooLarge(shown);
    }
    return bytes;
}

QByteArray ReadRecordText(const TOutsideFile& found, const QString& shown, TUnreadable unreadable)
{
    return RecordText(ReadRecordBytes(found, shown, unreadable), shown);
}

// The record file as it is now, found from the place's folder, and where it
// exists, open for writing in `writable` and locked against other writers.
// Another copy may replace the file while this one waits for the lock, so
// the file is looked up again under it. A file the process may not write is
// found without a lock (its save is refused).
TOutsideFile FindLocked(const THandle& start, THandle& writable, std::optional<TWriteLock>& lock, const QString& shown)
{
    TOutsideFile found = TOutsideFile::Open(start.Get(), RecordFileName);
    for (int attempt = 0; found.Kind() == TOutsideFile::TKind::Regular; ++attempt) {
        writable = found.OpenForWriting();
        if (!writable.Valid())
            break;
        lock.emplace(writable.Get());
        if (lock->Busy())
            InUse(shown);
        TOutsideFile again = TOutsideFile::Open(start.Get(), RecordFileName);
        if (again.SameFile(found))
            return again;
        lock.reset();
        writable = THandle();
        if (attempt == 2)
            CannotCreate(shown);
        found = std::move(again);
    }
    return found;
}

// The record of the place's former folder, for a place that has none yet:
// copied into the place byte for byte (the player's file stays as it is), and
// its text for this run even where the copy cannot be made. Nothing when
// there is no such record.
std::optional<QByteArray> TakeOverFormerRecord(const TRecordPlace& place)
{
    if (place.FormerFolder().isEmpty())
        return std::nullopt;
    // A record that is there but cannot be read is said so, never passed
    // over: the first save would otherwise leave it behind for good.
    const QString shown = QFile::decodeName(place.FormerFolder() + '/' + RecordFileName);
    THandle former;
    do
        former = THandle(::open(place.FormerFolder().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    while (!former.Valid() && errno == EINTR);
    if (!former.Valid()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        CannotOpen(shown);
    }
    const TOutsideFile found = TOutsideFile::Open(former.Get(), RecordFileName);
    if (found.Kind() == TOutsideFile::TKind::Denied)
        CannotOpen(shown);
    // Only the player's own: another user may put a file in a home that others can write to.
    if (found.Kind() != TOutsideFile::TKind::Regular || found.Info().st_uid != ::geteuid())
        return std::nullopt;
    // Only stored data: a link to /proc/self/environ, say, is no record.
    const std::optional<bool> view = found.OnPseudoFileSystem();
    if (!view)
        CannotOpen(shown);
    if (*view)
        return std::nullopt;
    const QByteArray bytes = ReadRecordBytes(found, shown, CannotOpen);
    // The copy is the player's alone, never more open than the original, and
    // theirs to save into even where the original was read-only.
    const THandle folder = place.OpenFolder(true).Handle;
    // The copy failing (no room, no folder) leaves it out; the record is still read.
    if (folder.Valid()) {
        const TOutsideFile copy = TOutsideFile::Open(folder.Get(), RecordFileName);
        const bool missing = copy.Kind() == TOutsideFile::TKind::Missing;
        if (!missing || copy.Write({bytes}, -1, (found.Info().st_mode & 0400) | 0200) == TOutsideFile::TWritten::Exists) {
            // Another copy of the game made it meanwhile: that record is the one.
            const TOutsideFile made = TOutsideFile::Open(folder.Get(), RecordFileName);
            if (made.Kind() == TOutsideFile::TKind::Regular)
                return ReadRecordText(made, place.ShownName(), CannotOpen);
        }
    }
    return RecordText(bytes, shown);
}

} // namespace

void LoadRecord(TRecordStore& store, std::int32_t& bestScore, const TRecordPlace& place)
{
    bestScore = 0;
    const auto [folder, missing] = place.OpenFolder(false);
    // No folder is no record: the first save makes it, or says why it cannot.
    if (!folder.Valid() && !missing)
        CannotOpen(place.ShownName());
    std::optional<TOutsideFile> found;
    if (folder.Valid())
        found.emplace(TOutsideFile::Open(folder.Get(), RecordFileName));
    if (!found || found->Kind() == TOutsideFile::TKind::Missing) {
        auto former = TakeOverFormerRecord(place);
        if (!former)
            return;
        store.SetText(*former);
    } else if (found->Kind() == TOutsideFile::TKind::Other) {
        return;
    } else {
        store.SetText(ReadRecordText(*found, place.ShownName(), CannotOpen));
        store.SetFileMode(found->Info().st_mode & 07777);
    }
    if (!store.Score())
        throw NotAnInteger(store.ScoreText());
    bestScore = *store.Score();
}

void SaveRecord(TRecordStore& store, std::int32_t bestScore, const QString& name, const TRecordPlace& place)
{
    const QString& shown = place.ShownName();
    const THandle folder = place.OpenFolder(true).Handle;
    if (!folder.Valid())
        CannotCreate(shown);
    // A first record that another copy of the game made meanwhile is read
    // and weighed like any other: the save starts again from there.
    for (int attempt = 0;; ++attempt) {
        // A second copy of the game saving the same file waits until this
        // save is done, and then meets the file as this one left it.
        THandle writable;
        std::optional<TWriteLock> lock;
        const TOutsideFile found = FindLocked(folder, writable, lock, shown);
        // Never replace a record that cannot be read.
        if (found.Kind() == TOutsideFile::TKind::Other || found.Kind() == TOutsideFile::TKind::Denied)
            CannotCreate(shown);
        // Missing: gone since it was loaded; its later lines come back from the store.
        if (found.Kind() == TOutsideFile::TKind::Regular) {
            // Lines 3 and later are taken from the file, never from the store: let
            // them go first, so that a large file takes one copy in memory here too.
            store.KeepLines(2);
            // From here on the store is the file as it is, whatever comes of the save.
            store.SetText(ReadRecordText(found, shown, CannotCreate));
            store.SetFileMode(found.Info().st_mode & 07777);
        }
        if (const auto standing = store.Score(); found.Kind() == TOutsideFile::TKind::Regular && standing && bestScore <= *standing)
            throw TRecordStands(QCoreApplication::translate("Record", "The record of %1 by '%2' in %3 stands")
                                    .arg(*standing)
                                    .arg(QuoteForMessage(HolderName(store)), shown),
                                *standing);
        // A byte order mark that opened the file opens it again.
        const QByteArray score = (store.Text().startsWith(RecordByteOrderMark) ? RecordByteOrderMark : QByteArray()) + QByteArray::number(bestScore);
        const QByteArray nameBytes = NameForRecord(name).toUtf8();
        // A record made anew (none yet, or removed since it was read) is as
        // open as the one read, less the umask; a shorter one rewritten in
        // place keeps what is left of the old file a line apart until it is cut.
        const mode_t mode = store.FileMode() ? (*store.FileMode() & 0666) : 0666;
        const TOutsideFile::TWritten written
            = found.Write({score, RecordLineBreak, nameBytes, store.After(2)}, writable.Get(), mode, RecordLineBreak);
        if (written == TOutsideFile::TWritten::WriteError)
            WriteError();
        if (written == TOutsideFile::TWritten::CannotCreate || (written == TOutsideFile::TWritten::Exists && attempt == 2))
            CannotCreate(shown);
        if (written == TOutsideFile::TWritten::Exists)
            continue;
        store.SetLine(1, score);
        if (store.After(1).isEmpty())
            store.SetText(store.Text() + RecordLineBreak);
        store.SetLine(2, nameBytes);
        return;
    }
}

