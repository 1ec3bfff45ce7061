// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Score.h"

#include "Timer.h"

namespace {

// Signed 32-bit sums that wrap instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::uint32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
}

struct TSpeedRow {
    std::int32_t Above; // points must be strictly above this
    std::int64_t Below; // ... and strictly below this
    int Interval;       // ms
};

constexpr TSpeedRow SpeedTable[] = {
    {500000, INT64_MAX, 250},
    {100000, 500000, 320},
    {80000, 100000, 450},
    {50000, 80000, 550},
    {25000, 50000, 650},
    {15000, 25000, 750},
    {5000, 15000, 850},
};

} // namespace

void CountLineClear(std::int32_t lines, std::int32_t& FLines, std::int32_t& FPoints)
{
    const auto n = static_cast<std::uint32_t>(lines);
    FLines = WrappingAdd(FLines, n);
    FPoints = WrappingAdd(FPoints, n * n * 100u);
}

std::optional<int> StepIntervalFor(std::int32_t points)
{
    for (const TSpeedRow& row : SpeedTable) {
        if (row.Above < points && points < row.Below)
            return row.Interval;
    }
    return std::nullopt;
}

void UpdateStepInterval(TTimer& timer, std::int32_t points)
{
    if (const auto interval = StepIntervalFor(points))
        timer.SetInterval(*interval);
}
