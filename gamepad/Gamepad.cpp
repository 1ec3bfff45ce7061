// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Gamepad.h"

#include "Keys.h"
#include "PadDevices.h"
#include "RuntimeLibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Types and constants only: the library itself is loaded when a pad may be there.
#include <SDL.h>

// Off unless asked for: QT_LOGGING_RULES="fallix.gamepad.debug=true".
Q_LOGGING_CATEGORY(lcGamepad, "fallix.gamepad", QtInfoMsg)

namespace {

constexpr int PollMs = 10;
// How long to look for a pad after a device appeared: the library sees it
// only once the system has given it its permissions.
constexpr int LookTicks = 3000 / PollMs;

// The left stick's directions, beside the controller's buttons.
enum : int {
    StickLeft = SDL_CONTROLLER_BUTTON_MAX,
    StickRight,
    StickUp,
    StickDown,
};
// A stick direction counts as pressed past half its travel, and as let go
// under a quarter of it, so that a stick held near the line does not chatter.
constexpr int StickPressed = 16384;
constexpr int StickReleased = 8192;

// The input a button or stick direction is; false for one the program does not read.
bool InputOf(int input, TPadInput& to)
{
    switch (input) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case StickLeft: to = TPadInput::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case StickRight: to = TPadInput::Right; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case StickUp: to = TPadInput::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case StickDown: to = TPadInput::Down; return true;
    case SDL_CONTROLLER_BUTTON_A: to = TPadInput::South; return true;
    case SDL_CONTROLLER_BUTTON_B: to = TPadInput::East; return true;
    case SDL_CONTROLLER_BUTTON_START: to = TPadInput::Start; return true;
    default: return false;
    }
}

// What an input does in a message box: south presses OK (or the default
// button), east closes the box as its close button does. Run at once, on the box shown.
TPadPress MessageBoxPress(QMessageBox* box, TPadInput input)
{
    if (input == TPadInput::South)
        return TPadPress([box] {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (!ok)
                ok = box->defaultButton();
            if (ok)
                ok->click();
        });
    if (input == TPadInput::East)
        return TPadPress([box] { box->close(); });
    return {};
}

// Pads' keys take native scan codes from this on, above any keyboard's (X11
// and Wayland key codes stay under 256 here), one per pad and input, so that
// a key-up ends the repeat of its own press only.
constexpr quint32 PadScanCodes = 0x10000u;

quint32 ScanCodeOf(std::int32_t instance, int input)
{
    return PadScanCodes + (static_cast<quint32>(instance) & 0xFFFu) * 64u + static_cast<quint32>(input);
}

} // namespace

// The names of the library the unit uses, looked up at run time.
struct TGamepads::TLibrary {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_GameControllerOpen) Open = nullptr;
    decltype(&SDL_GameControllerClose) Close = nullptr;
    decltype(&SDL_GameControllerGetJoystick) GetJoystick = nullptr;
    decltype(&SDL_GameControllerName) Name = nullptr;
    decltype(&SDL_JoystickInstanceID) InstanceId = nullptr;

    // Null when the library or one of its names is missing.
    static const TLibrary* Get()
    {
        static const TLibrary library = Load();
        return library.InstanceId ? &library : nullptr;
    }

private:
    static TLibrary Load()
    {
        TLibrary found;
        TRuntimeLibrary library(QStringLiteral("SDL2-2.0"), 0);
        if (!library.Resolve({
                {found.SetHint, "SDL_SetHint"},
                {found.InitSubSystem, "SDL_InitSubSystem"},
                {found.QuitSubSystem, "SDL_QuitSubSystem"},
                {found.GetError, "SDL_GetError"},
                {found.PollEvent, "SDL_PollEvent"},
                {found.Open, "SDL_GameControllerOpen"},
                {found.Close, "SDL_GameControllerClose"},
                {found.GetJoystick, "SDL_GameControllerGetJoystick"},
                {found.Name, "SDL_GameControllerName"},
                {found.InstanceId, "SDL_JoystickInstanceID"},
            }))
            qCDebug(lcGamepad) << "no game controller library:" << library.Error();
        return found;
    }
};

