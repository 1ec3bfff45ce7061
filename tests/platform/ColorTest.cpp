// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Color.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Identifier lookup matches the letters in either case, but the whole text must be the identifier:
// no blanks around it and no dropped "cl" prefix. System colours come back with the high bit set,
// e.g. clScrollBar as 0x80000000.
TEST(Color, IdentifiersIgnoreAsciiCaseOnly)
{
    EXPECT_EQ(IdentToColor("clRed"), clRed);
    EXPECT_EQ(IdentToColor("CLRED"), 0x0000FF);
    EXPECT_EQ(IdentToColor("clred"), 0x0000FF);
    EXPECT_EQ(IdentToColor("clInfoBk"), static_cast<TColor>(0x80000018));
    EXPECT_EQ(IdentToColor("clScrollBar"), static_cast<TColor>(0x80000000));
    EXPECT_EQ(IdentToColor("clNone"), 0x1FFFFFFF);
    EXPECT_EQ(IdentToColor("cl3DLight"), static_cast<TColor>(0x80000016));
    EXPECT_EQ(IdentToColor(" clRed"), std::nullopt);
    EXPECT_EQ(IdentToColor("clRed "), std::nullopt);
    EXPECT_EQ(IdentToColor("Red"), std::nullopt);
    EXPECT_EQ(IdentToColor(""), std::nullopt);
}

TEST(Color, DirectAndSystemColoursResolve)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    // A direct colour keeps red in the low byte: 0x00332211 gives red 0x11, green 0x22 and blue
    // 0x33.
    EXPECT_EQ(ColorToQColor(0x00332211, palette), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ColorToQColor(clBtnFace, palette), QColor(1, 2, 3));
    // A system index that the palette lookup does not map resolves to black.
    EXPECT_EQ(ColorToQColor(SystemColor(99), palette), QColor(0, 0, 0));
}

} // namespace
