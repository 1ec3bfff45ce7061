// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardPictures.h"

#include "Exception.h"

#include <gtest/gtest.h>

namespace {

// Colour mapper for pictures with no filled cells; any call to it fails the test.
TColor Unused(char)
{
    ADD_FAILURE() << "no cell should be coloured";
    return clNone;
}

TEST(Drawing, NewBoardIsABlackField)
{
    TVantoFallix board;
    // By default the board is 9 columns by 20 rows of 16-pixel blocks, each side one pixel longer
    // than its blocks, and all black.
    EXPECT_EQ(board.size(), QSize(145, 321));
    EXPECT_TRUE(SameImage(board.Surface(), BlankImage(145, 321, clBlack), "NewBoard"));
}

TEST(Drawing, GridDotsMarkOnlyTheInnerCrossings)
{
    const struct {
        const char* name;
        int columns;
        int rows;
        TColor color;
    } cases[] = {{"Default", 9, 20, clBlack}, {"TwoByTwo", 2, 2, clBlack}, {"OnWhite", 3, 4, clWhite}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TVantoFallix board;
        board.SetColumns(std::uint8_t(row.columns));
        board.SetRows(std::uint8_t(row.rows));
        board.SetColor(row.color);
        board.SetGridColor(clRed);
        const TPicture empty(std::size_t(row.rows), std::string(std::size_t(row.columns), '.'));
        // Without SetDrawGrid the grid colour is not used at all, even though it is set to red
        // here.
        EXPECT_TRUE(SameImage(board.Surface(), ExpectedBoard(empty, 16, row.color, Unused), row.name))
            << "without dots the grid colour shows nowhere";
        board.SetDrawGrid(true);
        EXPECT_TRUE(SameImage(board.Surface(), ExpectedBoard(empty, 16, row.color, Unused, true, clRed), row.name));
    }
    // A 2 × 2 board at 16 pixels has a single inner crossing at (16, 16), where the default grid
    // colour shows as white.
    TVantoFallix small;
    small.SetColumns(2);
    small.SetRows(2);
    small.SetDrawGrid(true);
    EXPECT_EQ(small.Surface().size(), QSize(33, 33));
    EXPECT_EQ(small.Surface().pixel(16, 16) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Drawing, CellsShowTheirPieceColourBetweenBackgroundLines)
{
    TVantoFallix board;
    board.SetPieces({"A;clRed;1;1", "B;clLime;1;1"});
    ASSERT_TRUE(board.InitPieces());
    board.SetColumns(4);
    board.SetRows(3);
    // Cell values pick pieces counting from 1: '1' is A in red and '2' is B in lime.
    const TPicture cells = {"1...", "12..", "2212"};
    SetCells(board, cells);
    board.SetBlockSize(5);
    // SetCells writes storage only, so Paint is needed before the surface shows the cells.
    board.Paint();
    EXPECT_TRUE(SameImage(board.Surface(),
                          ExpectedBoard(cells, 5, clBlack, [](char c) { return c == '1' ? clRed : clLime; }),
                          "Cells"));
}

TEST(Drawing, PaintPieceFillsExactlyTheSetCells)
{
    TVantoFallix board;
    board.SetBlockSize(4);
    TPiece piece;
    piece.Color = clRed;
    piece.Size = 3;
    piece.Matrix = MatrixFrom({".X.", ".X.", ".X."});
    QImage image = BlankImage(4 * 4 + 1, 5 * 4 + 1, clBlack);
    TCanvas canvas(&image);
    // The matrix's middle column lands on board column 2 + 2 - 1 = 3, rows 2 to 4. In the 0-based
    // picture that is column 2, rows 1 to 3.
    board.PaintPiece(canvas, 2, 2, &piece, false);
    const TPicture column = {"....", "..X.", "..X.", "..X.", "...."};
    EXPECT_TRUE(SameImage(image, ExpectedBoard(column, 4, clBlack, [](char) { return clRed; }), "Piece"));

    image.fill(Qt::white);
    // With erase set, the set cells get the board colour, black by default, and the rest of the
    // white image is left alone. The null piece draws nothing.
    board.PaintPiece(canvas, 2, 2, &piece, true);
    board.PaintPiece(canvas, 1, 1, nullptr, false);
    EXPECT_TRUE(SameImage(image, ExpectedBoard(column, 4, clWhite, [](char) { return clBlack; }), "ErasedPiece"))
        << "erasing paints the board colour over the set cells only";
}

TEST(Drawing, DrawPieceIndexDrawsThePreviewFromPixelOne)
{
    TVantoFallix board;
    board.SetPieces({"Stick;clAqua;4;0100010001000100", "Bar;clRed;4;1111"});
    ASSERT_TRUE(board.InitPieces());
    QImage image = BlankImage(64, 64, clWhite);
    TCanvas canvas(&image);
    // Index 1 is Bar. Position (1, 1) puts the piece's first cell at pixel 1, just after a line at
    // pixel 0, as for a board cell.
    board.DrawPieceIndex(canvas, 1, 1, 1);
    const TPicture bar = {"XXXX", "....", "....", "...."};
    // The expected image is 65 pixels wide, so it is cut to 64, which drops the line that would
    // close the last column.
    QImage expected = ExpectedBoard(bar, 16, clWhite, [](char) { return clRed; }).copy(0, 0, 64, 64);
    EXPECT_TRUE(SameImage(image, expected, "Preview"));
    EXPECT_EQ(image.pixel(0, 1) & 0xFFFFFF, 0xFFFFFFu);
    // The fourth cell covers pixels 49 to 63 across and 1 to 15 down.
    EXPECT_EQ(image.pixel(63, 15) & 0xFFFFFF, 0xFF0000u) << "the last column ends at pixel 63";
}

TEST(Drawing, DrawPieceIndexOutsideTheListFailsAndDrawsNothing)
{
    TVantoFallix board;
    QImage image = BlankImage(20, 20, clWhite);
    TCanvas canvas(&image);
    const auto message = [&](int index) {
        try {
            board.DrawPieceIndex(canvas, 1, 1, index);
        } catch (const Exception& error) {
            return error.Message();
        }
        return QStringLiteral("no error");
    };
    // The index is checked against the list before drawing, so with no list even index 0 fails.
    EXPECT_EQ(message(0), "List index out of bounds (0)") << "before any piece list";
    board.SetPieces({"A;clRed;1;1"});
    ASSERT_TRUE(board.InitPieces());
    EXPECT_EQ(message(1), "List index out of bounds (1)");
    EXPECT_EQ(message(-1), "List index out of bounds (-1)");
    // None of the failed calls drew anything on the image.
    EXPECT_TRUE(SameImage(image, BlankImage(20, 20, clWhite), "NothingDrawn"));
}

TEST(Drawing, ColourChangeRepaintsAtOnceWithTheFallingPieceOnTop)
{
    TVantoFallix board;
    StartGame(board, {"T;clRed;3;010111000"}, 4, 3, 0);
    // A landed cell of piece 1, in column 1 of the bottom row.
    board.FBoard[1][3] = 1;
    ASSERT_EQ(board.MoveDown(), 1);
    // SetColor repaints at once, with no Paint call, and draws the falling piece over the well.
    board.SetColor(clNavy);
    const auto red = [](char) { return clRed; };
    EXPECT_TRUE(SameImage(board.Surface(), ExpectedBoard({"..X.", ".XXX", "X..."}, 16, clNavy, red), "NavyDuringGame"));
    board.SetGridColor(clYellow);
    board.SetDrawGrid(true);
    EXPECT_TRUE(SameImage(board.Surface(), ExpectedBoard({"..X.", ".XXX", "X..."}, 16, clNavy, red, true, clYellow),
                          "DotsDuringGame"));
}

TEST(Properties, RowsAndColumnsAreClampedAndSizeTheBoard)
{
    const struct {
        int written;
        int rows;
        // Rows clamp to 2..50 and columns to 2..30. The written value is a byte, so 255 is the
        // largest that can be written.
        int columns;
    } cases[] = {{0, 2, 2}, {1, 2, 2}, {2, 2, 2}, {20, 20, 20}, {30, 30, 30}, {31, 31, 30}, {50, 50, 30},
                 {51, 50, 30}, {255, 50, 30}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.written);
        TVantoFallix board;
        board.SetRows(std::uint8_t(row.written));
        board.SetColumns(std::uint8_t(row.written));
        EXPECT_EQ(board.Rows(), row.rows);
        EXPECT_EQ(board.Columns(), row.columns);
        EXPECT_EQ(board.size(), QSize(row.columns * 16 + 1, row.rows * 16 + 1));
    }
}

TEST(Properties, BlockSizeIsNotClamped)
{
    TVantoFallix board;
    board.SetBlockSize(0);
    // With block size 0 the board is only its single line pixel, which is black.
    EXPECT_EQ(board.size(), QSize(1, 1));
    EXPECT_EQ(board.Surface().pixel(0, 0) & 0xFFFFFF, 0u);

    board.SetRows(2);
    board.SetColumns(30);
    board.SetBlockSize(255);
    EXPECT_EQ(board.size(), QSize(30 * 255 + 1, 2 * 255 + 1));
    board.SetPieces({"Full;clRed;5;1111111111111111111111111"});
    ASSERT_TRUE(board.InitPieces());
    SetCells(board, {"1" + std::string(29, '.'), std::string(30, '.')});
    board.Paint();
    const QImage& surface = board.Surface();
    // Cell (1, 1) covers pixels 1 to 254. Pixel 255 is the line before the second cell, and (7650,
    // 510) is the far corner.
    EXPECT_EQ(surface.pixel(254, 254) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(surface.pixel(255, 254) & 0xFFFFFF, 0u);
    EXPECT_EQ(surface.pixel(30 * 255, 2 * 255) & 0xFFFFFF, 0u);
    const QImage before = surface.copy();
    // Extreme positions must draw nothing and leave the surface as it was.
    board.DrawPieceIndex(board.Canvas(), INT32_MAX, INT32_MIN, 0);
    board.DrawPieceIndex(board.Canvas(), INT32_MIN, INT32_MAX, 0);
    EXPECT_TRUE(SameImage(board.Surface(), before, "FarOutside")) << "pieces far outside draw nothing";
}

TEST(Properties, SizeAndPieceWritesAreIgnoredDuringAGame)
{
    TVantoFallix board;
    StartGame(board, {"A;clRed;1;1"}, 5, 6, 0);
    const QSize size = board.size();
    board.SetRows(10);
    board.SetColumns(10);
    board.SetBlockSize(8);
    board.SetPieces({"B;clLime;1;1", "C;clLime;1;1"});
    // During a game, rows, columns, block size and pieces all keep their values.
    EXPECT_EQ(board.Rows(), 6);
    EXPECT_EQ(board.Columns(), 5);
    EXPECT_EQ(board.BlockSize(), 16);
    EXPECT_EQ(board.Pieces(), QStringList{"A;clRed;1;1"});
    EXPECT_EQ(board.size(), size);

    board.SetColor(clTeal);
    board.SetGridColor(clRed);
    board.SetDrawGrid(true);
    board.SetUseDefaultPieces(true);
    // The colour, the grid settings and the default-pieces switch still take effect during play.
    EXPECT_EQ(board.Color(), clTeal);
    EXPECT_EQ(board.GridColor(), clRed);
    EXPECT_TRUE(board.DrawGrid());
    EXPECT_TRUE(board.UseDefaultPieces());
}

} // namespace
