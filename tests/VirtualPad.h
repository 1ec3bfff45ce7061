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
    }
    ~TVirtualPad() { Unplug(); }

    bool Plugged() const { return FJoystick != nullptr; }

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
        const SDL_JoystickID instance = SDL_JoystickInstanceID(FJoystick);
        SDL_JoystickClose(FJoystick);
        FJoystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == instance)
                SDL_JoystickDetachVirtual(index);
    }

private:
    SDL_Joystick* FJoystick = nullptr;
};

// The program's pads open, and a virtual one plugged in and taken in.
inline std::unique_ptr<TVirtualPad> PlugInPad()
{
    TGamepads& pads = TGamepads::Program();
    pads.Open();
    EXPECT_TRUE(pads.Loaded());
    const int before = pads.Count();
    auto pad = std::make_unique<TVirtualPad>();
    EXPECT_TRUE(pad->Plugged());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Count() == before + 1; }));
    return pad;
}

inline void Tap(TVirtualPad& pad, SDL_GameControllerButton button)
{
    pad.Button(button, true);
    pad.Button(button, false);
}
