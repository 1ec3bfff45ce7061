// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VantoFallix.h"

#include "Convert.h"
#include "Exception.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace {

// Each line is name;colour;size;matrix with an optional fifth field "x,y"; the matrix is read row
// by row from the top, so Block's "1111" at size 2 fills all four cells.
const QStringList BuiltInPieces = {
    QStringLiteral("Stick;clWhite;4;0100010001000100"),
    QStringLiteral("Block;clRed;2;1111"),
    QStringLiteral("Z;clLime;3;110011000"),
    QStringLiteral("S;clAqua;3;011110000"),
    QStringLiteral("T;clFuchsia;3;010111000"),
    QStringLiteral("L;clBlue;3;010010011"),
    QStringLiteral("Inverse L;clYellow;3;010010110"),
};

// Colour identifiers are ASCII; any other character means the text is no identifier.
std::optional<TColor> ColorIdentifier(const QString& text)
{
    // toLatin1 would replace characters it cannot hold, so non-ASCII text is refused here rather
    // than looked up in altered form.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii)
        return std::nullopt;
    const QByteArray latin1 = text.toLatin1();
    return IdentToColor(std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
}

// Pixel edge of board cell k (from 1) at block size b: (k - 1)·b + 1. Held within
// int so that pieces far outside the surface stay harmless; drawing clips them.
int CellEdge(std::int64_t k, std::int64_t blockSize)
{
    // Half the int range, so the difference of two edges, such as a rectangle's width, still fits
    // in int.
    constexpr std::int64_t Limit = std::numeric_limits<int>::max() / 2;
    // Cell 3 at block size 16 starts at pixel (3 - 1)·16 + 1 = 33.
    return static_cast<int>(std::clamp((k - 1) * blockSize + 1, -Limit, Limit));
}

// Column 1 at b = 16: left 1 and right CellEdge(2) - 1 = 16; with right excluded the cell covers
// pixels 1..15.
TRect CellRect(std::int64_t column, std::int64_t row, std::int64_t blockSize)
{
    // Right and bottom are excluded, so a cell is b - 1 pixels square and
    // the pixel lines k·b between cells belong to the grid.
    return {CellEdge(column, blockSize), CellEdge(row, blockSize), CellEdge(column + 1, blockSize) - 1,
            CellEdge(row + 1, blockSize) - 1};
}

} // namespace

TVantoFallix::TVantoFallix(QWidget* owner) : TPaintBox(owner)
{
    // FPieces starts as a copy of the built-in list, so an untouched Pieces property plays the
    // same set as UseDefaultPieces.
    FDefaultPieces = BuiltInPieces;
    FPieces = FDefaultPieces;
    SetBackground(FColor);
    // Also fixes the widget size: the default 9 columns by 20 rows at 16 pixels give 145 × 321.
    SetBlockSize(16);
}

TVantoFallix::~TVantoFallix()
{
    // The piece list goes first, then the falling piece; the definition lists follow as members.
    FreePieces();
    FCurrent.reset();
}

// ---- Properties

void TVantoFallix::SetColor(TColor value)
{
    // Pieces already built keep their colours even when one now equals the background; only the
    // next InitPieces redraws such a colour.
    FColor = value;
    SetBackground(value);
    Paint();
}

void TVantoFallix::SetGridColor(TColor value)
{
    FGridColor = value;
    Paint();
}

void TVantoFallix::SetDrawGrid(bool value)
{
    FDrawGrid = value;
    Paint();
}

void TVantoFallix::SetBlockSize(std::uint8_t value)
{
    // Geometry stays fixed during a game, since FBoard, FPosX and FPosY are laid out for the
    // current size.
    if (FPlaying)
        return;
    // Not clamped: 0 gives a control one pixel wide and high.
    FBlockSize = value;
    ApplyWidth();
    ApplyHeight();
}

void TVantoFallix::SetRows(std::uint8_t value)
{
    if (FPlaying)
        return;
    // The bounds match FBoard: 50 rows and 30 columns, plus the unused index 0, give its 51 and
    // 31.
    FRows = std::clamp<std::uint8_t>(value, 2, 50);
    ApplyHeight();
}

