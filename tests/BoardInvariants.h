// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "VantoFallix.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <string>

// The checks run after every step of a fuzzer; tracing their comparisons for
// coverage would cost more than the step and teach the fuzzer nothing.
#if defined(__clang__)
#define FALLIX_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define FALLIX_UNTRACED
#endif

// What must hold of a board after every operation, whatever the input: the
// empty string when it does, otherwise what broke. Shared by the fuzzers and the soak.
FALLIX_UNTRACED inline std::string BrokenBoardInvariant(const TVantoFallix& board)
{
    const int pieces = board.PieceCount();
    for (int c = 0; c < static_cast<int>(board.FBoard.size()); ++c) {
        for (int r = 0; r < static_cast<int>(board.FBoard[c].size()); ++r) {
            const std::int32_t value = board.FBoard[c][r];
            const bool inPlay = c >= 1 && c <= board.Columns() && r >= 1 && r <= board.Rows();
            if (!inPlay && value != 0)
                return "cell " + std::to_string(c) + "," + std::to_string(r) + " outside the play area holds "
                       + std::to_string(value);
            if (inPlay && (value < 0 || value > pieces))
                return "cell " + std::to_string(c) + "," + std::to_string(r) + " holds " + std::to_string(value)
                       + " with " + std::to_string(pieces) + " pieces";
        }
    }
    if (board.FPlaying) {
        if (pieces < 1 || !board.FCurrent)
            return "a game runs without a falling piece";
        if (board.FCurrentIndex < 0 || board.FCurrentIndex >= pieces || board.FNextIndex < 0
            || board.FNextIndex >= pieces)
            return "the falling or the announced piece is not in the list";
    }
    return {};
}

// Set cells of the falling piece on play-area cells that are empty now: what a
// landing at the present position adds to the well.
FALLIX_UNTRACED inline int CellsALandingWrites(const TVantoFallix& board)
{
    if (!board.FCurrent || board.FCurrentIndex < 0 || board.FCurrentIndex >= board.PieceCount())
        return 0;
    int written = 0;
    for (int c = 1; c <= board.FCurrent->Size; ++c) {
        for (int r = 1; r <= board.FCurrent->Size; ++r) {
            const long long column = static_cast<long long>(board.FPosX) + c - 1;
            const long long row = static_cast<long long>(board.FPosY) + r - 1;
            if (board.FCurrent->Matrix(c, r) && column >= 1 && column <= board.Columns() && row >= 1
                && row <= board.Rows() && board.FBoard[column][row] == 0)
                ++written;
        }
    }
    return written;
}

FALLIX_UNTRACED inline int FilledCells(const TVantoFallix& board)
{
    int filled = 0;
    for (const auto& column : board.FBoard)
        for (const std::int32_t value : column)
            filled += value != 0;
    return filled;
}

// Whether `message` is one that NewGame may raise for these definition lines.
inline bool IsNewGameMessage(const QString& message, const QStringList& lines)
{
    if (message == QLatin1String("Piece initialization failure; could not start a new game."))
        return true;
    if (message == QLatin1String("No pieces to initialize."))
        return std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); });
    static const QRegularExpression emptyMatrix(QStringLiteral(R"re(^Piece (\d+) defines an empty matrix: "(.*)"\.$)re"),
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = emptyMatrix.match(message);
    if (!match.hasMatch())
        return false;
    const int line = match.captured(1).toInt();
    if (line < 0 || line >= lines.size() || lines[line].isEmpty())
        return false;
    return lines[line].split(u';').value(3) == match.captured(2);
}
