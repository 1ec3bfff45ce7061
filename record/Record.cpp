// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"

#include "Convert.h"
#include "Exception.h"
#include "FolderLock.h"
#include "OutsideFile.h"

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

const QByteArray LineBreak = QByteArrayLiteral("\r\n");
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray FileName = QByteArrayLiteral("hall.txt");

[[noreturn]] void CannotCreate(const TRecordPlace& place)
{
    throw Exception(QStringLiteral("Cannot create file %1").arg(place.ShownName()));
}

[[noreturn]] void CannotOpen(const TRecordPlace& place)
{
    throw Exception(QStringLiteral("Cannot open file %1").arg(place.ShownName()));
}

// The store counts lines in int; a larger file cannot be held.
constexpr qint64 MaxRecordBytes = std::numeric_limits<int>::max();

[[noreturn]] void ReadError(const TRecordPlace& place)
{
    throw Exception(QStringLiteral("Stream read error in file %1").arg(place.ShownName()));
}

[[noreturn]] void TooLarge(const TRecordPlace& place)
{
    throw Exception(QStringLiteral("File %1 is too large").arg(place.ShownName()));
}

[[noreturn]] void WriteError()
{
    throw Exception(QStringLiteral("Stream write error"));
}

using TUnreadable = void (*)(const TRecordPlace&);

// Reads into `buffer` from `handle`: the bytes read, 0 at the end. A read that
// would block raises `unreadable`'s error: such a file is never waited for.
qsizetype ReadSome(int handle, char* buffer, qsizetype size, const TRecordPlace& place, TUnreadable unreadable)
{
    for (;;) {
        const ssize_t got = ::read(handle, buffer, static_cast<size_t>(size));
        if (got >= 0)
            return got;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            unreadable(place);
        if (errno != EINTR)
            ReadError(place);
    }
}

