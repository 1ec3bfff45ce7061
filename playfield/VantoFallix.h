// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Piece.h"

#include "PaintBox.h"
#include "Random.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TVantoFallix;

// The board's events; each is called only when assigned, synchronously, with the board as sender.
using TOnLineFull = std::function<void(TVantoFallix* Sender, std::int32_t Lines)>;
using TOnGameEnd = std::function<void(TVantoFallix* Sender)>;
using TOnNewPiece = std::function<void(TVantoFallix* Sender, std::int32_t Piece)>;

// The board the game is played on: the well of cells, the piece list built
// from definition lines, the rules of movement, landing and row removal, and
// its own drawing. It measures Columns·BlockSize + 1 by Rows·BlockSize + 1 pixels.
class TVantoFallix : public TPaintBox {
    Q_OBJECT
    // The properties a window layout stores, applied in this order.
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int GridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(uchar BlockSize READ BlockSize WRITE SetBlockSize)
    Q_PROPERTY(uchar Rows READ Rows WRITE SetRows)
    Q_PROPERTY(uchar Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(bool DrawGrid READ DrawGrid WRITE SetDrawGrid)
    Q_PROPERTY(QStringList Pieces READ Pieces WRITE SetPieces)
    Q_PROPERTY(bool UseDefaultPieces READ UseDefaultPieces WRITE SetUseDefaultPieces)
public:
    explicit TVantoFallix(QWidget* owner = nullptr);
    ~TVantoFallix() override;

    // Properties. The writes of BlockSize, Rows, Columns and Pieces are ignored
    // while a game is in progress; Color, GridColor and DrawGrid repaint at once.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor value);
    std::uint8_t BlockSize() const { return FBlockSize; } // cell pitch in pixels, unclamped
    void SetBlockSize(std::uint8_t value);
    std::uint8_t Rows() const { return FRows; } // 2..50
    void SetRows(std::uint8_t value);
    std::uint8_t Columns() const { return FColumns; } // 2..30
    void SetColumns(std::uint8_t value);
    bool DrawGrid() const { return FDrawGrid; }
    void SetDrawGrid(bool value);
    QStringList& Pieces() { return FPieces; } // editable in place
    void SetPieces(const QStringList& value);
    bool UseDefaultPieces() const { return FUseDefaultPieces; }
    void SetUseDefaultPieces(bool value) { FUseDefaultPieces = value; }
    const TOnLineFull& OnLineFull() const { return FOnLineFull; }
    void SetOnLineFull(TOnLineFull handler) { FOnLineFull = std::move(handler); }
    const TOnGameEnd& OnGameEnd() const { return FOnGameEnd; }
    void SetOnGameEnd(TOnGameEnd handler) { FOnGameEnd = std::move(handler); }
    const TOnNewPiece& OnNewPiece() const { return FOnNewPiece; }
    void SetOnNewPiece(TOnNewPiece handler) { FOnNewPiece = std::move(handler); }

    // Piece catalogue.
    bool InitPieces();
    void FreePieces();
    std::int32_t PieceCount() const;

    // Rules, called by the game window.
    void NewGame();
    bool MoveLeft();
    bool MoveRight();
    std::int32_t MoveDown(); // 1 moved, 0 landed, -1 landed with FPosY <= 0
    void Rotate(std::uint8_t direction);
    bool Drop();

    // Rules used inside the board; asking never moves or draws anything.
    bool CanMove(std::int32_t dx, std::int32_t dy) const;
    bool CanRotate(std::uint8_t direction) const;
    bool FixPiece();
    void CheckLines();
    std::int32_t NextPiece();
    void SelectPiece(std::int32_t index);
    void ClearBoard();

    // Drawing. X and Y are board cells (column, row from 1) of the matrix's cell (1, 1).
    void Paint() override;
    void PaintPiece(TCanvas& canvas, std::int32_t X, std::int32_t Y, const TPiece* piece, bool erase);
    void DrawCurrent(std::int32_t X, std::int32_t Y);
    void EraseCurrent(std::int32_t X, std::int32_t Y);
    // Raises "List index out of bounds (%d)" for an index outside the piece list.
    void DrawPieceIndex(TCanvas& canvas, std::int32_t X, std::int32_t Y, std::int32_t index);

    // The generator behind piece choice and colour redraws (reseeded by NewGame).
    TRandom& RandomSource() { return FRandom; }

    // Rule state, readable by the game window and by tests.
    std::int32_t FPosX = 0; // board column of the falling piece's matrix column 1
    std::int32_t FPosY = 0; // board row of its matrix row 1; above the well while <= 0
    bool FPlaying = false;
    std::int32_t FNextIndex = -1; // piece-list position of the announced piece, -1 for none
    std::optional<TPiece> FCurrent; // the falling piece; absent until the first piece comes in
    std::int32_t FCurrentIndex = 0;
    // Cell values, FBoard[column][row] with both from 1 (index 0 unused):
    // 0 empty, otherwise the landed piece's list position + 1.
    std::array<std::array<std::int32_t, 51>, 31> FBoard{};
    // The pieces built by the last InitPieces, in definition order; no list before.
    std::unique_ptr<std::vector<TPiece>> FPieceList;

private:
    // Columns·BlockSize + 1 and Rows·BlockSize + 1 pixels.
    void ApplyWidth();
    void ApplyHeight();
    // MoveLeft and MoveRight: one column by dx (-1 or 1), when it fits.
    bool MoveSideways(std::int32_t dx);
    // Whether a matrix of edge length size fits with its cell (1, 1) at board
    // column x, row y (cells above the play area never block).
    bool Fits(const TPieceMatrix& matrix, std::int32_t size, std::int64_t x, std::int64_t y) const;
    // Rows the falling piece can fall; 0 without a piece, outside a game or when it rests.
    std::int64_t FallDistance() const;
    // The colour cell value v is painted in; the background when v names no piece.
    TColor CellColor(std::int32_t value) const;
    // One piece from a non-empty definition line at list position linePosition (from 0,
    // blank lines counted); raises the empty-matrix error. Colour draws use FRandom.
    TPiece BuildPiece(const QString& line, int linePosition);

    TColor FGridColor = clWhite;
    TColor FColor = clBlack;
    std::uint8_t FBlockSize = 0;
    std::uint8_t FRows = 20;
    std::uint8_t FColumns = 9;
    bool FUseDefaultPieces = false;
    bool FDrawGrid = false;
    TOnLineFull FOnLineFull;
    TOnGameEnd FOnGameEnd;
    TOnNewPiece FOnNewPiece;
    QStringList FDefaultPieces;
    QStringList FPieces;
    TRandom FRandom;
};
