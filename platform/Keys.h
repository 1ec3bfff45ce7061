// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyRepeat.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
class QKeyEvent;
class QWidget;

// The modifier set of a key-down: a subset of {Shift, Alt, Ctrl}.
enum TShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
};
using TShiftState = std::uint8_t;

// Virtual-key codes the game reads.
constexpr std::uint16_t VK_RETURN = 13;
constexpr std::uint16_t VK_SHIFT = 16;
constexpr std::uint16_t VK_CONTROL = 17;
constexpr std::uint16_t VK_MENU = 18;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_UP = 38;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DOWN = 40;

// The modifiers held at a key-down, the key's own included: the Ctrl key's
// own key-down carries Ctrl on every platform (X11 reports the state before the press).
TShiftState ShiftStateOf(const QKeyEvent& event);

// The virtual-key code of a key: arrows, Enter, the modifiers, digits and
// letters (upper case); 0 for keys the game has no code for.
std::uint16_t VirtualKeyOf(const QKeyEvent& event);

// A window's key preview: its handler sees every key-down meant for the window
// (whichever control has the focus) before that control, and never consumes it.
//
// X11 and Wayland keyboards do not repeat modifier keys, so the preview repeats
// a lone Ctrl or Alt held down on the window itself: key-downs of that key, as
// the key's own repeat would carry them (auto-repeat set, the key's modifier
// held), sent to the focused control at the desktop's repeat delay and rate.
// The repeat stops at the key's release, at any other key-down, and when the
// window loses the focus or hides; nothing runs while nothing repeats.
class TKeyPreview : public QObject {
public:
    using THandler = std::function<void(std::uint16_t& key, TShiftState shift)>;
    // The repeat settings for the key with this window-system code.
    using TSettingsSource = std::function<TRepeatSettings(std::uint32_t nativeScanCode)>;

    TKeyPreview(QWidget* window, THandler handler, std::unique_ptr<TRepeatTimer> repeatTimer = MakeRepeatTimer(),
                TSettingsSource repeatSettings = DesktopRepeatSettings);
    ~TKeyPreview() override;

    // True from a lone Ctrl or Alt's press until its repeat stops.
    bool Repeating() const { return FHeld != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartRepeat(const QKeyEvent& press);
    void StopRepeat();
    void Repeat();

    QWidget* FWindow;
    THandler FHandler;
    std::unique_ptr<TRepeatTimer> FRepeatTimer;
    TSettingsSource FRepeatSettings;
    std::unique_ptr<QKeyEvent> FHeld; // the press of the key that repeats; null while none does
    std::unique_ptr<QAbstractNativeEventFilter> FFocusWatch; // installed while a key repeats
    int FRepeatInterval = 0;          // ms
    const QEvent* FSentRepeat = nullptr; // the repeat on its way to the focused control
};