void TVantoFallix::SetColumns(std::uint8_t value)
{
    if (FPlaying)
        return;
    FColumns = std::clamp<std::uint8_t>(value, 2, 30);
    ApplyWidth();
}

void TVantoFallix::SetPieces(const QStringList& value)
{
    if (FPlaying)
        return;
    // Only the text is kept; the pieces are rebuilt from it at the next InitPieces.
    FPieces = value;
}

void TVantoFallix::ApplyWidth()
{
    // The + 1 is the closing grid line at pixel Columns·BlockSize.
    setFixedWidth(FColumns * FBlockSize + 1);
}

void TVantoFallix::ApplyHeight()
{
    setFixedHeight(FRows * FBlockSize + 1);
}

// ---- Piece catalogue

bool TVantoFallix::InitPieces()
{
    // Only the allocation is caught and reported as false; errors from building the lines below
    // are thrown as Exceptions.
    try {
        FreePieces();
        FPieceList = std::make_unique<std::vector<TPiece>>();
    } catch (const std::exception&) {
        return false;
    }
    const QStringList& lines = FUseDefaultPieces ? FDefaultPieces : FPieces;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted by i, so the empty-matrix message names the
        // position in the full list, from 0.
        if (!lines[i].isEmpty())
            FPieceList->push_back(BuildPiece(lines[i], i));
    }
    // A list of blank lines only is refused like an empty one: the rules need a piece to play with.
    if (FPieceList->empty())
        throw Exception(tr("No pieces to initialize."));
    return true;
}

TPiece TVantoFallix::BuildPiece(const QString& line, int linePosition)
{
    TPiece piece;
    piece.Name = GetField(line, u';', 1);

    const QString colorText = GetField(line, u';', 2);
    std::optional<TColor> color = ColorIdentifier(colorText);
    // Text that is no colour identifier is tried as a number; when neither works the piece is
    // white.
    if (!color)
        color = TryStrToInt(colorText);
    piece.Color = color.value_or(clWhite);
    // Redrawn until it differs from the background, so a white piece on a white board gets a
    // random colour below 0xFFFFFF.
    while (piece.Color == FColor)
        piece.Color = static_cast<TColor>(FRandom.RandomWide(0xFFFFFF));

    // A missing or non-numeric size gives 4; others are clamped, so "7" gives 5.
    piece.Size = std::clamp(TryStrToInt(GetField(line, u';', 3)).value_or(4), 1, 5);

    const QString matrixText = GetField(line, u';', 4);
    piece.Matrix = ParseMatrix(matrixText, piece.Size);
    // ParseMatrix reads only size·size characters, so with size 2 the text "00001" also counts as
    // empty.
    if (MatrixIsEmpty(piece.Matrix))
        throw Exception(tr("Piece %1 defines an empty matrix: \"%2\".")
                            .arg(QString::number(linePosition), matrixText));

    const QString place = GetField(line, u';', 5);
    if (!place.isEmpty()) {
        const auto x = TryStrToInt(GetField(place, u',', 1));
        const auto y = TryStrToInt(GetField(place, u',', 2));
        const auto inRange = [](std::int32_t v) { return v >= 0 && v <= 5; };
        // Both coordinates must be numbers in 0..5; otherwise X and Y both stay 0.
        if (x && y && inRange(*x) && inRange(*y)) {
            piece.X = *x;
            piece.Y = *y;
        }
    }
    return piece;
}

void TVantoFallix::FreePieces()
{
    FPieceList.reset();
}

std::int32_t TVantoFallix::PieceCount() const
{
    // 0 before the first InitPieces and after FreePieces.
    return FPieceList ? static_cast<std::int32_t>(FPieceList->size()) : 0;
}

// ---- Rules

