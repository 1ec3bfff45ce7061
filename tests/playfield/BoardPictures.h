// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SameImage.h"
#include "VantoFallix.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A text picture, one string per row from the top.
using TPicture = std::vector<std::string>;

// Matrix cells from a picture: 'X' for a set cell, anything else clear.
TPieceMatrix MatrixFrom(const TPicture& rows);
TPicture PictureOf(const TPieceMatrix& matrix, int size);

// The whole well, row 1 first: '.' empty, a digit the cell value.
void SetCells(TVantoFallix& board, const TPicture& rows);
TPicture CellsOf(const TVantoFallix& board);

// The board cells (column, row) the falling piece covers, in matrix order.
std::vector<std::pair<int, int>> CoveredCells(const TVantoFallix& board);

// A seeded game on a board of columns × rows whose first falling piece is
// piece `first` of the list.
void StartGame(TVantoFallix& board, const QStringList& pieces, int columns, int rows, int first = 0);

// The image a board of the picture's size should show at block size b: cells
// in the colour their character maps to, the lines in between in background,
// and dots of dotColor at the inner crossings when dots is set.
QImage ExpectedBoard(const TPicture& cells, int b, TColor background, const std::function<TColor(char)>& colorOf,
                     bool dots = false, TColor dotColor = clWhite);

QImage BlankImage(int width, int height, TColor color);
