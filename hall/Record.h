// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>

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
    // Replaces the bytes of line k (1 ≤ k ≤ LineCount()), leaving every break
    // and every other line as it was. A line the text does not have is not
    // written. `bytes` must hold no CR LF.
    void SetLine(int k, const QByteArray& bytes);
    int LineCount() const;

    void SetText(const QByteArray& bytes);
    const QByteArray& Text() const { return FText; }

private:
    // Offsets of line k's first byte and one past its last; k must exist.
    std::pair<qsizetype, qsizetype> LineSpan(int k) const;

    QByteArray FText;
};

// Loads "hall.txt" from the current directory into the store, with every lone
// CR and lone LF turned into CR LF, and sets bestScore from line 1. No regular
// file of that name (none, or a directory): bestScore 0, store unchanged.
// Raises "Cannot open file hall.txt" (store unchanged) or the number error for
// line 1 (store holds the loaded text); bestScore is 0 after any error.
void LoadRecord(TRecordStore& store, std::int32_t& bestScore);

// First half of a save: line 1 := bestScore in decimal, line 2 := the name as
// UTF-8 with each line break turned into a space. Later lines stay as they are.
void StoreRecord(TRecordStore& store, std::int32_t bestScore, const QString& name);

// Second half of a save: replaces "hall.txt" in the current directory with the
// store's bytes. The file is replaced whole or not at all. Raises "Cannot create
// file hall.txt" when the file or its directory cannot be written, and "Stream
// write error" when the bytes could not all be written; either way an existing
// file stays as it was.
void WriteRecordFile(const TRecordStore& store);

// The holder's name for display: line 2 as UTF-8, or as Latin-1 when it is not
// valid UTF-8.
QString HolderName(const TRecordStore& store);