bool TVantoFallix::Fits(const TPieceMatrix& matrix, std::int32_t size, std::int64_t x, std::int64_t y) const
{
    size = std::clamp(size, 1, 5);
    for (int c = 1; c <= size; ++c) {
        for (int r = 1; r <= size; ++r) {
            if (!matrix(c, r))
                continue;
            const std::int64_t column = x + c - 1;
            const std::int64_t row = y + r - 1;
            // Side walls and the floor block; a row below 1 is above the well, where only the
            // column is checked.
            if (column < 1 || column > FColumns || row > FRows)
                return false;
            // The checks above keep both indices inside FBoard.
            if (row >= 1 && FBoard[column][row] != 0)
                return false;
        }
    }
    return true;
}

bool TVantoFallix::CanMove(std::int32_t dx, std::int32_t dy) const
{
    if (!FCurrent || !FPlaying)
        return false;
    // Widened to 64 bits so offsets near the int32 limits cannot overflow.
    return Fits(FCurrent->Matrix, FCurrent->Size, std::int64_t{FPosX} + dx, std::int64_t{FPosY} + dy);
}

bool TVantoFallix::CanRotate(std::uint8_t direction) const
{
    if (!FCurrent || !FPlaying)
        return false;
    // The shape turns in place with no sideways adjustment: the turned matrix must fit at the same
    // FPosX, FPosY.
    return Fits(RotateMatrix(FCurrent->Matrix, FCurrent->Size, direction), FCurrent->Size, FPosX, FPosY);
}

std::int64_t TVantoFallix::FallDistance() const
{
    if (!CanMove(0, 1))
        return 0;
    // Scans the whole 5 × 5 array; cells outside the size square are clear, so only real cells
    // count.
    int lowestRow = 1;
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            if (FCurrent->Matrix(c, r))
                lowestRow = std::max(lowestRow, r);
    // While every cell stays above the play area only the columns decide, and they
    // fit already; so the search starts where the lowest cell reaches row 1.
    std::int64_t d = std::max<std::int64_t>(2, 2 - std::int64_t{FPosY} - lowestRow);
    while (Fits(FCurrent->Matrix, FCurrent->Size, FPosX, std::int64_t{FPosY} + d))
        ++d;
    // d is the first offset that fails, so d - 1 is the distance, at least 1 here.
    return d - 1;
}

bool TVantoFallix::MoveLeft()
{
    return MoveSideways(-1);
}

bool TVantoFallix::MoveRight()
{
    return MoveSideways(1);
}

bool TVantoFallix::MoveSideways(std::int32_t dx)
{
    if (!CanMove(dx, 0))
        return false;
    // Erased before the position changes and drawn after; erasing at the new position would leave
    // the old cells on screen.
    EraseCurrent(FPosX, FPosY);
    FPosX += dx;
    DrawCurrent(FPosX, FPosY);
    return true;
}

std::int32_t TVantoFallix::MoveDown()
{
    if (CanMove(0, 1)) {
        EraseCurrent(FPosX, FPosY);
        ++FPosY;
        DrawCurrent(FPosX, FPosY);
        return 1;
    }
    std::int32_t result = 0;
    // Landing while matrix row 1 is at row 0 or above ends the game.
    if (FPosY <= 0) {
        result = -1;
        // The handler sees the game still running; only then does it end.
        if (FOnGameEnd && FPlaying)
            FOnGameEnd(this);
        FPlaying = false;
    }
    // FixPiece and NextPiece run after an end as well: the cells inside the well are written and a
    // piece is announced, but with FPlaying false it cannot move and Paint does not draw it.
    FixPiece();
    NextPiece();
    Paint();
    return result;
}

void TVantoFallix::Rotate(std::uint8_t direction)
{
    if (!CanRotate(direction))
        return;
    EraseCurrent(FPosX, FPosY);
    // RotateMatrix only computes, so this gives the same matrix CanRotate tested.
    FCurrent->Matrix = RotateMatrix(FCurrent->Matrix, FCurrent->Size, direction);
    DrawCurrent(FPosX, FPosY);
}

bool TVantoFallix::Drop()
{
    // 0 without a game or piece, or when the piece already rests; Drop reports true in every case.
    const std::int64_t fall = FallDistance();
    if (fall == 0)
        return true;
    EraseCurrent(FPosX, FPosY);
    // One row above the resting row; MoveDown takes the last step and leaves it unfixed.
    FPosY = static_cast<std::int32_t>(std::int64_t{FPosY} + fall - 1);
    DrawCurrent(FPosX, FPosY);
    MoveDown();
    return true;
}

