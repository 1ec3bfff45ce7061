// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

// The desktop's automatic key repeat.
struct TRepeatSettings {
    int Delay = 0;    // ms from a key's press to its first repeat
    int Interval = 0; // ms between repeats; 0 when keys do not repeat
    QString Source;   // where the figures came from, for the log
};

// Where the desktop's settings come from, kept up to date as the window
// system reports changes, so that a press reads them without waiting.
class TRepeatSettingsReader {
public:
    virtual ~TRepeatSettingsReader() = default;
    // The settings as last heard; false before any were heard.
    virtual bool Read(TRepeatSettings& settings) = 0;
};

// Qt's own figure, where the window system tells none: its repeat rate after 500 ms.
TRepeatSettings QtRepeatSettings();

// The ms between repeats at `perSecond` repeats a second; 0: no repeat.
int IntervalOfRate(qreal perSecond);
