// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Score.h"
#include "Timer.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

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

// An event dispatcher that only counts timer registrations: a timer that is
// (re)started registers anew, so the count shows a restarted countdown
// without waiting for any tick.
class TCountingDispatcher : public QAbstractEventDispatcher {
public:
    explicit TCountingDispatcher(int* registrations) : FRegistrations(registrations) {}

    bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    void registerTimer(int, qint64, Qt::TimerType, QObject*) override { ++*FRegistrations; }
    bool unregisterTimer(int) override { return true; }
    bool unregisterTimers(QObject*) override { return true; }
    QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
    int remainingTime(int) override { return -1; }
    void wakeUp() override {}
    void interrupt() override {}

private:
    int* FRegistrations;
};

TEST(Score, StepTimerRestartsOnlyWhenItsIntervalChanges)
{
    // One run of landings on one timer, as the game window makes them.
    struct TStep {
        std::int32_t PointsBefore;
        std::int32_t Lines;
        int Interval; // ms, after the landing
        bool Restarted;
    };
    const TStep steps[] = {
        {4900, 1, 1000, false}, // exactly 5000 keeps the first interval
        {5000, 1, 850, true},
        {5100, 2, 850, false}, // the same interval: the countdown goes on
        {97100, 5, 450, true},
        {99600, 2, 450, false}, // exactly 100,000
        {100000, 1, 320, true},
        {497600, 5, 250, true},
        {600000, 5, 250, false},
        {0, 1, 250, false}, // a new game keeps the interval the last one left
    };
    std::vector<int> intervals;
    std::vector<int> registrations;
    int registered = 0;
    int registeredOnStart = 0;

    std::unique_ptr<QThread> thread(QThread::create([&] {
        TTimer timer;
        timer.SetEnabled(true);
        registeredOnStart = registered;
        for (const TStep& step : steps) {
            std::int32_t lines = 0;
            std::int32_t points = step.PointsBefore;
            CountLineClear(step.Lines, lines, points);
            UpdateStepInterval(timer, points);
            intervals.push_back(timer.Interval());
            registrations.push_back(registered);
        }
    }));
    thread->setEventDispatcher(new TCountingDispatcher(&registered));
    thread->start();
    thread->wait();

    ASSERT_EQ(intervals.size(), std::size(steps));
    int before = registeredOnStart;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        SCOPED_TRACE(steps[i].PointsBefore);
        EXPECT_EQ(intervals[i], steps[i].Interval);
        EXPECT_EQ(registrations[i] > before, steps[i].Restarted);
        before = registrations[i];
    }
}

} // namespace
