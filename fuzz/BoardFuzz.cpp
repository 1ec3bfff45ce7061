// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Piece definitions and moves from the input: a definition list, the board's
// Rows, Columns, BlockSize and Color, then a few hundred moves, rotations, drops,
// steps and restarts. Checked after every step: the well holds only valid cell
// values and nothing outside the play area, each landing changes the well by
// the cells written less the rows reported, settings are ignored during a game,
// and an error is one of the board's own messages.
#include "BoardInvariants.h"
#include "FuzzApplication.h"

#include "Exception.h"
#include "VantoFallix.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

enum TOp : std::uint8_t { Left, Right, Down, RotateCcw, RotateCw, Drop, NewGame, Settings, OpCount };

void Check(const TVantoFallix& board)
{
    const std::string broken = BrokenBoardInvariant(board);
    if (!broken.empty())
        Broken(broken.c_str());
}

// Starts a game; an error must be one the definition lines explain.
void StartGame(TVantoFallix& board, const QStringList& lines)
{
    try {
        board.NewGame();
    } catch (const Exception& error) {
        if (!IsNewGameMessage(error.Message(), lines))
            Broken(("unexpected NewGame error: " + error.Message().toStdString()).c_str());
        if (board.FPlaying)
            Broken("a failed NewGame left a game running");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    FuzzedDataProvider input(data, size);

    TVantoFallix board;
    board.RandomSource().FixSeed(input.ConsumeIntegral<std::uint32_t>());
    board.SetRows(input.ConsumeIntegral<std::uint8_t>());
    board.SetColumns(input.ConsumeIntegral<std::uint8_t>());
    // Up to 40 pixels: larger cells only make the surface bigger (30·255 × 50·255
    // pixels would be 390 MB per run) without reaching other code.
    board.SetBlockSize(input.ConsumeIntegralInRange<std::uint8_t>(0, 4));
    if (input.ConsumeBool())
        board.SetColor(input.ConsumeBool() ? clWhite : input.ConsumeIntegral<std::int32_t>());
    board.SetUseDefaultPieces(input.ConsumeIntegralInRange<int>(0, 7) == 0);
    const QStringList lines =
        QString::fromUtf8(input.ConsumeRandomLengthString(2048)).split(u'\n');
    board.SetPieces(lines);
    const QStringList& active = board.UseDefaultPieces() ? QStringList{} : lines;

    int reportedRows = 0;
    board.SetOnLineFull([&](TVantoFallix*, std::int32_t rows) {
        if (rows < 1 || rows > 5)
            Broken("a landing reported a row count no piece can fill");
        reportedRows += rows;
    });

    StartGame(board, active);
    Check(board);
    for (int step = 0; step < 400 && input.remaining_bytes() > 0; ++step) {
        const int filledBefore = FilledCells(board);
        const int writes = CellsALandingWrites(board);
        reportedRows = 0;
        switch (input.ConsumeIntegralInRange<int>(0, OpCount - 1)) {
        case Left: board.MoveLeft(); break;
        case Right: board.MoveRight(); break;
        case Down:
            if (board.MoveDown() != 1 && FilledCells(board) != filledBefore + writes - reportedRows * board.Columns())
                Broken("a landing changed the well by more than the piece and the reported rows");
            break;
        case RotateCcw: board.Rotate(0); break;
        case RotateCw: board.Rotate(1); break;
        case Drop: board.Drop(); break;
        case NewGame:
            if (input.ConsumeIntegralInRange<int>(0, 7) == 0)
                StartGame(board, active);
            break;
        case Settings:
            if (board.FPlaying) {
                const auto rows = board.Rows(), columns = board.Columns(), blockSize = board.BlockSize();
                board.SetRows(input.ConsumeIntegral<std::uint8_t>());
                board.SetColumns(input.ConsumeIntegral<std::uint8_t>());
                board.SetBlockSize(input.ConsumeIntegral<std::uint8_t>());
                if (board.Rows() != rows || board.Columns() != columns || board.BlockSize() != blockSize)
                    Broken("a setting changed during a game");
            }
            break;
        }
        Check(board);
    }
    return 0;
}
