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

// Whether any of the 8 bytes at `p` is a CR or an LF: runs of text between
// breaks are passed over a word at a time.
bool HasBreak(const char* p)
{
    constexpr std::uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const auto hasZeroByte = [](std::uint64_t v) { return (v - Ones) & ~v & Highs; };
    return hasZeroByte(word ^ (Ones * '\r')) | hasZeroByte(word ^ (Ones * '\n'));
}

// Every lone CR and lone LF becomes CR LF; a CR LF pair stays one break.
// Done in place, from the end backwards once the text has its new length, so
// that a large file costs one copy of it, and about the same time per byte
// whatever the bytes are.
void MakeCrLfBreaks(QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    const char* const text = bytes.constData();
    qsizetype added = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (i + 8 <= size && !HasBreak(text + i)) {
            i += 7;
            continue;
        }
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i; // a pair stays as it is
        else if (text[i] == '\r' || text[i] == '\n')
            ++added;
    }
    if (added == 0)
        return;

    bytes.resize(size + added);
    char* const data = bytes.data();
    qsizetype to = size + added;
    qsizetype from = size;
    while (to > from) {
        if (from >= 8 && !HasBreak(data + from - 8)) {
            from -= 8;
            to -= 8;
            std::memmove(data + to, data + from, 8);
            continue;
        }
        const char c = data[--from];
        if (c == '\n' || c == '\r') {
            if (c == '\n' && from > 0 && data[from - 1] == '\r')
                --from;
            data[--to] = '\n';
            data[--to] = '\r';
        } else {
            data[--to] = c;
        }
    }
}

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

} // namespace

TRecordStore::TRecordStore() : FText(LineBreak) {}

int TRecordStore::LineCount() const
{
    return static_cast<int>(FText.count(LineBreak)) + 1;
}

std::optional<std::pair<qsizetype, qsizetype>> TRecordStore::LineSpan(int k) const
{
    if (k < 1)
        return std::nullopt;
    qsizetype begin = 0;
    for (int line = 1; line < k; ++line) {
        const qsizetype brk = FText.indexOf(LineBreak, begin);
        if (brk < 0)
            return std::nullopt;
        begin = brk + LineBreak.size();
    }
    const qsizetype end = FText.indexOf(LineBreak, begin);
    return std::pair{begin, end < 0 ? FText.size() : end};
}

QByteArrayView TRecordStore::After(int k) const
{
    const auto span = LineSpan(k);
    return span ? QByteArrayView(FText).sliced(span->second) : QByteArrayView();
}

QByteArray TRecordStore::Line(int k) const
{
    const auto span = LineSpan(k);
    return span ? FText.mid(span->first, span->second - span->first) : QByteArray();
}

void TRecordStore::SetLine(int k, const QByteArray& bytes)
{
    const auto span = LineSpan(k);
    if (!span)
        return;
    FText.replace(span->first, span->second - span->first, bytes);
    if (k == 1)
        FScore = ReadScore();
}

void TRecordStore::KeepLines(int k)
{
    if (const auto span = LineSpan(k); span && span->second < FText.size()) {
        FText.truncate(span->second);
        FText.squeeze();
    }
}

QByteArrayView TRecordStore::ScoreText() const
{
    const qsizetype end = FText.indexOf(LineBreak);
    QByteArrayView line = QByteArrayView(FText).first(end < 0 ? FText.size() : end);
    if (line.startsWith(ByteOrderMark))
        line = line.sliced(ByteOrderMark.size());
    return line;
}

std::optional<std::int32_t> TRecordStore::ReadScore() const
{
    const QByteArrayView text = ScoreText();
    return TryStrToInt(std::string_view(text.data(), static_cast<std::size_t>(text.size())));
}

void TRecordStore::SetText(const QByteArray& bytes)
{
    FText = bytes;
    FScore = ReadScore();
}

TRecordPlace TRecordPlace::CurrentFolder()
{
    TRecordPlace place;
    place.FShownName = QString::fromLatin1(FileName);
    return place;
}

TRecordPlace TRecordPlace::DataFolder()
{
    TRecordPlace place;
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray("/");
    }
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    place.FFolder = (data.startsWith('/') ? data : home + "/.local/share") + "/fallix";
    place.FFormerFolder = home;
    place.FShownName = QFile::decodeName(place.FFolder + '/' + FileName);
    return place;
}

THandle TRecordPlace::OpenFolder(bool make) const
{
    if (FFolder.isEmpty())
        return THandle(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!make)
        return THandle(::open(FFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Folder by folder from the root, each made where it is missing.
    THandle folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& part : FFolder.split('/')) {
        if (!folder.Valid())
            break;
        if (part.isEmpty())
            continue;
        THandle next(::openat(folder.Get(), part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.Valid() && errno == ENOENT && (::mkdirat(folder.Get(), part.constData(), 0700) == 0 || errno == EEXIST))
            next = THandle(::openat(folder.Get(), part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        folder = std::move(next);
    }
    return folder;
}

TRecordPlace RecordPlace = TRecordPlace::CurrentFolder();

QString NameForRecord(QString name)
{
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Kept out, so that the file shown in a terminal runs no escape sequence.
    const auto control = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0); };
    const auto space = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'); };
    QString kept;
    kept.reserve(name.size());
    for (const QChar c : std::as_const(name)) {
        if (space(c))
            kept += QLatin1Char(' ');
        else if (!control(c))
            kept += c;
    }
    return kept;
}

namespace {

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

QString HolderName(const TRecordStore& store, qsizetype length)
{
    // Line 2 as a view from the break after line 1, read only as far as the
    // characters shown can reach: UTF-8 takes at most four bytes for one.
    QByteArrayView line = store.After(1);
    if (line.size() < LineBreak.size())
        return QString();
    line = line.sliced(LineBreak.size());
    const qsizetype reach = 4 * length;
    const qsizetype end = line.first(std::min(line.size(), reach + 1)).indexOf(LineBreak);
    const bool whole = end >= 0 || line.size() <= reach;
    const QByteArrayView shown = end >= 0 ? line.first(end) : line.first(std::min(line.size(), reach));
    // A character cut in two where the part ends is no error; at the end of the line it is.
    QStringDecoder utf8(QStringDecoder::Utf8, whole ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default);
    QString name = utf8.decode(shown);
    if (utf8.hasError())
        name = QString::fromLatin1(shown.data(), shown.size());
    if (name.size() > length)
        name.truncate(name.at(length - 1).isHighSurrogate() ? length - 1 : length);
    return name;
}
