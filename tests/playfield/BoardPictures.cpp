// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardPictures.h"


// Picture row r, character c goes to matrix cell (c + 1, r + 1): the matrix is indexed column
// first and from 1, so the picture's top-left character is cell (1, 1).
TPieceMatrix MatrixFrom(const TPicture& rows)
{
    TPieceMatrix matrix;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            matrix(int(c) + 1, int(r) + 1) = rows[r][c] == 'X';
    return matrix;
}

// Reads back the size × size square from cell (1, 1); cells beyond size are not shown.
TPicture PictureOf(const TPieceMatrix& matrix, int size)
{
    TPicture rows;
    for (int r = 1; r <= size; ++r) {
        std::string row;
        for (int c = 1; c <= size; ++c)
            row += matrix(c, r) ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Writes the well's storage directly, column first and 1-based, without repainting. A digit
// character d stores d - '0', e.g. '2' stores 2.
void SetCells(TVantoFallix& board, const TPicture& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            board.FBoard[c + 1][r + 1] = rows[r][c] == '.' ? 0 : rows[r][c] - '0';
}

// The picture's width and height come from Columns and Rows, not from how much storage is filled.
TPicture CellsOf(const TVantoFallix& board)
{
    TPicture rows;
    for (int r = 1; r <= board.Rows(); ++r) {
        std::string row;
        for (int c = 1; c <= board.Columns(); ++c) {
            const int value = board.FBoard[c][r];
            row += value == 0 ? '.' : char('0' + value);
        }
        rows.push_back(row);
    }
    return rows;
}

// Returns an empty list when there is no falling piece. Matrix cell (c, r) lies at board cell
// (FPosX + c - 1, FPosY + r - 1), so FPosX, FPosY is where matrix cell (1, 1) sits.
std::vector<std::pair<int, int>> CoveredCells(const TVantoFallix& board)
{
    std::vector<std::pair<int, int>> cells;
    if (!board.FCurrent)
        return cells;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            if (board.FCurrent->Matrix(c, r))
                cells.emplace_back(board.FPosX + c - 1, board.FPosY + r - 1);
    return cells;
}

void StartGame(TVantoFallix& board, const QStringList& pieces, int columns, int rows, int first)
{
    board.SetColumns(std::uint8_t(columns));
    board.SetRows(std::uint8_t(rows));
    board.SetPieces(pieces);
    // The seed makes the random draws inside NewGame the same on every run.
    board.RandomSource().FixSeed(1);
    // Set before NewGame, so the game starts from this list position.
    board.FNextIndex = first;
    board.NewGame();
}

QImage BlankImage(int width, int height, TColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorToQColor(color));
    return image;
}

QImage ExpectedBoard(const TPicture& cells, int b, TColor background, const std::function<TColor(char)>& colorOf,
                     bool dots, TColor dotColor)
{
    const int rows = int(cells.size());
    const int columns = int(cells.front().size());
    // The image is one pixel wider and taller than the cells, so the closing line at x = columns ×
    // b fits; 9 columns at b = 16 give 145.
    QImage image = BlankImage(columns * b + 1, rows * b + 1, background);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Every multiple of b is a line. Any other pixel x lies in 0-based cell x / b, e.g. x
            // = 20 at b = 16 is in cell 1.
            const bool lineX = x % b == 0;
            const bool lineY = y % b == 0;
            TColor color = background;
            if (!lineX && !lineY) {
                const char cell = cells[y / b][x / b];
                color = cell == '.' ? background : colorOf(cell);
            } else if (dots && lineX && lineY && x > 0 && y > 0 && x < columns * b && y < rows * b) {
                color = dotColor;
            }
            image.setPixel(x, y, ColorToQColor(color).rgb());
        }
    }
    return image;
}
