// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An advisory lock that copies of the program writing the same file take on
// the file itself (an open file description's write lock), so it writes no
// file of its own. Only a process that may write the file can take such a
// lock; a read lock that anyone who may read the file can take is not waited
// for. Another writer's lock is waited for half a second at most, and the
// program's events wait meanwhile: a save holds the lock for milliseconds,
// and nothing else of the program may run in the middle of one.
class TWriteLock {
public:
    // The longest wait for another writer's lock, in milliseconds.
    static constexpr int Wait = 500;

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
