// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Handle.h"

#include <QByteArray>
#include <QString>

// The record file's name in its folder.
inline const QByteArray RecordFileName = QByteArrayLiteral("hall.txt");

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
    // from the desktop's menu kept it, is copied there while there is none,
    // if it is the player's own.
    // Messages name the file by its whole path.
    static TRecordPlace DataFolder();

    // A handle on the folder, made first with `make`. Invalid when it cannot
    // be opened or made; then `Missing` tells a folder that is not there (no
    // record yet) from one that cannot be reached.
    struct TFolder {
        THandle Handle;
        bool Missing = false;
    };
    TFolder OpenFolder(bool make) const;
    const QString& ShownName() const { return FShownName; }
    // DataFolder: the home folder, whose record is taken over while the data
    // folder has none; empty otherwise.
    const QByteArray& FormerFolder() const { return FFormerFolder; }

private:
    QByteArray FFolder; // the folder's path; empty: the current folder
    QByteArray FFormerFolder;
    QString FShownName;
};
