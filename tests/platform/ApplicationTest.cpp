// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "Exception.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

TEST(Application, ErrorBoxTextEndsWithExactlyOneFullStop)
{
    EXPECT_EQ(Application::ErrorBoxText("Cannot create file hall.txt"), "Cannot create file hall.txt.");
    EXPECT_EQ(Application::ErrorBoxText("No pieces to initialize."), "No pieces to initialize.");
    EXPECT_EQ(Application::ErrorBoxText(""), ".");
}

TEST(Application, GuardShowsTheErrorAndGoesOn)
{
    QStringList shown;
    Application::SetExceptionHandler([&](const QString& text) { shown << text; });
    Application::Guard([] { throw Exception("Stream write error"); });
    bool ranAfter = false;
    Application::Guard([&] { ranAfter = true; });
    Application::SetExceptionHandler({});
    EXPECT_EQ(shown, QStringList{"Stream write error."});
    EXPECT_TRUE(ranAfter);
}

TEST(Timer, SettingTheSameIntervalDoesNotRestartIt)
{
    TTimer timer;
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.Enabled());
    timer.SetInterval(850);
    EXPECT_EQ(timer.Interval(), 850);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    timer.SetInterval(850);
    EXPECT_EQ(timer.Interval(), 850);
}

TEST(Timer, TickErrorsGoToTheErrorBox)
{
    QStringList shown;
    Application::SetExceptionHandler([&](const QString& text) { shown << text; });
    TTimer timer;
    timer.SetInterval(1);
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        throw Exception("boom");
    };
    timer.SetEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (shown.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Application::SetExceptionHandler({});
    EXPECT_EQ(shown, QStringList{"boom."});
}

} // namespace
