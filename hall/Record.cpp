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
    QFile file;
    if (found.Kind() == TOutsideFile::TKind::Denied || !file.open(found.TakeHandle(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw Exception(QStringLiteral("Cannot open file %1").arg(FileName));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Stream read error"));
    store.SetText(WithCrLfBreaks(bytes));
    bestScore = StrToInt(store.Line(1));
}

void StoreRecord(TRecordStore& store, std::int32_t bestScore, const QString& name)
{
    store.SetLine(1, QByteArray::number(bestScore));
    if (store.LineCount() == 1)
        store.SetText(store.Text() + LineBreak);
    store.SetLine(2, OnOneLine(name).toUtf8());
}

void WriteRecordFile(const TRecordStore& store)
{
    // Only "hall.txt" is written: a new one, or an existing regular file, which
    // may lie elsewhere at the end of a link and is replaced where it lies.
    // Replacing it by rename would succeed over a read-only file, so ask the file itself.
    const TOutsideFile found = TOutsideFile::Open(FileName);
    const bool exists = found.Kind() != TOutsideFile::TKind::Missing;
    if (exists && (found.Kind() != TOutsideFile::TKind::Regular || !found.Writable()))
        CannotCreate();
    // The bytes go to a new file beside the old one, which replaces it only
    // once they are all written; until then the old file stays whole.
    QSaveFile file(exists ? found.Path() : FileName);
    // Unbuffered, so that a short write (disk full) shows in write()'s result;
    // a buffered flush in commit() would let it pass and keep a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        CannotCreate();
    if (file.write(store.Text()) != store.Text().size()) {
        file.cancelWriting();
        throw Exception(QStringLiteral("Stream write error"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            CannotCreate();
        throw Exception(QStringLiteral("Stream write error"));
    }
}

QString HolderName(const TRecordStore& store)
{
    return DecodeText(store.Line(2));
}
