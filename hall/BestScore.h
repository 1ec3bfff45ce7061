// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The best score of this run: 0 at start, set from the record file at start-up,
// raised by the game window when a game beats it, and by a save that meets a
// better record in the file. Only a save puts it into the file.
extern std::int32_t BestScore;
