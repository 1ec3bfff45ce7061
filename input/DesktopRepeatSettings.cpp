// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopRepeatSettings.h"

#include "WaylandRepeatSettings.h"
#include "WindowSystem.h"
#include "XkbRepeatSettings.h"

std::unique_ptr<TRepeatSettingsReader> DesktopRepeatSettings()
{
    // An X connection, when there is one, is tried before the Wayland check; on neither, a null
    // reader leaves TKeyRepeat to fall back to Qt's figures.
    if (xcb_connection_t* x11 = WindowSystem::X11Connection())
        return XkbRepeatSettings(x11);
    if (WindowSystem::OnWayland())
        return WaylandRepeatSettings();
    return nullptr;
}
