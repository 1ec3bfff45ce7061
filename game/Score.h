// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

class TTimer;

// A landing removed `lines` rows (at least 1): the lines grow by `lines` and
// the points by 100 × lines². Both wrap around in 32 bits rather than overflow.
void CountLineClear(std::int32_t lines, std::int32_t& FLines, std::int32_t& FPoints);

// The step interval in ms for these points, or nullopt when the points match
// no row of the speed table (at most 5000, or exactly on a bound) and the
// interval stays as it was.
std::optional<int> StepIntervalFor(std::int32_t points);

// Sets the step timer's interval from the points when they match a row of
// the speed table. An interval the timer already has does not restart it.
void UpdateStepInterval(TTimer& timer, std::int32_t points);
