// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An advisory lock that copies of the program writing the same file take on
// the file itself (an open file description's write lock), so it writes no
// file of its own. Only a process that may write the file can take such a
// lock; a read lock that anyone who may read the file can take is not waited
// for. Another writer's lock is waited for a few seconds, with the program's
// events going on meanwhile (the windows repaint and answer).
class TWriteLock {
public:
    // `handle`: the file, open for writing.
    explicit TWriteLock(int handle);
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    ~TWriteLock();

    // Another writer kept its lock for longer than the wait.
    bool Busy() const { return FBusy; }

private:
    int FHandle = -1;
    bool FBusy = false;
};
