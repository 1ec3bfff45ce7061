// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form1.h"
#include "Form2.h"
#include "MainForm.h"
#include "QuitSignals.h"
#include "RecordPlace.h"

// The program's three windows, made hidden in their order and linked: the
// splash loads the record from `place` as it is made, and the hall window
// saves it there. The windows reach each other only through these links.
struct TProgramWindows {
    explicit TProgramWindows(const TRecordPlace& place);

    // Ends the program as asked from outside (`signal`): a record the player
    // entered that did not reach the file is said on the standard error, as
    // no box can be seen by then; the status is 128 + `signal`.
    void Quit(int signal);

    TMainForm Splash;
    TForm1 Game;
    TForm2 Hall;
    TQuitSignals QuitSignals{[this](int signal) { Quit(signal); }};
};
