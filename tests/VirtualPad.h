// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Gamepad.h"

#include <QTest>

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

// A standard game controller as SDL's virtual joystick: its buttons and axes
// in SDL's game controller order.
class TVirtualPad {
public:
    TVirtualPad()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Fallix test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        FJoystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        FInstance = FJoystick ? SDL_JoystickInstanceID(FJoystick) : -1;
    }
    ~TVirtualPad() { Unplug(); }

    bool Plugged() const { return FJoystick != nullptr; }
    // True from when the program opens the pad as a game controller (the test
    // opens it as a joystick alone) until it lets go of it after the unplug.
    bool TakenIn() const { return SDL_GameControllerFromInstanceID(FInstance) != nullptr; }

    // Sets a button or axis and, unless told not to, waits for the program to
    // read it: SDL's state changes as the program reads its events.
    void Button(SDL_GameControllerButton button, bool down, bool read = true)
    {
        SDL_JoystickSetVirtualButton(FJoystick, button, down);
        if (read) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return SDL_JoystickGetButton(FJoystick, button) == down; }));
        }
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(FJoystick, axis, value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return SDL_JoystickGetAxis(FJoystick, axis) == value; }));
    }
    void Unplug()
    {
        if (!FJoystick)
            return;
        SDL_JoystickClose(FJoystick);
        FJoystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == FInstance)
                SDL_JoystickDetachVirtual(index);
    }

private:
    SDL_Joystick* FJoystick = nullptr;
    SDL_JoystickID FInstance = -1;
};

// A virtual pad plugged in and taken in by the program's pads, once they are
// open: the program has started SDL's game controllers, which the test shares.
inline std::unique_ptr<TVirtualPad> PlugInPad()
{
    TGamepads::Program().Open();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    auto pad = std::make_unique<TVirtualPad>();
    EXPECT_TRUE(pad->Plugged());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pad->TakenIn(); }));
    return pad;
}

inline void Tap(TVirtualPad& pad, SDL_GameControllerButton button)
{
    pad.Button(button, true);
    pad.Button(button, false);
}
