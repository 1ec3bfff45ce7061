// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Timer.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;
class QWidget;
class TKeyPreview;

// Game controllers as a second keyboard of a window: each press of a button
// becomes the key-down of the key it stands for, sent through the window's key
// preview as the keyboard's would come, and repeats while held (a pad has no
// repeat of its own); its release is that key's key-up.
//
//   D-pad and left stick left / right / down   the arrow keys
//   south face button (A, Cross)               Ctrl
//   east face button (B, Circle)               Alt
//   Start                                      OnStart
//
// Pads act only while the window is the active one. Several pads all act, and
// may come and go at any time. SDL's game controller library is loaded only
// once a pad may be there: until then the unit watches the input device
// folder (/dev/input) for a device with gamepad or joystick buttons, which
// costs no thread and no wake-up. Then each such device is held open for its
// wake-ups: the pads are read as they are used, while the window is active
// (and every few milliseconds for a pad without a device of its own, and
// for a few seconds after a device appears, for the library to find it).
class TGamepads : public QObject {
    Q_OBJECT
public:
    TGamepads(QWidget* window, TKeyPreview& preview, std::function<void()> onStart);
    ~TGamepads() override;

    // Loads the library, when it can be had, and looks for pads for a while:
    // what a new input device that may be a pad sets off.
    void Open();
    // True once the library is loaded.
    bool Loaded() const;
    // The pads open now.
    int Count() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TLibrary;
    struct TDevice;
    struct TPad;

    void WatchDevices();
    void DevicesChanged();
    // Takes in the handles of new input devices that may be pads.
    void Found(const std::vector<int>& devices);
    void DeviceActive(TDevice* device);
    // Reads the pads; `fresh` false: their presses came before now and do not act.
    void Poll(bool fresh);
    void UpdatePolling();
    void Button(TPad& pad, int button, bool down);
    void Axis(TPad& pad, int axis, int value);
    void Send(TPad& pad, int input, bool down);
    void Remove(std::int32_t instance);

    QWidget* FWindow;
    TKeyPreview& FPreview;
    std::function<void()> FOnStart;
    std::unique_ptr<QSocketNotifier> FDeviceWatch; // the input device folder, through inotify
    int FInotify = -1;
    const TLibrary* FLibrary = nullptr;
    std::vector<std::unique_ptr<TDevice>> FDevices;      // the pads' input devices, for their wake-ups
    std::map<std::int32_t, std::unique_ptr<TPad>> FPads; // by SDL's instance id
    TTimer FPoll;
    int FLookTicks = 0; // polls left to find a pad that has just appeared
};
