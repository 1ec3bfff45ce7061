// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

// What separates the record's lines, and the mark some editors put before line 1.
inline const QByteArray RecordLineBreak = QByteArrayLiteral("\r\n");
inline const QByteArray RecordByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The stored record as raw bytes: line 1 the score in decimal, line 2 the
// holder's name, any further lines kept as they came. Lines are separated by
// CR LF and by nothing else, so the text has one line more than it has CR LF
// pairs. Lines are counted from 1.
class TRecordStore {
public:
    // Starts as one CR LF: two empty lines.
    TRecordStore();

    // Line k without its break; empty for a line the text does not have.
    QByteArray Line(int k) const;
    // Replaces the bytes of line k, leaving every break and every other line
    // as it was. A line the text does not have is not written. `bytes` must
    // hold no CR LF.
    void SetLine(int k, const QByteArray& bytes);
    // The text after line k, from the break that ends it; empty when line k is
    // the last or does not exist.
    QByteArrayView After(int k) const;

    // Lets go of every line after line k, and of the memory they took.
    void KeepLines(int k);

    void SetText(const QByteArray& bytes);
    const QByteArray& Text() const { return FText; }

    // The permission bits of the file the text was last read from; nothing
    // while it came from no file. A record written anew is made as open.
    std::optional<unsigned> FileMode() const { return FFileMode; }
    void SetFileMode(std::optional<unsigned> mode) { FFileMode = mode; }

    // Line 1 read as the stored score: without one leading UTF-8 byte order
    // mark (some editors write one), and by the game's one number syntax;
    // nothing when it is not a number. Kept from the last change of line 1, so
    // that reading it costs the same for any text.
    std::optional<std::int32_t> Score() const { return FScore; }
    // The text that Score() reads.
    QByteArrayView ScoreText() const;

private:
    // Offsets of line k's first byte and one past its last; nothing for a
    // line the text does not have. Reads the text up to the end of line k.
    std::optional<std::pair<qsizetype, qsizetype>> LineSpan(int k) const;
    std::optional<std::int32_t> ReadScore() const;

    QByteArray FText;
    std::optional<std::int32_t> FScore;
    std::optional<unsigned> FFileMode;
};

// Every lone CR and lone LF of a record file's bytes made CR LF, in place; a
// CR LF pair stays one break. Costs one copy of a large file, and about the
// same time per byte whatever the bytes are.
void MakeCrLfBreaks(QByteArray& bytes);

// The name as SaveRecord writes it: on one line, without control characters.
QString NameForRecord(QString name);

// The holder's name for display: the first `length` characters of line 2
// (never half of a surrogate pair), as UTF-8, or as Latin-1 when that part of
// the line is not valid UTF-8. Only that part is read: a name costs the same
// for any length of line 2.
QString HolderName(const TRecordStore& store, qsizetype length = 1000);
