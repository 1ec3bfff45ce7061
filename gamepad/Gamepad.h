// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Timer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QKeyEvent;
class QWidget;
class TKeyPreview;
class TPadDevices;

// A pad's inputs as the program reads them: the D-pad's and the left stick's
// directions, the south and east face buttons (A and B, Cross and Circle), Start.
enum class TPadInput { Left, Right, Up, Down, South, East, Start };

// What an input does in a window: the key-down of a key, sent to the window as
// the keyboard's would come and repeated while the input is held (a pad has
// no repeat of its own), its release that key's key-up; or an action run
// once on the press. Neither: nothing.
struct TPadPress {
    TPadPress() = default;
    TPadPress(int key) : Key(key) {}
    TPadPress(std::function<void()> action) : Action(std::move(action)) {}

    int Key = 0; // a Qt key code; 0 for none
    std::function<void()> Action;
};

// True for a key that a pad sent (through its TPadWindow), not the keyboard.
bool IsPadKey(const QKeyEvent& event);

// A window's part in the pads: what each input does while it is the active
// window. A child of the window; its keys go through the window's key preview.
class TPadWindow : public QObject {
    Q_OBJECT
public:
    using TMap = std::function<TPadPress(TPadInput)>;
    TPadWindow(QWidget* window, TKeyPreview& preview, TMap map);

    // The pads' part of this window; null when it has none.
    static TPadWindow* Of(QWidget* window);

    TKeyPreview& Preview;
    const TMap Map;
};

// Game controllers as a second keyboard of the program, one reader for all its
// windows: each input acts on the program's active window, as its TPadWindow
// says; in a message box without one, south presses the OK button and east
// closes the box as its close button does. Nothing acts while another
// program is active, nor in a window for what was pressed before it became active.
//
// Several pads all act, and may come and go at any time. SDL's game
// controller library is loaded only once a pad may be there, as TPadDevices
// finds a device with gamepad or joystick buttons in the input device folder
// (/dev/input). The pads are read as their devices wake the program, while a
// window of the program is active (and every few milliseconds for a pad
// without a device of its own, and for a few seconds after a device appears,
// for the library to find it).
class TGamepads : public QObject {
    Q_OBJECT
public:
    // The program's reader, made at the first call, a child of the application object.
    static TGamepads& Program();

    // A reader of the devices in `inputFolder`.
    explicit TGamepads(QObject* parent, QString inputFolder = QStringLiteral("/dev/input"));
    ~TGamepads() override;

    // Loads the library, when it can be had, and looks for pads for a while:
    // what a new input device that may be a pad sets off.
    void Open();
    // True while the input device folder itself is watched (it exists).
    bool WatchingDevices() const;

private:
    struct TLibrary;
    struct TPad;

    void DeviceActive(bool gone);
    void ActiveWindowChanged();
    // Reads the pads; `fresh` false: their presses came before now and do not act.
    void Poll(bool fresh);
    void UpdatePolling();
    void Button(TPad& pad, int button, bool down);
    void Axis(TPad& pad, int axis, int value);
    void Send(TPad& pad, int input, bool down);
    void Remove(std::int32_t instance);

    std::unique_ptr<TPadDevices> FDevices; // the pads' input devices, for their wake-ups
    bool FActive = false; // a window of the program is active
    QPointer<QWidget> FActiveWindow;
    const TLibrary* FLibrary = nullptr;
    std::map<std::int32_t, std::unique_ptr<TPad>> FPads; // by SDL's instance id
    TTimer FPoll;
    int FLookTicks = 0; // polls left to find a pad that has just appeared
};