bool TVantoFallix::FixPiece()
{
    // A piece left over from an earlier list names no piece of this one; it is not written.
    if (!FCurrent || FCurrentIndex < 0 || FCurrentIndex >= PieceCount())
        return false;
    try {
        for (int c = 1; c <= FCurrent->Size; ++c) {
            for (int r = 1; r <= FCurrent->Size; ++r) {
                const std::int64_t column = std::int64_t{FPosX} + c - 1;
                const std::int64_t row = std::int64_t{FPosY} + r - 1;
                // Cells above the well or outside the board are dropped; only the part inside is
                // recorded.
                if (FCurrent->Matrix(c, r) && column >= 1 && column <= FColumns && row >= 1 && row <= FRows)
                    FBoard[column][row] = FCurrentIndex + 1;
            }
        }
        // Rows are removed before the repaint, so the screen shows the board after the removal.
        CheckLines();
        Paint();
    } catch (...) {
        // Whatever the line handler raised, the landing goes on.
        return false;
    }
    return true;
}

void TVantoFallix::CheckLines()
{
    std::int32_t count = 0;
    // The scan runs from the bottom; after a removal the rows above move into the same row, so it
    // is tested again. With rows 19 and 20 full, 20 goes, old 19 moves to 20 and goes too: count
    // 2.
    int row = FRows;
    while (row >= 1) {
        bool full = true;
        for (int c = 1; c <= FColumns && full; ++c)
            full = FBoard[c][row] != 0;
        if (!full) {
            --row;
            continue;
        }
        // Each row takes the one above it, and row 1 is then cleared.
        for (int j = row; j >= 2; --j)
            for (int c = 1; c <= FColumns; ++c)
                FBoard[c][j] = FBoard[c][j - 1];
        for (int c = 1; c <= FColumns; ++c)
            FBoard[c][1] = 0;
        ++count;
    }
    // The handler is called once per check, with the total number of rows removed.
    if (count > 0 && FOnLineFull)
        FOnLineFull(this, count);
}

std::int32_t TVantoFallix::NextPiece()
{
    const std::int32_t count = PieceCount();
    // Without pieces nothing can fall: no piece is taken and none is announced.
    if (count == 0) {
        FCurrent.reset();
        FNextIndex = -1;
        return -1;
    }
    // The announced piece is taken when it is valid for this list; at the start (-1) or after the
    // list shrank, a random one.
    SelectPiece(FNextIndex >= 0 && FNextIndex < count ? FNextIndex : FRandom.Random(count));
    FNextIndex = FRandom.Random(count);

    // The bounding box of the set cells; InitPieces refuses empty matrices, so the start values
    // are always overwritten.
    int colMin = 5, colMax = 1, rowMin = 5, rowMax = 1;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 5; ++r) {
            if (!FCurrent->Matrix(c, r))
                continue;
            colMin = std::min(colMin, c);
            colMax = std::max(colMax, c);
            rowMin = std::min(rowMin, r);
            rowMax = std::max(rowMax, r);
        }
    }
    const int width = colMax - colMin + 1;
    const int height = rowMax - rowMin + 1;
    // 9 columns, T ("010111000"): width 3, colMin 1, so FPosX = 4 - 1 + 2 - 1 = 4, on columns
    // 4..6.
    FPosX = FColumns / 2 - width / 2 + 2 - colMin;
    // For that T, height 2 gives FPosY 0: its rows 1 and 2 sit at board rows 0 and 1.
    FPosY = 2 - height;

    if (FOnNewPiece)
        FOnNewPiece(this, FCurrentIndex);
    return FCurrentIndex;
}

void TVantoFallix::SelectPiece(std::int32_t index)
{
    // An index outside the list leaves the current piece as it was.
    if (index < 0 || index >= PieceCount())
        return;
    if (!FCurrent)
        FCurrent.emplace();
    // A copy, so turning FCurrent never changes the list's piece.
    CopyPiece(*FCurrent, (*FPieceList)[index]);
    FCurrentIndex = index;
}