struct TGamepads::TPad {
    // An input whose key-down went to a window: its key-up goes there too.
    struct THeld {
        QPointer<QWidget> Window;
        int Key = 0;
    };
    SDL_GameController* Controller = nullptr;
    std::int32_t Instance = -1;
    std::map<int, THeld> Held;
    int StickX = 0; // -1 left, 0, 1 right
    int StickY = 0; // -1 up, 0, 1 down
};

bool IsPadKey(const QKeyEvent& event)
{
    return event.nativeScanCode() >= PadScanCodes;
}

TPadWindow::TPadWindow(QWidget* window, TKeyPreview& preview, TMap map)
    : QObject(window), Preview(preview), Map(std::move(map))
{
    TGamepads::Program();
}

TPadWindow* TPadWindow::Of(QWidget* window)
{
    return window ? window->findChild<TPadWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TGamepads& TGamepads::Program()
{
    static QPointer<TGamepads> program;
    if (!program)
        program = new TGamepads(qApp);
    return *program;
}

TGamepads::TGamepads(QObject* parent, QString inputFolder)
    : QObject(parent), FDevices(std::make_unique<TPadDevices>(std::move(inputFolder)))
{
    FDevices->OnFound = [this] {
        Open();
        return FLibrary != nullptr;
    };
    FDevices->OnActive = [this](bool gone) { DeviceActive(gone); };
    FDevices->OnChanged = [this] { UpdatePolling(); };
    FPoll.SetInterval(PollMs);
    FPoll.OnTimer = [this] { Poll(true); };
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { ActiveWindowChanged(); });
    FActiveWindow = QApplication::activeWindow();
    FActive = FActiveWindow != nullptr;
    // Once the message loop runs: the first window need not wait for it.
    QTimer::singleShot(0, this, [this] { FDevices->Watch(); });
}

TGamepads::~TGamepads()
{
    FDevices.reset();
    if (!FLibrary)
        return;
    for (auto& [instance, pad] : FPads)
        FLibrary->Close(pad->Controller);
    FLibrary->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Input on a pad's device: its pad may have something to read, or is gone.
void TGamepads::DeviceActive(bool gone)
{
    if (gone)
        FLookTicks = LookTicks;
    if (FActive && FLibrary)
        Poll(true);
    else
        UpdatePolling();
}

bool TGamepads::WatchingDevices() const
{
    return FDevices->WatchingFolder();
}

void TGamepads::Open()
{
    if (!FLibrary) {
        const TLibrary* library = TLibrary::Get();
        if (!library)
            return;
        // The program's own signals stay its own; pads act whether or not SDL
        // has a window in front (it has none).
        library->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        library->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (library->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            qCDebug(lcGamepad) << "game controllers unavailable:" << library->GetError();
            return;
        }
        FLibrary = library;
    }
    FLookTicks = LookTicks;
    UpdatePolling();
}

void TGamepads::ActiveWindowChanged()
{
    QWidget* window = QApplication::activeWindow();
    // Presses made while another window was active and not yet read are
    // read now, and are not this window's.
    if (window && window != FActiveWindow && FLibrary) {
        FActive = true;
        Poll(false);
    }
    FActiveWindow = window;
    FActive = window != nullptr;
    UpdatePolling();
}

void TGamepads::UpdatePolling()
{
    // Pads on devices of their own wake the program as they are used; others
    // (SDL's virtual ones) are read at the poll's pace, as are pads just plugged in.
    const bool unwatched = static_cast<int>(FPads.size()) > FDevices->Held();
    FPoll.SetEnabled(FLibrary && FActive && (unwatched || FLookTicks > 0));
}

// A key or action may open a window with a loop of its own (a drop that ends
// the game with a record opens the hall window), which reads the pads on:
// nothing here holds on to a pad or an iterator across one.
void TGamepads::Poll(bool fresh)
{
    SDL_Event event;
    while (FLibrary->PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = FLibrary->Open(event.cdevice.which)) {
                auto pad = std::make_unique<TPad>();
                pad->Controller = controller;
                pad->Instance = FLibrary->InstanceId(FLibrary->GetJoystick(controller));
                qCDebug(lcGamepad) << "pad" << pad->Instance << FLibrary->Name(controller);
                // The same pad again (added at start-up and as it was found) keeps its first opening.
                if (!FPads.try_emplace(pad->Instance, std::move(pad)).second)
                    FLibrary->Close(controller);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto found = FPads.find(event.cbutton.which); found != FPads.end())
                Button(*found->second, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN && fresh);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto found = FPads.find(event.caxis.which); found != FPads.end())
                Axis(*found->second, event.caxis.axis, event.caxis.value);
            break;
        default: break;
        }
    }
    if (FLookTicks > 0)
        --FLookTicks;
    UpdatePolling();
}

