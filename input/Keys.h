// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyReceiver.h"
#include "KeyRepeat.h"

#include <QObject>

#include <cstdint>
#include <functional>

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
// Held keys that the window system does not repeat, repeat (TKeyRepeat). A
// window with an empty handler only repeats the keys sent by SendKeyWithoutRepeat.
class TKeyPreview : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<void(std::uint16_t& key, TShiftState shift)>;

    TKeyPreview(QWidget* window, THandler handler, TKeyRepeat::TSettingsSource repeatSettings = {});
    ~TKeyPreview() override;

    // Sends a key event of a device without a repeat of its own (a game pad)
    // to the window, as the keyboard's would come: a key-down reaches the
    // handler and the focused control, and repeats until the key-up of the
    // same native scan code.
    void SendKeyWithoutRepeat(QKeyEvent& event);

    TKeyRepeat Repeat;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    THandler FHandler;
    const QEvent* FWithoutRepeat = nullptr; // the key event SendKeyWithoutRepeat is sending
};
