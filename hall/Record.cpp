// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"

#include "Convert.h"
#include "Exception.h"
#include "OutsideFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

const QByteArray LineBreak = QByteArrayLiteral("\r\n");
const QString FileName = QStringLiteral("hall.txt");

// Every lone CR and lone LF becomes CR LF; a CR LF pair stays one break.
// Runs between breaks are copied whole, so a huge line costs one copy.
QByteArray WithCrLfBreaks(const QByteArray& bytes)
{
    QByteArray result;
    result.reserve(bytes.size());
    const char* const end = bytes.constData() + bytes.size();
    const char* run = bytes.constData();
    while (run != end) {
        const char* brk = std::find_if(run, end, [](char c) { return c == '\r' || c == '\n'; });
        result.append(run, brk - run);
        if (brk == end)
            break;
        result += LineBreak;
        run = brk + 1;
        if (*brk == '\r' && run != end && *run == '\n')
            ++run;
    }
    return result;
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

// The whole text of the file found, with its breaks made CR LF.
QByteArray ReadRecordText(TOutsideFile& found)
{
    QFile file;
    if (found.Kind() != TOutsideFile::TKind::Regular
        || !file.open(found.TakeHandle(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        CannotOpen();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Stream read error"));
    return WithCrLfBreaks(bytes);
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

std::pair<qsizetype, qsizetype> TRecordStore::LineSpan(int k) const
{
    qsizetype begin = 0;
    for (int line = 1; line < k; ++line)
        begin = FText.indexOf(LineBreak, begin) + LineBreak.size();
    const qsizetype end = FText.indexOf(LineBreak, begin);
    return {begin, end < 0 ? FText.size() : end};
}

QByteArrayView TRecordStore::After(int k) const
{
    if (k < 1 || k >= LineCount())
        return {};
    const qsizetype end = LineSpan(k).second;
    return QByteArrayView(FText).sliced(end);
}

QByteArray TRecordStore::Line(int k) const
{
    if (k < 1 || k > LineCount())
        return {};
    const auto [begin, end] = LineSpan(k);
    return FText.mid(begin, end - begin);
}

void TRecordStore::SetLine(int k, const QByteArray& bytes)
{
    if (k < 1 || k > LineCount())
        return;
    const auto [begin, end] = LineSpan(k);
    FText.replace(begin, end - begin, bytes);
}

std::optional<std::int32_t> TRecordStore::Score() const
{
    const QByteArray line = Line(1);
    return TryStrToInt(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
}

void TRecordStore::SetText(const QByteArray& bytes)
{
    FText = bytes;
}

void LoadRecord(TRecordStore& store, std::int32_t& bestScore)
{
    bestScore = 0;
    TOutsideFile found = TOutsideFile::Open(FileName);
    if (found.Kind() == TOutsideFile::TKind::Missing || found.Kind() == TOutsideFile::TKind::Other)
        return;
    store.SetText(ReadRecordText(found));
    bestScore = StrToInt(store.Line(1));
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
        // From here on the store is the file as it is, whatever comes of the save.
        store.SetText(ReadRecordText(found));
        break;
    }
    if (const auto standing = store.Score(); standing && bestScore <= *standing)
        throw TRecordStands(QStringLiteral("The record of %1 by '%2' in %3 stands")
                                .arg(*standing)
                                .arg(QuoteForMessage(HolderName(store)), FileName));
    const QByteArray nameBytes = OnOneLine(name).toUtf8();
    WriteRecordFile(found, QByteArray::number(bestScore) + LineBreak + nameBytes, store.After(2));
    store.SetLine(1, QByteArray::number(bestScore));
    if (store.LineCount() == 1)
        store.SetText(store.Text() + LineBreak);
    store.SetLine(2, nameBytes);
}

QString HolderName(const TRecordStore& store)
{
    return DecodeText(store.Line(2));
}
