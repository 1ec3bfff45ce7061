// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Timer.h"

#include "Exception.h"
#include "ShownErrors.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An event dispatcher that only counts timer registrations: a timer that is
// (re)started registers anew, so the count shows a restarted countdown
// without waiting for any tick.
class TCountingDispatcher : public QAbstractEventDispatcher {
public:
    // The counter belongs to the test and is only ever written through this pointer.
    explicit TCountingDispatcher(int* registrations) : FRegistrations(registrations) {}

    // processEvents does nothing, so no timer ever fires on this thread and the steps see only
    // registrations.
    bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    // Each registration raises the count. Unregistering is not counted, so stopping the timer
    // leaves the count unchanged.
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

// The steps run in order on one timer, each starting from the state the step before left. A step
// counts as a restart when the count rose during it.
TEST(Timer, StartsItsCountdownAfreshOnlyWhenSwitchedOnOrGivenAnotherInterval)
{
    struct TStep {
        const char* Name;
        std::function<void(TTimer&)> Do;
        bool Restarted;
        bool Enabled; // after the step
        int Interval; // ms, after the step
    };
    const TStep steps[] = {
        {"SwitchedOn", [](TTimer& t) { t.SetEnabled(true); }, true, true, 1000},
        {"OnWhileOn", [](TTimer& t) { t.SetEnabled(true); }, false, true, 1000},
        {"TheIntervalItHas", [](TTimer& t) { t.SetInterval(1000); }, false, true, 1000},
        {"AnotherInterval", [](TTimer& t) { t.SetInterval(850); }, true, true, 850},
        {"ThatIntervalAgain", [](TTimer& t) { t.SetInterval(850); }, false, true, 850},
        {"SwitchedOff", [](TTimer& t) { t.SetEnabled(false); }, false, false, 850},
        {"OffWhileOff", [](TTimer& t) { t.SetEnabled(false); }, false, false, 850},
        {"IntervalWhileOff", [](TTimer& t) { t.SetInterval(700); }, false, false, 700},
        {"SwitchedOnAgain", [](TTimer& t) { t.SetEnabled(true); }, true, true, 700},
    };
    struct TSeen {
        int Registrations;
        bool Enabled;
        int Interval;
    };
    std::vector<TSeen> seen;
    int registered = 0;
    // Both values start opposite to what is expected, so the checks below fail if the thread body
    // never ran.
    bool enabledAtFirst = true;
    int intervalAtFirst = 0;

    // The timer lives on a thread of its own, whose dispatcher counts.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        TTimer timer;
        enabledAtFirst = timer.Enabled();
        intervalAtFirst = timer.Interval();
        for (const TStep& step : steps) {
            step.Do(timer);
            seen.push_back({registered, timer.Enabled(), timer.Interval()});
        }
    }));
    // The dispatcher is installed before start, as Qt requires, and the thread takes ownership of
    // it.
    thread->setEventDispatcher(new TCountingDispatcher(&registered));
    thread->start();
    // Waiting makes the thread's writes to seen and to the captured values visible before they are
    // read here.
    thread->wait();

    EXPECT_FALSE(enabledAtFirst);
    EXPECT_EQ(intervalAtFirst, 1000);
    ASSERT_EQ(seen.size(), std::size(steps));
    int before = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(steps[i].Name);
        // Comparing with the previous count, not with zero, judges each step on its own.
        EXPECT_EQ(seen[i].Registrations > before, steps[i].Restarted);
        EXPECT_EQ(seen[i].Enabled, steps[i].Enabled);
        EXPECT_EQ(seen[i].Interval, steps[i].Interval);
        before = seen[i].Registrations;
    }
}

// Here the timer runs on the main thread's real event loop. The handler switches the timer off
// before throwing, so only one error can reach the box, and the loop gives up after five seconds.
TEST(Timer, TickErrorsGoToTheErrorBox)
{
    TShownErrors shown;
    TTimer timer;
    timer.SetInterval(1);
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        throw Exception("boom");
    };
    timer.SetEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (shown.Texts().isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The box shows the message with a full stop added.
    EXPECT_EQ(shown.Texts(), QStringList{"boom."});
}

} // namespace
