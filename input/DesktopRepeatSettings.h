// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RepeatSettings.h"

#include <memory>

// The reader of the window system the program runs on: the XKB controls on
// X11, the compositor's repeat information on Wayland. Null where the window
// system tells nothing (offscreen) or no connection can be had.
std::unique_ptr<TRepeatSettingsReader> DesktopRepeatSettings();
