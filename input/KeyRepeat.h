// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RepeatSettings.h"
#include "Timer.h"

#include <QObject>

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;
class TX11FocusWatch;

// The repeat of held keys that the window system does not repeat itself: a
// lone Ctrl or Alt (X11 and Wayland never repeat modifier keys), and every key
// of a device that has no repeat of its own (a game pad). Key-downs of the held
// key, as its own repeat would carry them (auto-repeat set, a modifier key's
// modifier held), go to the window's focused control at the desktop's repeat
// delay and rate. The repeat stops at the release of the same physical key
// (native scan code), at any other key-down, and when the window loses the
// focus or hides; nothing runs while nothing repeats.
//
// The desktop's settings are kept at hand, not asked for at each press (one
// DesktopRepeatSettings reader for all windows); where the window system
// tells none, Qt's repeat rate after 500 ms.
class TKeyRepeat : public QObject {
public:
    // Settings in place of the desktop's; tests give their own.
    using TSettingsSource = std::function<TRepeatSettings()>;

    explicit TKeyRepeat(QWidget* window, TSettingsSource settings = {});
    ~TKeyRepeat() override;

    // A key-down seen on its way to a control of the program, `repeatsItself`
    // false for a device without a repeat of its own. Ends the repeat of
    // another key, and starts one for a key of the window that needs it.
    void KeyDown(const QKeyEvent& press, bool repeatsItself = true);
    void KeyUp(const QKeyEvent& release);
    void Stop();

    // True for the key-down this repeat is sending.
    bool IsRepeat(const QEvent* event) const { return event == FSentRepeat; }

    // Set at the delay on the press, then at the interval; tests run it out by
    // calling its handler, as the message loop would.
    TTimer Timer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repeat();

    QWidget* FWindow;
    TSettingsSource FSettings;
    std::shared_ptr<TRepeatSettingsReader> FDesktop; // one for all windows; null where the settings come from elsewhere
    std::unique_ptr<TX11FocusWatch> FFocusWatch; // installed while a key repeats
    std::unique_ptr<QKeyEvent> FHeld;   // the press of the key that repeats; null while none does
    int FInterval = 0;                  // ms
    const QEvent* FSentRepeat = nullptr;
};
