// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The desktop's automatic key repeat, as the window system tells it.
struct TRepeatSettings {
    int Delay = 0;        // ms from a key's press to its first repeat
    int Interval = 0;     // ms between repeats; 0 when keys do not repeat
    bool KeyRepeats = false; // the window system already repeats the asked key itself
    QString Source;       // where the figures came from, for the log
};

// The repeat settings of the running window system, read afresh at each call:
// the XKB controls on X11, the compositor's repeat information on Wayland,
// Qt's repeat rate with a delay of 500 ms elsewhere. `nativeScanCode` is the
// key's code in the window system (X11 keycode), to tell whether it repeats.
TRepeatSettings DesktopRepeatSettings(std::uint32_t nativeScanCode);

// What the held-modifier repeat needs of a timer; tests give their own.
class TRepeatTimer {
public:
    virtual ~TRepeatTimer() = default;
    // Calls OnTimeout once, `ms` from now; starting a running timer starts it afresh.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;

    std::function<void()> OnTimeout;
};

// A one-shot message-loop timer.
std::unique_ptr<TRepeatTimer> MakeRepeatTimer();
