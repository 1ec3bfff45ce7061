// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Placement.h"

#include <gtest/gtest.h>

namespace {

// One row: the frame's top-left as laid out, the frame's size including any window-manager border,
// the screen's free area, and where FitPosition must put the frame; name becomes the test's name.
struct TFitCase {
    const char* name;
    QPoint design;
    QSize frame;
    QRect available;
    QPoint expected;
};

// The game window (285 x 344 at 352, 162) and the hall window (227 x 90 at 310, 124).
const TFitCase FitCases[] = {
    {"GameWindowOn1024x768StaysPut", {352, 162}, {285, 344}, {0, 0, 1024, 768}, {352, 162}},
    {"GameWindowOnExactlyItsSizeStaysPut", {352, 162}, {285, 344}, {0, 0, 637, 506}, {352, 162}},
    {"GameWindowOn640x480MovesUpOnly", {352, 162}, {285, 344}, {0, 0, 640, 480}, {352, 136}},
    {"GameWindowOneShortOfBothEdgesMovesOneEach", {352, 162}, {285, 344}, {0, 0, 636, 505}, {351, 161}},
    {"HallWindowOn640x480StaysPut", {310, 124}, {227, 90}, {0, 0, 640, 480}, {310, 124}},
    {"FrameOfTheWindowManagerCounts", {352, 162}, {293, 372}, {0, 0, 640, 480}, {347, 108}},
    {"PanelAtTheTopKeepsTheTitleBarFree", {352, 10}, {285, 344}, {0, 27, 1024, 741}, {352, 27}},
    {"PanelAtTheLeftOfASmallScreen", {0, 0}, {285, 344}, {48, 0, 592, 480}, {48, 0}},
    {"LargerThanTheScreenKeepsTheTopLeftInside", {352, 162}, {285, 344}, {0, 0, 200, 300}, {0, 0}},
    {"NoScreenKnownLeavesTheDesignPosition", {352, 162}, {285, 344}, {}, {352, 162}},
};

// GoogleTest finds this through the row's namespace and prints a failing row by its name instead
// of its bytes.
void PrintTo(const TFitCase& row, std::ostream* out)
{
    *out << row.name;
}

class FitPositionTest : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitPositionTest, MovesJustEnoughToFit)
{
    const TFitCase& row = GetParam();
    // GameWindowOn640x480MovesUpOnly: x stays min(352, 640 - 285 = 355) = 352, while y becomes
    // min(162, 480 - 344 = 136) = 136.
    EXPECT_EQ(FitPosition(row.design, row.frame, row.available), row.expected);
}

// The row names must be unique and made only of letters, digits and underscores to serve as test
// names.
INSTANTIATE_TEST_SUITE_P(Placement, FitPositionTest, ::testing::ValuesIn(FitCases),
                         [](const ::testing::TestParamInfo<TFitCase>& info) { return std::string(info.param.name); });

} // namespace
