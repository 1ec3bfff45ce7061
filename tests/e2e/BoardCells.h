// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowLayout.h"

#include <cstdint>
#include <cstdio>

// Prints the occupied cells of the game window's board, "column,row" a line:
// a cell is empty when the pixel in its middle is white. pixel(x, y) gives
// 0xRRGGBB at x, y of the window's client area.
template <class TPixelAt>
void PrintBoardCells(const TPixelAt& pixel)
{
    constexpr int block = Layout::BlockSize;
    for (int row = 1; row <= Layout::BoardRows; ++row)
        for (int column = 1; column <= Layout::BoardColumns; ++column)
            if (pixel(Layout::BoardDx + (column - 1) * block + block / 2, Layout::BoardDy + (row - 1) * block + block / 2)
                != std::uint32_t{0xFFFFFF})
                std::printf("%d,%d\n", column, row);
}
