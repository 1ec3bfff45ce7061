// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"

#include "Convert.h"
#include "Exception.h"
#include "OutsideFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

const QByteArray LineBreak = QByteArrayLiteral("\r\n");
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QString FileName = QStringLiteral("hall.txt");

// Offset of the first `c` in data[from, size), or size when there is none.
qsizetype NextOf(const char* data, qsizetype from, qsizetype size, char c)
{
    const void* found = std::memchr(data + from, c, static_cast<std::size_t>(size - from));
    return found ? static_cast<const char*>(found) - data : size;
}

// Offset of the last `c` in data[0, before), or -1 when there is none.
qsizetype LastOf(const char* data, qsizetype before, char c)
{
    const void* found = ::memrchr(data, c, static_cast<std::size_t>(before));
    return found ? static_cast<const char*>(found) - data : -1;
}

// Every lone CR and lone LF becomes CR LF; a CR LF pair stays one break.
// Done in place, moving the runs between breaks from the end backwards once
// the text has its new length, so that a large file costs one copy of it.
void MakeCrLfBreaks(QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    const char* const text = bytes.constData();
    qsizetype added = 0;
    qsizetype cr = NextOf(text, 0, size, '\r'), lf = NextOf(text, 0, size, '\n');
    while (cr < size || lf < size) {
        qsizetype next;
        if (cr < lf) {
            const bool pair = cr + 1 == lf && lf < size;
            added += pair ? 0 : 1;
            next = pair ? lf + 1 : cr + 1;
        } else {
            ++added;
            next = lf + 1;
        }
        if (cr < next)
            cr = NextOf(text, next, size, '\r');
        if (lf < next)
            lf = NextOf(text, next, size, '\n');
    }
    if (added == 0)
        return;

    bytes.resize(size + added);
    char* const data = bytes.data();
    qsizetype to = size + added;
    qsizetype from = size;
    cr = LastOf(data, from, '\r');
    lf = LastOf(data, from, '\n');
    for (;;) {
        const qsizetype brk = std::max(cr, lf);
        const qsizetype run = from - (brk + 1);
        to -= run;
        std::memmove(data + to, data + brk + 1, static_cast<std::size_t>(run));
        if (brk < 0)
            break;
        // A lone break of either kind, or the LF of a pair, whose CR goes with it.
        from = data[brk] == '\n' && brk > 0 && data[brk - 1] == '\r' ? brk - 1 : brk;
        data[--to] = '\n';
        data[--to] = '\r';
        if (cr >= from)
            cr = LastOf(data, from, '\r');
        if (lf >= from)
            lf = LastOf(data, from, '\n');
    }
}

