// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "Exception.h"
#include "OutsideFile.h"

#include <cstdint>
#include <optional>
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
    // The text after line k, from the break that ends it; empty when line k is
    // the last or does not exist.
    QByteArrayView After(int k) const;

    // Lets go of every line after line k, and of the memory they took.
    void KeepLines(int k);

    void SetText(const QByteArray& bytes);
    const QByteArray& Text() const { return FText; }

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
};

// Where the record file lives: "hall.txt" in a folder, and the name that
// messages give it.
class TRecordPlace {
public:
    // "hall.txt" in the current folder; messages call it "hall.txt".
    static TRecordPlace CurrentFolder();
    // "hall.txt" in the player's data folder, $XDG_DATA_HOME/fallix (an
    // absolute XDG_DATA_HOME only: a relative one counts as unset), else
    // ~/.local/share/fallix; the folders are made, mode 0700, at the first
    // save. A record kept in the home folder, where earlier versions started
    // from the desktop's menu kept it, is copied there while there is none.
    // Messages name the file by its whole path.
    static TRecordPlace DataFolder();

    // A handle on the folder, made first with `make`; invalid (errno set)
    // when it cannot be opened or made.
    THandle OpenFolder(bool make) const;
    const QString& ShownName() const { return FShownName; }
    // DataFolder: the home folder, whose record is taken over while the data
    // folder has none; empty otherwise.
    const QByteArray& FormerFolder() const { return FFormerFolder; }

private:
    QByteArray FFolder; // the folder's path; empty: the current folder
    QByteArray FFormerFolder;
    QString FShownName;
};

// Where this run keeps its record: the current folder unless told otherwise at start-up.
extern TRecordPlace RecordPlace;

// Loads "hall.txt" from its place into the store, with every lone CR and lone
// LF turned into CR LF, and sets bestScore from line 1. No regular file behind
// that name (none, a directory, a device, a dangling link): bestScore 0, store
// unchanged. Raises "Cannot open file hall.txt" (also for a file whose
// reading would block), "File hall.txt is too large" (more than the store or
// the memory holds) or "Stream read error in file hall.txt", the store
// unchanged; or the number error for line 1, the store holding the loaded
// text. bestScore is 0 after any error. A large file takes about one copy of
// it in memory, and about the same time per byte whatever the bytes are.
void LoadRecord(TRecordStore& store, std::int32_t& bestScore, const TRecordPlace& place = RecordPlace);

// Raised by SaveRecord when the file holds an equal or better record.
class TRecordStands : public Exception {
public:
    TRecordStands(const QString& message, std::int32_t standing) : Exception(message), FStanding(standing) {}
    // The score that stands.
    std::int32_t Standing() const { return FStanding; }

private:
    std::int32_t FStanding;
};

// Saves a new record into "hall.txt" at its place. The file is found through
// handles from the place's folder, following links to the folder that really
// holds it, and nothing is ever looked up again by a name turned into text.
// Under a lock on that folder, which a second copy of the game saving there
// waits for, the file is read again as it is now, and written only if
// bestScore beats its line 1 (a missing file, or a line 1 that is not a
// number, stands against nothing): line 1 := bestScore in decimal, line 2 :=
// the name as UTF-8 on one line (each line break and tab a space, every other
// control character left out), the later lines as the file has them now, or
// as the store holds them when there is no file. A byte order mark that opened
// the file opens it again.
//
// Afterwards the store holds what the file holds: the new record once written,
// otherwise the file as it was read (unchanged when it could not be read).
// Raises TRecordStands naming the record that stands when it is equal or
// better; the reading errors of LoadRecord but for "Cannot open file", so that
// nothing is lost; "Cannot create file hall.txt" when it cannot be read or
// written or its folder made or written, or when anything but a regular file
// stands behind the name; "Stream write error" when the bytes could not all be
// written. A failed save leaves the file as it was; see TOutsideFile::Write.
void SaveRecord(TRecordStore& store, std::int32_t bestScore, const QString& name,
                const TRecordPlace& place = RecordPlace);

// The name as SaveRecord writes it: on one line, without control characters.
QString NameForRecord(QString name);

// The holder's name for display: the first `length` characters of line 2
// (never half of a surrogate pair), as UTF-8, or as Latin-1 when that part of
// the line is not valid UTF-8. Only that part is read: a name costs the same
// for any length of line 2.
QString HolderName(const TRecordStore& store, qsizetype length = 1000);
