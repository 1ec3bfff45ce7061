// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Exception.h"
#include "RecordPlace.h"
#include "RecordStore.h"

#include <QString>

#include <cstdint>

// Loads "hall.txt" from its place into the store, with every lone CR and lone
// LF turned into CR LF, and sets bestScore from line 1. No regular file behind
// that name (none, a directory, a device, a dangling link): bestScore 0, store
// unchanged. Raises "Cannot open file hall.txt" (also for a file whose
// reading would block), "File hall.txt is too large" (more than the store or
// the memory holds) or "Stream read error in file hall.txt", the store
// unchanged; or the number error for line 1, the store holding the loaded
// text. bestScore is 0 after any error. A large file takes about one copy of
// it in memory, and about the same time per byte whatever the bytes are.
void LoadRecord(TRecordStore& store, std::int32_t& bestScore, const TRecordPlace& place);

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
// Under a write lock on the file itself where it exists (TWriteLock, on the
// file opened for writing), which no other copy of the game can take while
// this save holds it, the file is looked up and read again as it is now, and
// written only if bestScore beats its line 1 (a missing file, or a line 1
// that is not a number, stands against nothing): line 1 := bestScore in
// decimal, line 2 := the name as UTF-8 on one line (each line break and tab a
// space, every other control character left out), the later lines as the
// file has them now, or as the store holds them when there is no file. A byte
// order mark that opened the file opens it again. A file made anew is as open
// as the file the store was read from (a private record stays private), less
// the umask; 0666 less the umask when it was read from none.
//
// Afterwards the store holds what the file holds: the new record once written,
// otherwise the file as it was read (unchanged when it could not be read).
// Raises TRecordStands naming the record that stands when it is equal or
// better; the reading errors of LoadRecord but for "Cannot open file", so that
// nothing is lost; "File hall.txt is in use by another program" when another
// program holds that lock for longer than the save tries to take it; "Cannot
// create file hall.txt" when it cannot be read or written or its folder made
// or written, or when anything but a regular file stands behind the name;
// "Stream write error" when the bytes could not all be written. A failed save
// leaves the file as it was, but for an I/O error after a rewrite in place;
// see TOutsideFile::Write.
void SaveRecord(TRecordStore& store, std::int32_t bestScore, const QString& name, const TRecordPlace& place);
