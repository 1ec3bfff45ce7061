// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Piece.h"

#include <algorithm>

QString GetField(const QString& text, QChar separator, int n)
{
    if (n < 1)
        return {};
    const QStringList fields = text.split(separator);
    // QString::split keeps empty fields, so "a;;c" has three fields and field 2 is empty.
    return n <= fields.size() ? fields[n - 1] : QString();
}

TPieceMatrix ParseMatrix(const QString& text, int size)
{
    // Clamped so the loops stay inside the 5 × 5 array.
    size = std::clamp(size, 1, 5);
    TPieceMatrix matrix;
    for (int row = 1; row <= size; ++row) {
        for (int column = 1; column <= size; ++column) {
            // Characters are read row by row: for size 3, row 2 column 1 is character (2 - 1)·3 +
            // 0 = 3, counted from 0.
            const qsizetype position = (row - 1) * size + column - 1;
            matrix(column, row) = position < text.size() && text[position] == u'1';
        }
    }
    return matrix;
}

bool MatrixIsEmpty(const TPieceMatrix& matrix)
{
    // Compared against a value-initialised matrix, so a single set cell anywhere, even outside the
    // size square, makes it non-empty.
    return matrix == TPieceMatrix{};
}

void ClearMatrix(TPieceMatrix& matrix)
{
    matrix = TPieceMatrix{};
}

TPieceMatrix RotateMatrix(const TPieceMatrix& matrix, int size, std::uint8_t direction)
{
    // Directions other than 0 and 1 are never asked for; they leave the shape as it is.
    if (direction > 1)
        return matrix;
    size = std::clamp(size, 1, 5);
    TPieceMatrix turned;
    for (int column = 1; column <= size; ++column) {
        for (int row = 1; row <= size; ++row) {
            if (!matrix(column, row))
                continue;
            // For size 3, direction 0 sends the top-right cell (3, 1) to (1, 1), the top-left;
            // direction 1 sends (1, 1) to (3, 1).
            if (direction == 0)
                turned(row, size + 1 - column) = true;
            else
                turned(size + 1 - row, column) = true;
        }
    }
    return turned;
}

void CopyPiece(TPiece& destination, const TPiece& source)
{
    destination = source;
}
