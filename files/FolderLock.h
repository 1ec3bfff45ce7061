// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An advisory lock that two copies of the program saving into the same folder
// take on the folder itself, so it writes no file of its own. Waits a few
// seconds for another holder. A folder the process may not open for reading
// cannot be locked; the lock is then not had, and not busy either.
class TFolderLock {
public:
    // `folder`: a handle on the folder, open for reading (an O_PATH handle
    // cannot be locked).
    explicit TFolderLock(int folder);
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    ~TFolderLock();

    // Another holder kept the lock for longer than the wait.
    bool Busy() const { return FBusy; }

private:
    int FHandle = -1;
    bool FBusy = false;
};
