// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowLayout.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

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

// The probe's side of the harness's `probe`: says "ready", then hands each
// line of standard input, as its first word and the rest, to does(command,
// words), and says "ok" after each line it did; stops at one it cannot do.
template <class TDoes>
int Serve(const char* name, const TDoes& does)
{
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (!does(command, words)) {
            std::fprintf(stderr, "%s: could not: %s\n", name, line.c_str());
            return 1;
        }
        std::printf("ok\n");
        std::fflush(stdout);
    }
    return 0;
}
