// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardPictures.h"

#include <gtest/gtest.h>

namespace {

// One whole game on a 4 × 4 board with a single three-cell piece (X. / XX),
// defined in the background colour so that its colour comes from the seed.
TEST(Game, AWholeGameFromStartToEnd)
{
    TVantoFallix board;
    std::vector<std::string> log;
    board.SetOnNewPiece([&](TVantoFallix*, std::int32_t piece) { log.push_back("NewPiece " + std::to_string(piece)); });
    board.SetOnLineFull([&](TVantoFallix*, std::int32_t lines) { log.push_back("LineFull " + std::to_string(lines)); });
    board.SetOnGameEnd([&](TVantoFallix*) { log.push_back("GameEnd"); });
    board.SetColumns(4);
    board.SetRows(4);
    board.SetBlockSize(8);
    // The definition is name, colour, matrix size, then the matrix cells row by row: size 2 with
    // 1011 gives X. over XX.
    board.SetPieces({"Ell;clBlack;2;1011"});
    // A fixed seed makes the drawn colour, and with it the expected pictures, the same on every
    // run.
    board.RandomSource().FixSeed(11);

    board.NewGame();
    ASSERT_TRUE(board.FPlaying);
    const TColor color = board.FPieceList->at(0).Color;
    EXPECT_NE(color, clBlack);
    int step = 0;
    const auto shows = [&](const TPicture& picture) {
        return SameImage(board.Surface(), ExpectedBoard(picture, 8, clBlack, [&](char) { return color; }),
                         "Game" + std::to_string(++step));
    };
    EXPECT_TRUE(shows({"....", "....", "....", "...."})) << "the first piece shows at its first move";

    // MoveDown gives 1 for a step down, 0 when the piece lands and is fixed, and -1 when that
    // landing ends the game, as the calls below show.
    EXPECT_EQ(board.MoveDown(), 1);
    EXPECT_TRUE(shows({".X..", ".XX.", "....", "...."}));
    EXPECT_TRUE(board.MoveLeft());
    EXPECT_FALSE(board.MoveLeft());
    EXPECT_TRUE(shows({"X...", "XX..", "....", "...."}));
    // Drop moves the piece as far down as it can go but leaves it falling; only the next MoveDown
    // fixes it, writing 1 (piece index 0 plus one) into its cells.
    EXPECT_TRUE(board.Drop());
    EXPECT_TRUE(shows({"....", "....", "X...", "XX.."}));
    EXPECT_EQ(CellsOf(board), (TPicture{"....", "....", "....", "...."})) << "a dropped piece is not fixed yet";
    EXPECT_EQ(board.MoveDown(), 0);
    EXPECT_EQ(CellsOf(board), (TPicture{"....", "....", "1...", "11.."}));
    // The next piece appears at once, with only its lower row inside the well.
    EXPECT_TRUE(shows({".XX.", "....", "X...", "XX.."}));

    EXPECT_EQ(board.MoveDown(), 1);
    board.Rotate(0);
    EXPECT_TRUE(shows({"..X.", ".XX.", "X...", "XX.."}));
    EXPECT_TRUE(board.MoveRight());
    EXPECT_FALSE(board.MoveRight());
    EXPECT_TRUE(shows({"...X", "..XX", "X...", "XX.."}));
    EXPECT_TRUE(board.Drop());
    EXPECT_EQ(board.MoveDown(), 0);
    // The turned piece completes row 4 (11.. plus ..XX), so that row goes; row 3, X... plus the
    // turned piece's top cell at column 4, moves down as 1..1.
    EXPECT_EQ(CellsOf(board), (TPicture{"....", "....", "....", "1..1"})) << "the bottom row was removed";
    EXPECT_TRUE(shows({".XX.", "....", "....", "X..X"}));

    EXPECT_TRUE(board.Drop());
    EXPECT_EQ(board.MoveDown(), 0);
    EXPECT_EQ(CellsOf(board), (TPicture{"....", "....", "....", ".1.."}));
    EXPECT_TRUE(board.Drop());
    EXPECT_EQ(board.MoveDown(), 0);
    EXPECT_EQ(CellsOf(board), (TPicture{"....", ".1..", ".11.", ".1.."}));
    EXPECT_TRUE(shows({".XX.", ".X..", ".XX.", ".X.."}));

    EXPECT_EQ(board.MoveDown(), -1) << "the piece cannot leave its entry row";
    EXPECT_FALSE(board.FPlaying);
    // A game-ending landing still writes the cells that lie inside the well.
    EXPECT_EQ(CellsOf(board), (TPicture{".11.", ".1..", ".11.", ".1.."}));
    EXPECT_TRUE(shows({".XX.", ".X..", ".XX.", ".X.."}));
    EXPECT_FALSE(board.MoveLeft());
    // Each landing announces the next piece, after LineFull when rows went; the ending landing
    // sends GameEnd first and still announces a piece.
    EXPECT_EQ(log, (std::vector<std::string>{"NewPiece 0", "NewPiece 0", "LineFull 1", "NewPiece 0", "LineFull 1",
                                             "NewPiece 0", "NewPiece 0", "GameEnd", "NewPiece 0"}));

    log.clear();
    // A new game clears the well and restarts play after the end, announcing its first piece once.
    board.NewGame();
    EXPECT_TRUE(board.FPlaying);
    EXPECT_EQ(CellsOf(board), (TPicture{"....", "....", "....", "...."}));
    EXPECT_TRUE(shows({"....", "....", "....", "...."}));
    EXPECT_EQ(log, std::vector<std::string>{"NewPiece 0"});
}

} // namespace
