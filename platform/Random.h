// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <random>

// The game's one source of randomness: uniform integers, reseeded from the clock.
class TRandom {
public:
    TRandom();

    // Reseeds from the clock, or from the fixed seed when one is set.
    void Randomize();
    // A uniform integer in 0..n-1; 0 when n < 1.
    std::int32_t Random(std::int32_t n);
    // A uniform integer in 0..n-1 for a range up to 2^32.
    std::uint32_t RandomWide(std::uint64_t n);

    // Makes every later Randomize start the same sequence (for reproducible runs).
    void FixSeed(std::uint32_t seed);

private:
    std::mt19937 FEngine;
    std::optional<std::uint32_t> FFixedSeed;
};
