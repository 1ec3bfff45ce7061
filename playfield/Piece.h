// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Color.h"

#include <QString>

#include <array>
#include <cstdint>

// 5 × 5 cells, indexed column first, both from 1: (1, 1) is the top-left cell.
// A piece of size n uses columns 1..n and rows 1..n; every other cell is clear.
struct TPieceMatrix {
    std::array<std::array<bool, 5>, 5> Cells{}; // [column - 1][row - 1]

    bool operator()(int column, int row) const { return Cells[column - 1][row - 1]; }
    bool& operator()(int column, int row) { return Cells[column - 1][row - 1]; }
    bool operator==(const TPieceMatrix&) const = default;
};

// One piece: a plain value, copied for every trial move or rotation.
struct TPiece {
    QString Name;
    TColor Color = clWhite;
    std::int32_t Size = 1; // edge length of the square, 1..5
    TPieceMatrix Matrix;
    std::int32_t X = 0; // 0..5, from the optional fifth field; kept, never used by the rules
    std::int32_t Y = 0;

    bool operator==(const TPiece&) const = default;
};

// The n-th field (from 1) of text split at separator; empty when n is 0 or
// the text has fewer fields. Fields are not trimmed.
QString GetField(const QString& text, QChar separator, int n);

// The cells of a matrix field for a piece of edge length size (1..5): rows from
// the top, each left to right, '1' for a set cell; missing characters are clear.
TPieceMatrix ParseMatrix(const QString& text, int size);

bool MatrixIsEmpty(const TPieceMatrix& matrix);
void ClearMatrix(TPieceMatrix& matrix);

// The size × size square turned a quarter turn inside itself: direction 0
// counter-clockwise on screen, 1 clockwise. Any other direction returns the matrix unchanged.
TPieceMatrix RotateMatrix(const TPieceMatrix& matrix, int size, std::uint8_t direction);

void CopyPiece(TPiece& destination, const TPiece& source);
