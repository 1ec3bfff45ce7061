// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "Exception.h"
#include "ShownErrors.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// A full stop is added only when the text lacks one, so "No pieces to initialize." keeps its
// single stop and the empty text becomes "." alone.
TEST(Application, ErrorBoxTextEndsWithExactlyOneFullStop)
{
    EXPECT_EQ(Application::ErrorBoxText("Cannot create file hall.txt"), "Cannot create file hall.txt.");
    EXPECT_EQ(Application::ErrorBoxText("No pieces to initialize."), "No pieces to initialize.");
    EXPECT_EQ(Application::ErrorBoxText(""), ".");
}

TEST(Application, RunningOutOfMemoryIsSaidInWords)
{
    TShownErrors shown;
    Application::Guard([] { throw std::bad_alloc(); });
    EXPECT_EQ(shown.Texts(), QStringList{"Out of memory."});
}

TEST(Application, GuardShowsTheErrorAndGoesOn)
{
    TShownErrors shown;
    // The throw is caught inside Guard and shown with a full stop added; the next Guard call still
    // runs its function.
    Application::Guard([] { throw Exception("Stream write error"); });
    bool ranAfter = false;
    Application::Guard([&] { ranAfter = true; });
    EXPECT_EQ(shown.Texts(), QStringList{"Stream write error."});
    EXPECT_TRUE(ranAfter);
}

} // namespace
