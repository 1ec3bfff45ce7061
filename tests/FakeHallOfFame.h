// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WindowLinks.h"

// The hall-of-fame window as the game window sees it: counts the openings
// and, as the real window does when it shows, reads and clears the game
// window's new-record flag.
struct TFakeHallOfFame : THallOfFameWindow {
    explicit TFakeHallOfFame(bool& newRecord) : FNewRecord(newRecord) {}

    void ShowModal() override
    {
        ++ShowModalCalls;
        NewRecordSeen = FNewRecord;
        FNewRecord = false;
    }

    bool& FNewRecord;
    int ShowModalCalls = 0;
    bool NewRecordSeen = false;
};
