// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RepeatSettings.h"

#include <memory>

struct xcb_connection_t;

// X11: the XKB controls of the core keyboard, as `xset r rate` sets them, read
// on Qt's own connection to the X server.
std::unique_ptr<TRepeatSettingsReader> XkbRepeatSettings(xcb_connection_t* connection);