// The whole file found, read into one buffer of its size. A file that grows
// while it is read is read to its end; a file that claims no size (as some
// system files do) likewise.
QByteArray ReadRecordBytes(const TOutsideFile& found, const TRecordPlace& place, TUnreadable unreadable)
{
    if (found.Kind() != TOutsideFile::TKind::Regular)
        unreadable(place);
    if (found.Size() > MaxRecordBytes)
        TooLarge(place);
    try {
        QByteArray bytes(found.Size(), Qt::Uninitialized);
        qsizetype done = 0;
        for (;;) {
            if (done == bytes.size()) {
                char more;
                if (ReadSome(found.Handle(), &more, 1, place, unreadable) == 0)
                    break;
                if (done >= MaxRecordBytes)
                    TooLarge(place);
                bytes.resize(std::min<qint64>(std::max<qint64>(2 * done, 4096), MaxRecordBytes));
                bytes[done++] = more;
            }
            const qsizetype got = ReadSome(found.Handle(), bytes.data() + done, bytes.size() - done, place, unreadable);
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        return bytes;
    } catch (const std::bad_alloc&) {
        TooLarge(place);
    }
}

// The bytes of a record file as the store's text: its breaks made CR LF.
QByteArray RecordText(QByteArray bytes, const TRecordPlace& place)
{
    try {
        MakeCrLfBreaks(bytes);
    } catch (const std::bad_alloc&) {
        TooLarge(place);
    }
    return bytes;
}

QByteArray ReadRecordText(const TOutsideFile& found, const TRecordPlace& place, TUnreadable unreadable)
{
    return RecordText(ReadRecordBytes(found, place, unreadable), place);
}

// The record file as it is now, found from the place's folder, with the
// folder that really holds it locked. Another copy may replace the file while
// this one waits for the lock, so the file is looked up again under it.
TOutsideFile FindLocked(const THandle& start, std::optional<TFolderLock>& lock, const TRecordPlace& place)
{
    // Only a missing or a regular file has a folder to lock.
    const auto lockable = [](const TOutsideFile& file) {
        return file.Kind() == TOutsideFile::TKind::Missing || file.Kind() == TOutsideFile::TKind::Regular;
    };
    TOutsideFile found = TOutsideFile::Open(start.Get(), FileName);
    for (int attempt = 0; attempt < 3 && lockable(found); ++attempt) {
        lock.emplace(found.Folder());
        if (lock->Busy())
            CannotCreate(place);
        TOutsideFile again = TOutsideFile::Open(start.Get(), FileName);
        if (!lockable(again) || again.SameFolder(found))
            return again;
        lock.reset();
        found = std::move(again);
    }
    if (lockable(found))
        CannotCreate(place);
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
    const THandle former(::open(place.FormerFolder().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!former.Valid())
        return std::nullopt;
    const TOutsideFile found = TOutsideFile::Open(former.Get(), FileName);
    if (found.Kind() != TOutsideFile::TKind::Regular)
        return std::nullopt;
    const QByteArray bytes = ReadRecordBytes(found, place, CannotOpen);
    if (const THandle folder = place.OpenFolder(true); folder.Valid())
        TOutsideFile::Open(folder.Get(), FileName).Write({bytes});
    return RecordText(bytes, place);
}

} // namespace

void LoadRecord(TRecordStore& store, std::int32_t& bestScore, const TRecordPlace& place)
{
    bestScore = 0;
    const THandle folder = place.OpenFolder(false);
    // No folder is no record: the first save makes it, or says why it cannot.
    if (!folder.Valid() && errno != ENOENT && errno != ENOTDIR)
        CannotOpen(place);
    std::optional<TOutsideFile> found;
    if (folder.Valid())
        found.emplace(TOutsideFile::Open(folder.Get(), FileName));
    if (!found || found->Kind() == TOutsideFile::TKind::Missing) {
        auto former = TakeOverFormerRecord(place);
        if (!former)
            return;
        store.SetText(*former);
    } else if (found->Kind() == TOutsideFile::TKind::Other) {
        return;
    } else {
        store.SetText(ReadRecordText(*found, place, CannotOpen));
    }
    if (!store.Score())
        throw NotAnInteger(store.ScoreText());
    bestScore = *store.Score();
}

void SaveRecord(TRecordStore& store, std::int32_t bestScore, const QString& name, const TRecordPlace& place)
{
    const THandle folder = place.OpenFolder(true);
    if (!folder.Valid())
        CannotCreate(place);
    // A second copy of the game saving into the same folder waits until this
    // save is done, and then meets the file as this one left it.
    std::optional<TFolderLock> lock;
    const TOutsideFile found = FindLocked(folder, lock, place);
    switch (found.Kind()) {
    case TOutsideFile::TKind::Missing:
        // Gone since it was loaded: its later lines come back from the store.
        break;
    case TOutsideFile::TKind::Other:
    case TOutsideFile::TKind::Denied:
        // Never replace a record that cannot be read.
        CannotCreate(place);
    case TOutsideFile::TKind::Regular:
        // Lines 3 and later are taken from the file, never from the store: let
        // them go first, so that a large file takes one copy in memory here too.
        store.KeepLines(2);
        // From here on the store is the file as it is, whatever comes of the save.
        store.SetText(ReadRecordText(found, place, CannotCreate));
        break;
    }
    if (const auto standing = store.Score(); found.Kind() == TOutsideFile::TKind::Regular && standing && bestScore <= *standing)
        throw TRecordStands(QStringLiteral("The record of %1 by '%2' in %3 stands")
                                .arg(*standing)
                                .arg(QuoteForMessage(HolderName(store)), place.ShownName()),
                            *standing);
    // A byte order mark that opened the file opens it again.
    const QByteArray score = (store.Text().startsWith(ByteOrderMark) ? ByteOrderMark : QByteArray()) + QByteArray::number(bestScore);
    const QByteArray nameBytes = NameForRecord(name).toUtf8();
    switch (found.Write({score, LineBreak, nameBytes, store.After(2)})) {
    case TOutsideFile::TWritten::Done:
        break;
    case TOutsideFile::TWritten::CannotCreate:
        CannotCreate(place);
    case TOutsideFile::TWritten::WriteError:
        WriteError();
    }
    store.SetLine(1, score);
    if (store.After(1).isEmpty())
        store.SetText(store.Text() + LineBreak);
    store.SetLine(2, nameBytes);
}

