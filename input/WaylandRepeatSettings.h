// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RepeatSettings.h"

#include <memory>

// Wayland: the compositor's repeat information, heard on a connection of our
// own. Null where no connection can be had.
std::unique_ptr<TRepeatSettingsReader> WaylandRepeatSettings();
