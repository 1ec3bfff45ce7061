// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"

#include "Convert.h"
#include "Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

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

// Replacing the file by rename would succeed over a read-only file or past a
// directory of that name, so ask the existing entry itself. Opening without
// O_CREAT or O_TRUNC changes nothing; O_NONBLOCK keeps a FIFO from hanging us.
bool ExistingFileRefusesWriting()
{
    const QByteArray path = QFile::encodeName(FileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    ::close(fd);
    return false;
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
    const QFileInfo info(FileName);
    if (!info.isFile())
        return;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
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
    if (ExistingFileRefusesWriting())
        CannotCreate();
    // The bytes go to a new file beside the old one, which replaces it only
    // once they are all written; until then the old file stays whole.
    QSaveFile file(FileName);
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