void TVantoFallix::ClearBoard()
{
    // Index 0 is cleared too, though never read.
    for (auto& column : FBoard)
        column.fill(0);
}

void TVantoFallix::NewGame()
{
    // Reseeded first, so with a fixed seed every game repeats the same pieces.
    FRandom.Randomize();
    // Cleared before painting so Paint draws no leftover falling piece over the empty board.
    FPlaying = false;
    ClearBoard();
    Paint();
    // An empty list throws from InitPieces itself; false comes only from a failed allocation.
    if (!InitPieces())
        throw Exception(tr("Piece initialization failure; could not start a new game."));
    // Set before NextPiece, so the first piece's handler sees a running game.
    FPlaying = true;
    NextPiece();
}

// ---- Drawing

TColor TVantoFallix::CellColor(std::int32_t value) const
{
    // FBoard holds list position + 1, so value 1 is the first piece; values from a longer earlier
    // list fall back to the background.
    if (value < 1 || value > PieceCount())
        return FColor;
    return (*FPieceList)[value - 1].Color;
}

void TVantoFallix::Paint()
{
    TCanvas& canvas = Canvas();
    const int b = FBlockSize;
    for (int c = 1; c <= FColumns; ++c) {
        for (int r = 1; r <= FRows; ++r) {
            canvas.Brush.Color = CellColor(FBoard[c][r]);
            canvas.FillRect(CellRect(c, r, b));
        }
    }

    // Lines are drawn in the background colour, one pixel past the control (LineTo excludes its end).
    const int width = FColumns * b + 1;
    const int height = FRows * b + 1;
    // Every k·b line is covered in the background, so the grid shows only as the dots below.
    canvas.Pen.Color = FColor;
    for (int k = 0; k <= FColumns; ++k) {
        canvas.MoveTo(k * b, 0);
        canvas.LineTo(k * b, height + 1);
    }
    for (int k = 0; k <= FRows; ++k) {
        canvas.MoveTo(0, k * b);
        canvas.LineTo(width + 1, k * b);
    }

    if (FDrawGrid) {
        // Only interior crossings get a dot; the border has none.
        for (int c = 1; c < FColumns; ++c)
            for (int r = 1; r < FRows; ++r)
                canvas.SetPixel(c * b, r * b, FGridColor);
    }

    // The falling piece is drawn last, over the board.
    if (FPlaying)
        DrawCurrent(FPosX, FPosY);
}

void TVantoFallix::PaintPiece(TCanvas& canvas, std::int32_t X, std::int32_t Y, const TPiece* piece, bool erase)
{
    if (!piece)
        return;
    // Erasing paints the background, which matches what lies under the piece, since Fits only lets
    // it cover empty cells.
    canvas.Brush.Color = erase ? FColor : piece->Color;
    const int size = std::clamp(piece->Size, 1, 5);
    for (int i = 1; i <= size; ++i) {
        for (int j = 1; j <= size; ++j) {
            if (piece->Matrix(i, j))
                canvas.FillRect(CellRect(std::int64_t{X} + i - 1, std::int64_t{Y} + j - 1, FBlockSize));
        }
    }
}

void TVantoFallix::DrawCurrent(std::int32_t X, std::int32_t Y)
{
    // Does nothing while no piece has come in.
    PaintPiece(Canvas(), X, Y, FCurrent ? &*FCurrent : nullptr, false);
}

void TVantoFallix::EraseCurrent(std::int32_t X, std::int32_t Y)
{
    PaintPiece(Canvas(), X, Y, FCurrent ? &*FCurrent : nullptr, true);
}

void TVantoFallix::DrawPieceIndex(TCanvas& canvas, std::int32_t X, std::int32_t Y, std::int32_t index)
{
    // Unlike SelectPiece, which ignores a bad index, this throws.
    if (index < 0 || index >= PieceCount())
        throw Exception(tr("List index out of bounds (%1)").arg(index));
    PaintPiece(canvas, X, Y, &(*FPieceList)[index], false);
}
