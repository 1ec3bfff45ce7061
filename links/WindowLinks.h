// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TDigitImages;

// What the game window sees of the hall-of-fame window.
class THallOfFameWindow {
public:
    virtual ~THallOfFameWindow() = default;
    // Opens the window modally and returns once it has closed. When it is
    // already showing (opened with HALL OF FAME while a game ran on, and that
    // game has just ended with a record), it turns to taking the name there
    // and then, and returns at once.
    virtual void ShowModal() = 0;
};

// What the hall-of-fame window sees of the game window: both stay the game
// window's, the hall window draws with the images and reads and clears the flag.
struct TGameWindowView {
    const TDigitImages& DigitImages;
    bool& FNewRecord; // a finished game beat the best score
};
