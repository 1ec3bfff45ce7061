// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordStore.h"

#include "Convert.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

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

} // namespace

// Done in place, from the end backwards once the text has its new length.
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

TRecordStore::TRecordStore() : FText(RecordLineBreak) {}

std::optional<std::pair<qsizetype, qsizetype>> TRecordStore::LineSpan(int k) const
{
    if (k < 1)
        return std::nullopt;
    qsizetype begin = 0;
    for (int line = 1; line < k; ++line) {
        const qsizetype brk = FText.indexOf(RecordLineBreak, begin);
        if (brk < 0)
            return std::nullopt;
        begin = brk + RecordLineBreak.size();
    }
    const qsizetype end = FText.indexOf(RecordLineBreak, begin);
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
    const qsizetype end = FText.indexOf(RecordLineBreak);
    QByteArrayView line = QByteArrayView(FText).first(end < 0 ? FText.size() : end);
    if (line.startsWith(RecordByteOrderMark))
        line = line.sliced(RecordByteOrderMark.size());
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

QString HolderName(const TRecordStore& store, qsizetype length)
{
    // Line 2 as a view from the break after line 1, read only as far as the
    // characters shown can reach: UTF-8 takes at most four bytes for one.
    QByteArrayView line = store.After(1);
    if (line.size() < RecordLineBreak.size())
        return QString();
    line = line.sliced(RecordLineBreak.size());
    const qsizetype reach = 4 * length;
    const qsizetype end = line.first(std::min(line.size(), reach + 1)).indexOf(RecordLineBreak);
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
