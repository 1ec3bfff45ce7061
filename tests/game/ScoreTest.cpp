// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Score.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each row starts from 7 lines and 1200 points, so a clear of 3 lines must leave 10 lines and 1200
// + 900 = 2100 points.
TEST(Score, LineClearAddsTheLinesAndHundredTimesTheirSquare)
{
    struct TRow {
        std::int32_t Lines;
        std::int32_t Points;
    };
    const TRow rows[] = {{1, 100}, {2, 400}, {3, 900}, {4, 1600}, {5, 2500}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Lines);
        std::int32_t lines = 7;
        std::int32_t points = 1200;
        CountLineClear(row.Lines, lines, points);
        EXPECT_EQ(lines, 7 + row.Lines);
        EXPECT_EQ(points, 1200 + row.Points);
    }
}

TEST(Score, LineClearWrapsAroundInsteadOfOverflowing)
{
    std::int32_t lines = INT32_MAX;
    std::int32_t points = INT32_MAX - 50;
    // One more line wraps INT32_MAX to INT32_MIN, and INT32_MAX - 50 plus 100 points is 50 past
    // INT32_MAX, which wraps to INT32_MIN + 49.
    CountLineClear(1, lines, points);
    EXPECT_EQ(lines, INT32_MIN);
    EXPECT_EQ(points, INT32_MIN + 49);
}

TEST(Score, StepIntervalIsSetOnlyStrictlyInsideARow)
{
    struct TRow {
        std::int32_t Points;
        std::optional<int> Interval;
    };
    // Each band's bounds map to no interval and only scores strictly between them get one: 5001
    // and 14900 give 850, 5000 and 15000 give none, and anything past 500000 gives 250.
    const TRow rows[] = {
        {INT32_MIN, std::nullopt}, {-100, std::nullopt}, {0, std::nullopt},
        {4900, std::nullopt},      {5000, std::nullopt}, {5001, 850},
        {5100, 850},               {14900, 850},         {15000, std::nullopt},
        {15100, 750},              {24900, 750},         {25000, std::nullopt},
        {25100, 650},              {49900, 650},         {50000, std::nullopt},
        {50100, 550},              {79900, 550},         {80000, std::nullopt},
        {80100, 450},              {99600, 450},         {100000, std::nullopt},
        {100100, 320},             {499900, 320},        {500000, std::nullopt},
        {500100, 250},             {10000000, 250},      {INT32_MAX, 250},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Points);
        EXPECT_EQ(StepIntervalFor(row.Points), row.Interval);
    }
}

TEST(Score, StepIntervalFollowsTheLandingsOfARun)
{
    // One run of landings on one timer, as the game window makes them.
    struct TStep {
        std::int32_t PointsBefore;
        std::int32_t Lines;
        int Interval; // ms, after the landing
    };
    // Every landing adds Lines * Lines * 100 to PointsBefore: 4900 + 100 lands exactly on 5000,
    // 99600 + 400 on 100000, and 497600 + 2500 reaches 500100.
    const TStep steps[] = {
        {4900, 1, 1000}, // exactly 5000 keeps the first interval
        {5000, 1, 850},   {5100, 2, 850},
        {97100, 5, 450},  {99600, 2, 450}, // exactly 100,000
        {100000, 1, 320}, {497600, 5, 250}, {600000, 5, 250},
        {0, 1, 250}, // a new game keeps the interval the last one left
    };
    TTimer timer;
    timer.SetEnabled(true);
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.PointsBefore);
        std::int32_t lines = 0;
        std::int32_t points = step.PointsBefore;
        CountLineClear(step.Lines, lines, points);
        // Where StepIntervalFor gives no interval the timer keeps its current one, which is why
        // the 5000, 100000 and new-game rows expect the previous value.
        UpdateStepInterval(timer, points);
        EXPECT_EQ(timer.Interval(), step.Interval);
        // Updating the interval must never stop the step timer.
        EXPECT_TRUE(timer.Enabled());
    }
}

} // namespace
