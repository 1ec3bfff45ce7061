// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Random.h"

#include <chrono>

// Seeding happens here too, so a fresh generator is usable before any call to Randomize.
TRandom::TRandom()
{
    Randomize();
}

void TRandom::Randomize()
{
    // A fixed seed takes precedence over the clock, so after FixSeed every Randomize restarts the
    // same sequence.
    if (FFixedSeed) {
        FEngine.seed(*FFixedSeed);
        return;
    }
    // The two clock counts are mixed by XOR, and both 32-bit halves go into the seed sequence so
    // the high bits are not lost in the narrowing.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count()
                     ^ std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    FEngine.seed(seed);
}

std::int32_t TRandom::Random(std::int32_t n)
{
    if (n < 1)
        return 0;
    // After the check n - 1 is at least 0, so the bounds are valid; n = 1 always gives 0.
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(FEngine);
}

std::uint32_t TRandom::RandomWide(std::uint64_t n)
{
    if (n < 1)
        return 0;
    return static_cast<std::uint32_t>(std::uniform_int_distribution<std::uint64_t>(0, n - 1)(FEngine));
}

void TRandom::FixSeed(std::uint32_t seed)
{
    FFixedSeed = seed;
    FEngine.seed(seed);
}
