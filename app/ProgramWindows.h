// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form1.h"
#include "Form2.h"
#include "MainForm.h"
#include "RecordPlace.h"

// The program's three windows, made hidden in their order and linked: the
// splash loads the record from `place` as it is made, and the hall window
// saves it there. The windows reach each other only through these links.
struct TProgramWindows {
    explicit TProgramWindows(const TRecordPlace& place);

    TMainForm Splash;
    TForm1 Game;
    TForm2 Hall;
};