// A name is one line: each line break in it becomes a space.
QString OnOneLine(QString name)
{
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

[[noreturn]] void CannotCreate()
{
    throw Exception(QStringLiteral("Cannot create file %1").arg(FileName));
}

[[noreturn]] void CannotOpen()
{
    throw Exception(QStringLiteral("Cannot open file %1").arg(FileName));
}

// The store counts lines in int; a larger file cannot be held.
constexpr qint64 MaxRecordBytes = std::numeric_limits<int>::max();

[[noreturn]] void ReadError()
{
    throw Exception(QStringLiteral("Stream read error in file %1").arg(FileName));
}

[[noreturn]] void TooLarge()
{
    throw Exception(QStringLiteral("File %1 is too large").arg(FileName));
}

// The whole text of the file found, with its breaks made CR LF, read into one
// buffer of its size. A file that grows while it is read is read to its end;
// a file that claims no size (as some system files do) likewise.
QByteArray ReadRecordText(TOutsideFile& found)
{
    QFile file;
    if (found.Kind() != TOutsideFile::TKind::Regular
        || !file.open(found.TakeHandle(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        CannotOpen();
    if (found.Size() > MaxRecordBytes)
        TooLarge();
    try {
        QByteArray bytes(found.Size(), Qt::Uninitialized);
        qsizetype done = 0;
        for (;;) {
            if (done == bytes.size()) {
                char more;
                const qint64 got = file.read(&more, 1);
                if (got < 0)
                    ReadError();
                if (got == 0)
                    break;
                if (done >= MaxRecordBytes)
                    TooLarge();
                bytes.resize(std::min<qint64>(std::max<qint64>(2 * done, 4096), MaxRecordBytes));
                bytes[done++] = more;
            }
            const qint64 got = file.read(bytes.data() + done, bytes.size() - done);
            if (got < 0)
                ReadError();
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        MakeCrLfBreaks(bytes);
        return bytes;
    } catch (const std::bad_alloc&) {
        TooLarge();
    }
}

// Writes `head` and `rest` as "hall.txt": a new file, or the existing regular
// file found, which may lie elsewhere at the end of a link and is replaced
// where it lies, keeping its owner, group and mode.
void WriteRecordFile(const TOutsideFile& found, const QByteArray& head, QByteArrayView rest)
{
    const bool exists = found.Kind() == TOutsideFile::TKind::Regular;
    // Replacing the file by rename would succeed over a read-only file.
    if (exists && !found.Writable())
        CannotCreate();
    // The bytes go to a new file beside the old one, which replaces it only
    // once they are all written; until then the old file stays whole. Where no
    // new file can be made (a folder the player may not write to), the
    // writable file itself is written.
    QSaveFile file(exists ? found.Path() : FileName);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (disk full) shows in write()'s result;
    // a buffered flush in commit() would let it pass and keep a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        CannotCreate();
    if (exists)
        found.PassOwnership(file.handle());
    if (file.write(head) != head.size() || file.write(rest.data(), rest.size()) != rest.size()) {
        file.cancelWriting();
        throw Exception(QStringLiteral("Stream write error"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            CannotCreate();
        throw Exception(QStringLiteral("Stream write error"));
    }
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

void LoadRecord(TRecordStore& store, std::int32_t& bestScore)
{
    bestScore = 0;
    TOutsideFile found = TOutsideFile::Open(FileName);
    if (found.Kind() == TOutsideFile::TKind::Missing || found.Kind() == TOutsideFile::TKind::Other)
        return;
    store.SetText(ReadRecordText(found));
    if (!store.Score())
        throw NotAnInteger(store.ScoreText());
    bestScore = *store.Score();
}

void SaveRecord(TRecordStore& store, std::int32_t bestScore, const QString& name)
{
    // A second copy of the game saving into the same folder waits until this
    // save is done, and then meets the file as this one left it.
    const TFolderLock lock(QStringLiteral("."));
    if (lock.Busy())
        CannotCreate();
    TOutsideFile found = TOutsideFile::Open(FileName);
    switch (found.Kind()) {
    case TOutsideFile::TKind::Missing:
        store.SetText(LineBreak);
        break;
    case TOutsideFile::TKind::Other:
        CannotCreate();
    case TOutsideFile::TKind::Denied:
        CannotOpen();
    case TOutsideFile::TKind::Regular:
        // Lines 3 and later are taken from the file, never from the store: let
        // them go first, so that a large file takes one copy in memory here too.
        store.KeepLines(2);
        // From here on the store is the file as it is, whatever comes of the save.
        store.SetText(ReadRecordText(found));
        break;
    }
    if (const auto standing = store.Score(); standing && bestScore <= *standing)
        throw TRecordStands(QStringLiteral("The record of %1 by '%2' in %3 stands")
                                .arg(*standing)
                                .arg(QuoteForMessage(HolderName(store)), FileName));
    // A byte order mark that opened the file opens it again.
    const QByteArray score = (store.Text().startsWith(ByteOrderMark) ? ByteOrderMark : QByteArray()) + QByteArray::number(bestScore);
    const QByteArray nameBytes = OnOneLine(name).toUtf8();
    WriteRecordFile(found, score + LineBreak + nameBytes, store.After(2));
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
