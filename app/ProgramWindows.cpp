// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramWindows.h"

#include "Application.h"

#include <QCoreApplication>

#include <cstdio>

// Members are built in their declared order, so Splash has loaded the record into Memo1 and Game
// exists before Hall takes them.
TProgramWindows::TProgramWindows(const TRecordPlace& place)
    : Splash(place), Hall(Splash.Memo1, place, {Game.DigitImages(), Game.FNewRecord}, &Game)
{
    Game.SetMainForm(&Splash);
    Game.SetHallOfFame(&Hall);
    // Linked last: a splash tick that came earlier waits and runs once the game window is set.
    Splash.SetGameWindow(&Game);
}

void TProgramWindows::Quit(int signal)
{
    if (const QString lost = Hall.UnsavedRecordMessage(); !lost.isEmpty())
        std::fprintf(stderr, "fallix: %s\n", qPrintable(Application::ErrorBoxText(lost)));
    // Every loop ends, the modal windows' too.
    QCoreApplication::exit(128 + signal);
}