void TGamepads::Button(TPad& pad, int button, bool down)
{
    Send(pad, button, down);
}

// A stick direction counts from past half its travel until back under a quarter.
void TGamepads::Axis(TPad& pad, int axis, int value)
{
    int* position = axis == SDL_CONTROLLER_AXIS_LEFTX ? &pad.StickX : axis == SDL_CONTROLLER_AXIS_LEFTY ? &pad.StickY : nullptr;
    if (!position)
        return;
    int now = *position;
    if (value <= -StickPressed)
        now = -1;
    else if (value >= StickPressed)
        now = 1;
    else if (value > -StickReleased && value < StickReleased)
        now = 0;
    if (now == *position)
        return;
    // Down and right are the positive directions.
    const auto input = [axis](int direction) {
        if (axis == SDL_CONTROLLER_AXIS_LEFTX)
            return direction < 0 ? StickLeft : StickRight;
        return direction < 0 ? StickUp : StickDown;
    };
    const int before = *position;
    *position = now;
    if (before != 0)
        Send(pad, input(before), false);
    if (now != 0)
        Send(pad, input(now), true);
}

void TGamepads::Send(TPad& pad, int input, bool down)
{
    TPadInput padInput{};
    if (!InputOf(input, padInput))
        return;
    const quint32 scanCode = ScanCodeOf(pad.Instance, input);
    if (down) {
        // A pad does not steer a program hidden behind another.
        QWidget* window = QApplication::activeWindow();
        if (!window)
            return;
        TPadPress press;
        TPadWindow* target = TPadWindow::Of(window);
        if (target)
            press = target->Map(padInput);
        else if (auto* box = qobject_cast<QMessageBox*>(window))
            press = MessageBoxPress(box, padInput);
        if (press.Key != 0 && target) {
            pad.Held[input] = {window, press.Key};
            QKeyEvent keyDown(QEvent::KeyPress, press.Key, Qt::NoModifier, scanCode, 0, 0);
            target->Preview.SendKeyWithoutRepeat(keyDown);
        } else if (press.Action) {
            press.Action();
        }
        return;
    }
    const auto held = pad.Held.find(input);
    if (held == pad.Held.end())
        return;
    const TPad::THeld sent = held->second;
    pad.Held.erase(held);
    TPadWindow* target = TPadWindow::Of(sent.Window);
    if (!target)
        return;
    // A modifier key's release carries its own modifier, as the window system's does.
    const Qt::KeyboardModifiers state = sent.Key == Qt::Key_Control ? Qt::ControlModifier
                                        : sent.Key == Qt::Key_Alt   ? Qt::AltModifier
                                                                    : Qt::NoModifier;
    QKeyEvent release(QEvent::KeyRelease, sent.Key, state, scanCode, 0, 0);
    target->Preview.SendKeyWithoutRepeat(release);
}

// What an unplugged pad held, SDL has let go of just before.
void TGamepads::Remove(std::int32_t instance)
{
    const auto found = FPads.find(instance);
    if (found == FPads.end())
        return;
    FLibrary->Close(found->second->Controller);
    FPads.erase(found);
}
