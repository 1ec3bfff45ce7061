// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuitSignals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Asked to end, the program hears of it between two of its steps, not in the
// middle of the one under way, and the signal's own action is no longer taken.
TEST(QuitSignals, ASignalToEndIsHeardAtTheNextStep)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        std::vector<int> heard;
        TQuitSignals quitSignals([&](int number) { heard.push_back(number); });
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(heard.empty()) << "heard inside the step under way";
        QCoreApplication::processEvents();
        EXPECT_EQ(heard, std::vector<int>{signal});
    }
}

} // namespace
