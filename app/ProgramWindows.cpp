// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramWindows.h"

TProgramWindows::TProgramWindows(const TRecordPlace& place)
    : Splash(place), Hall(Splash.Memo1, place, {Game.DigitImages(), Game.FNewRecord}, &Game)
{
    Game.SetMainForm(&Splash);
    Game.SetHallOfFame(&Hall);
    Splash.SetGameWindow(&Game);
}
