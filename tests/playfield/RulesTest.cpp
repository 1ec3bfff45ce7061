// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardPictures.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using TCells = std::vector<std::pair<int, int>>;

// The definition lines the game window's board carries.
const QStringList WindowPieces = {
    "Stick;clBlack;4;0100010001000100", "Block;clBlack;2;1111",   "Z;clRed;3;110011000",
    "S;clRed;3;011110000",              "T;clRed;3;010111000",    "L;clRed;3;010010011",
    "Inverse L;clRed;3;010010110",
};

// One expected entry: FPosX and FPosY, and the covered cells as (column, row) with row 1 the top
// of the well. The matrix cell at 0-based column c and row r covers (FPosX + c, FPosY + r), so
// rows of 0 or less lie above the well.
struct TEntry {
    const char* name;
    QString line;
    int posX;
    int posY;
    TCells cells;
};

TEST(Rules, PiecesComeInAtTheTopCentre)
{
    // In these cases each piece's occupied columns sit round the middle column 5 and its lowest
    // occupied row lands on row 1: the L uses matrix columns 1–2 and rows 0–2, so FPosX 3 and
    // FPosY -1 put it on columns 4–5, rows -1 to 1.
    const TEntry cases[] = {
        {"Stick", WindowPieces[0], 4, -2, {{5, -2}, {5, -1}, {5, 0}, {5, 1}}},
        {"Block", WindowPieces[1], 4, 0, {{4, 0}, {5, 0}, {4, 1}, {5, 1}}},
        {"Z", WindowPieces[2], 4, 0, {{4, 0}, {5, 0}, {5, 1}, {6, 1}}},
        {"S", WindowPieces[3], 4, 0, {{5, 0}, {6, 0}, {4, 1}, {5, 1}}},
        {"T", WindowPieces[4], 4, 0, {{5, 0}, {4, 1}, {5, 1}, {6, 1}}},
        {"L", WindowPieces[5], 3, -1, {{4, -1}, {4, 0}, {4, 1}, {5, 1}}},
        {"InverseL", WindowPieces[6], 4, -1, {{5, -1}, {5, 0}, {4, 1}, {5, 1}}},
        {"SingleCell", "Dot;clRed;1;1", 5, 1, {{5, 1}}},
        {"Full5x5", "Full;clRed;5;1111111111111111111111111", 3, -3, {}},
        // Only the height counts for the row: a piece without a cell in matrix row 1 comes in lower.
        {"OffsetInItsSquare", "Corner;clRed;3;000000001", 3, 1, {{5, 3}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TVantoFallix board;
        int newPieces = 0;
        board.SetOnNewPiece([&](TVantoFallix* sender, std::int32_t piece) {
            EXPECT_EQ(sender, &board);
            EXPECT_EQ(piece, 0);
            ++newPieces;
        });
        StartGame(board, {row.line}, 9, 20);
        // Starting a game announces exactly one piece, the one now falling.
        EXPECT_EQ(newPieces, 1);
        EXPECT_EQ(board.FCurrentIndex, 0);
        EXPECT_EQ(board.FNextIndex, 0); // a list of one piece announces it again and again
        EXPECT_EQ(board.FPosX, row.posX);
        EXPECT_EQ(board.FPosY, row.posY);
        TCells expected = row.cells;
        // An empty list stands for the full 5 × 5 piece: columns 3 to 7 of rows -3 to 1.
        if (expected.empty()) {
            for (int r = -3; r <= 1; ++r)
                for (int c = 3; c <= 7; ++c)
                    expected.emplace_back(c, r);
        }
        // The comparison is ordered, so CoveredCells must list cells row by row and left to right,
        // as the Z case shows.
        EXPECT_EQ(CoveredCells(board), expected);
    }
}

enum class TAction { Left, Right, Down, RotateCcw, RotateCw };

// One move tried on a 4 × 4 board: the well's fixed cells, which piece of MovePieces falls, where
// it is put, what is done to it and whether that should succeed.
struct TMoveCase {
    const char* name;
    TPicture cells; // 4 columns × 4 rows
    int piece;      // 0 the T, 1 the Stick
    int x;
    int y;
    TAction action;
    bool moves;
};

// The T fills matrix column 1 of row 0 and all of row 1; the Stick fills matrix column 1 of a 4 ×
// 4 square.
const QStringList MovePieces = {"T;clRed;3;010111000", "Stick;clLime;4;0100010001000100"};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const TMoveCase& row, std::ostream* out)
{
    *out << row.name;
}

class PieceMove : public ::testing::TestWithParam<TMoveCase> {};

// Does the action and reports whether the piece changed. Rotate returns nothing, so a turn counts
// as done when position or matrix differ afterwards; for Down only a step (1) counts, not a
// landing (0).
bool Act(TVantoFallix& board, TAction action)
{
    const int x = board.FPosX;
    const int y = board.FPosY;
    const TPieceMatrix matrix = board.FCurrent->Matrix;
    switch (action) {
    case TAction::Left:
        return board.MoveLeft();
    case TAction::Right:
        return board.MoveRight();
    case TAction::Down:
        return board.MoveDown() == 1;
    case TAction::RotateCcw:
        board.Rotate(0);
        break;
    case TAction::RotateCw:
        board.Rotate(1);
        break;
    }
    return x != board.FPosX || y != board.FPosY || matrix != board.FCurrent->Matrix;
}

// Only the cells the piece leaves and the cells it enters are drawn; a refused
// move neither moves nor draws anything.
TEST_P(PieceMove, FitsOrIsRefusedAndRedrawsOnlyThePiece)
{
    const TMoveCase& row = GetParam();
    TVantoFallix board;
    StartGame(board, MovePieces, 4, 4, row.piece);
    SetCells(board, row.cells);
    board.FPosX = row.x;
    board.FPosY = row.y;
    // The piece is painted first and the changed rectangles taken, so the checks below see only
    // what asking and acting draw.
    board.Paint();
    const TCells before = CoveredCells(board);
    const TPieceMatrix matrixBefore = board.FCurrent->Matrix;
    board.Canvas().TakeChanged();

    const bool asked = row.action == TAction::Down ? board.CanMove(0, 1)
                     : row.action == TAction::Left ? board.CanMove(-1, 0)
                     : row.action == TAction::Right ? board.CanMove(1, 0)
                     : board.CanRotate(row.action == TAction::RotateCcw ? 0 : 1);
    EXPECT_EQ(asked, row.moves);
    EXPECT_TRUE(board.Canvas().TakeChanged().empty()) << "asking drew something";
    EXPECT_EQ(CoveredCells(board), before) << "asking moved the piece";

    EXPECT_EQ(Act(board, row.action), row.moves);
    const std::vector<QRect> changed = board.Canvas().TakeChanged();
    // Whether or not the piece moves, the well's fixed cells stay as they were.
    EXPECT_EQ(CellsOf(board), row.cells);
    if (!row.moves) {
        EXPECT_EQ(CoveredCells(board), before);
        EXPECT_EQ(board.FCurrent->Matrix, matrixBefore);
        EXPECT_TRUE(changed.empty());
        return;
    }
    // Cell (c, r) is allowed as a (b−1)-pixel square at ((c−1)·b+1, (r−1)·b+1), leaving a
    // one-pixel line between cells: with b 8, cell (2, 1) is the 7 × 7 square at (9, 1). Every
    // changed rectangle must lie inside the squares of cells left or entered.
    const int b = board.BlockSize();
    QRegion allowed;
    TCells touched = before;
    for (const auto& cell : CoveredCells(board))
        touched.push_back(cell);
    for (const auto& [c, r] : touched)
        allowed += QRect((c - 1) * b + 1, (r - 1) * b + 1, b - 1, b - 1);
    EXPECT_FALSE(changed.empty());
    for (const QRect& rect : changed)
        EXPECT_TRUE((QRegion(rect) - allowed).isEmpty())
            << "drew outside the piece: " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
            << rect.height();
}

const TPicture Empty4 = {"....", "....", "....", "...."};

// The T at x 1 spans columns 1–3, so Left from x 2 fits and from x 1 meets the wall. A
// counterclockwise turn lays the Stick on matrix row 2, columns 0–3, which at x 2 reaches column
// 5. The T turned at y 3 needs row 5; turned at (1, 1) it needs (2, 3), taken by the 1. At x 0, y
// -3 the Stick lies wholly above the well, yet column 0 is still refused.
const TMoveCase MoveCases[] = {
    {"LeftInTheOpen", Empty4, 0, 2, 1, TAction::Left, true},
    {"RightInTheOpen", Empty4, 0, 1, 1, TAction::Right, true},
    {"DownInTheOpen", Empty4, 0, 1, 1, TAction::Down, true},
    {"LeftWallStops", Empty4, 0, 1, 1, TAction::Left, false},
    {"RightWallStops", Empty4, 0, 2, 1, TAction::Right, false},
    {"OccupiedCellStopsLeft", {"....", "....", "1...", "...."}, 0, 2, 2, TAction::Left, false},
    {"TopCellsAboveTheWellMoveToColumnOne", Empty4, 1, 1, -2, TAction::Left, true},
    {"WallStopsCellsAboveTheWellToo", Empty4, 1, 0, -3, TAction::Left, false},
    {"RotateInTheOpen", Empty4, 0, 1, 1, TAction::RotateCcw, true},
    {"RotateClockwise", Empty4, 0, 1, 1, TAction::RotateCw, true},
    {"RotateBeyondTheLastColumn", Empty4, 1, 2, 1, TAction::RotateCcw, false},
    {"RotateBelowTheLastRow", Empty4, 0, 1, 3, TAction::RotateCcw, false},
    {"RotateOntoAnOccupiedCell", {"....", "....", ".1..", "...."}, 0, 1, 1, TAction::RotateCcw, false},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Rules, PieceMove, ::testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rules, RotationTurnsTheFallingPieceInPlace)
{
    TVantoFallix board;
    StartGame(board, MovePieces, 4, 4, 0);
    board.FPosY = 1;
    board.Rotate(0);
    // Rotate(0) turns counterclockwise and Rotate(1) clockwise, so the second call undoes the
    // first.
    EXPECT_EQ(PictureOf(board.FCurrent->Matrix, 3), (TPicture{".X.", "XX.", ".X."}));
    board.Rotate(1);
    EXPECT_EQ(PictureOf(board.FCurrent->Matrix, 3), (TPicture{".X.", "XXX", "..."}));
    EXPECT_EQ((*board.FPieceList)[0].Matrix, board.FCurrent->Matrix);
}

TEST(Rules, DropRestsThePieceUnfixedAndTheNextStepFixesIt)
{
    TVantoFallix board;
    StartGame(board, MovePieces, 4, 6, 0);
    const TPicture cells = {"....", "....", "....", "....", "....", "22.."};
    SetCells(board, cells);
    EXPECT_TRUE(board.Drop());
    EXPECT_EQ(board.FPosY, 4); // its wide row rests on row 5, above the 2s
    EXPECT_EQ(CellsOf(board), cells);
    EXPECT_TRUE(board.CanMove(-1, 0)) << "a dropped piece can still move";
    EXPECT_EQ(board.MoveDown(), 0);
    // Fixing writes 1, piece index 0 plus one, where the T rests: its top cell at (3, 4), its wide
    // row on columns 2–4 of row 5.
    EXPECT_EQ(CellsOf(board), (TPicture{"....", "....", "....", "..1.", ".111", "22.."}));
}

TEST(Rules, DropChangesNothingWhenThePieceCannotFall)
{
    TVantoFallix board;
    StartGame(board, MovePieces, 4, 4, 0);
    // At FPosY 3 the T's wide row already lies on the bottom row 4, so Drop succeeds without
    // moving or drawing.
    board.FPosY = 3;
    board.Canvas().TakeChanged();
    EXPECT_TRUE(board.Drop());
    EXPECT_EQ(board.FPosY, 3);
    EXPECT_EQ(CellsOf(board), Empty4);
    EXPECT_TRUE(board.Canvas().TakeChanged().empty());
}

struct TLineCase {
    const char* name;
    TPicture before; // 4 columns × 6 rows; a vertical Stick lands in column 3, rows 3..6
    TPicture after;
    int lines;
};

TEST(Rules, FullRowsAreRemovedAndReportedOnce)
{
    // The Stick adds 2s to column 3, rows 3–6. In TwoRowsWithAGap rows 4 and 6 fill and go while
    // rows 3 and 5 move down to 5 and 6; in FourRows rows 3–6 go and row 2's cell falls to row 6;
    // a single report carries the count.
    const TLineCase cases[] = {
        {"TwoRowsWithAGap",
         {"....", "....", "1...", "11.1", "1...", "11.1"},
         {"....", "....", "....", "....", "1.2.", "1.2."},
         2},
        {"FourRows",
         {"....", "1...", "11.1", "11.1", "11.1", "11.1"},
         {"....", "....", "....", "....", "....", "1..."},
         4},
        {"NoFullRow",
         {"....", "....", "....", "1...", "1...", "1..."},
         {"....", "....", "..2.", "1.2.", "1.2.", "1.2."},
         0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TVantoFallix board;
        std::vector<int> reports;
        board.SetOnLineFull([&](TVantoFallix* sender, std::int32_t lines) {
            EXPECT_EQ(sender, &board);
            reports.push_back(lines);
        });
        StartGame(board, MovePieces, 4, 6, 1);
        SetCells(board, row.before);
        // The Stick's cells lie in matrix column 1 from row 0, so this places them on column 3,
        // rows 3 to 6.
        board.FPosX = 2;
        board.FPosY = 3;
        EXPECT_EQ(board.MoveDown(), 0);
        EXPECT_EQ(CellsOf(board), row.after);
        // Without a full row the handler is not called at all, not even with 0.
        EXPECT_EQ(reports, row.lines ? std::vector<int>{row.lines} : std::vector<int>{});
        EXPECT_TRUE(board.FPlaying);
    }
}

TEST(Rules, ErrorsOfTheLineHandlerAreAbsorbedAndTheLandingGoesOn)
{
    struct TThrow {
        const char* Name;
        std::function<void()> Raise;
    };
    const TThrow throws[] = {
        {"StdException", [] { throw std::runtime_error("handler failed"); }},
        {"NotAStdException", [] { throw 42; }},
    };
    for (const TThrow& row : throws) {
        SCOPED_TRACE(row.Name);
        TVantoFallix board;
        int newPieces = 0;
        // A standard exception and a thrown int must both be stopped inside the board.
        board.SetOnLineFull([&](TVantoFallix*, std::int32_t) { row.Raise(); });
        board.SetOnNewPiece([&](TVantoFallix*, std::int32_t) { ++newPieces; });
        StartGame(board, MovePieces, 4, 6, 1);
        const TPicture cells = {"....", "....", "....", "....", "....", "11.1"};
        const TPicture after = {"....", "....", "....", "..2.", "..2.", "..2."};
        SetCells(board, cells);
        board.FPosX = 2;
        board.FPosY = 3;
        // Despite the throw, the full row 6 is removed and the Stick's other three cells move down
        // into rows 4–6.
        EXPECT_FALSE(board.FixPiece());
        EXPECT_EQ(CellsOf(board), after);

        SetCells(board, cells);
        // FixPiece alone announces nothing: the two pieces counted are the game's first and the
        // one after this landing.
        EXPECT_EQ(board.MoveDown(), 0);
        EXPECT_EQ(CellsOf(board), after);
        EXPECT_EQ(newPieces, 2) << "the landing goes on with the next piece";
    }
}

// The landing of a piece still reaching above the well ends the game in a fixed order.
TEST(Rules, GameEndingLandingReportsInOrder)
{
    TVantoFallix board;
    std::vector<std::string> log;
    board.SetOnGameEnd([&](TVantoFallix*) { log.push_back("GameEnd playing=" + std::to_string(board.FPlaying)); });
    board.SetOnLineFull([&](TVantoFallix*, std::int32_t lines) {
        log.push_back("LineFull " + std::to_string(lines) + " playing=" + std::to_string(board.FPlaying));
    });
    board.SetOnNewPiece([&](TVantoFallix*, std::int32_t piece) {
        log.push_back("NewPiece " + std::to_string(piece) + " playing=" + std::to_string(board.FPlaying));
    });
    // The Stick comes in at FPosY -2, so only its lowest cell, column 5 of row 1, is inside this
    // 2-row well.
    StartGame(board, WindowPieces, 9, 2, 0);
    ASSERT_EQ(board.FPosY, -2);
    log.clear();
    // Row 1 lacks only the Stick's column; row 2 holds it up.
    SetCells(board, {"1111.1111", "....1...."});

    // GameEnd is sent while FPlaying is still set; play is off before the full row 1 is removed
    // and reported and before the next piece is announced, and the cells above the well are
    // dropped.
    EXPECT_EQ(board.MoveDown(), -1);
    // The next piece comes from the random source, so its index is read back rather than fixed.
    const std::string next = "NewPiece " + std::to_string(board.FCurrentIndex) + " playing=0";
    EXPECT_EQ(log, (std::vector<std::string>{"GameEnd playing=1", "LineFull 1 playing=0", next}));
    EXPECT_FALSE(board.FPlaying);
    EXPECT_EQ(CellsOf(board), (TPicture{".........", "....1...."}));
    // Only the fixed cells remain drawn, in piece 0's colour, at 16 pixels a cell.
    const QImage shown = board.Surface().copy();
    EXPECT_TRUE(SameImage(shown,
                          ExpectedBoard(CellsOf(board), 16, clBlack, [&](char) { return board.FPieceList->at(0).Color; }),
                          "GameEndingLanding"))
        << "the board repaints without a falling piece";

    log.clear();
    const TCells covered = CoveredCells(board);
    // After the end the asking calls say no, moves are refused, Rotate changes nothing and no
    // event fires.
    EXPECT_FALSE(board.CanMove(0, 1));
    EXPECT_FALSE(board.CanRotate(0));
    EXPECT_FALSE(board.MoveLeft());
    EXPECT_FALSE(board.MoveRight());
    board.Rotate(0);
    EXPECT_EQ(CoveredCells(board), covered);
    EXPECT_TRUE(log.empty());
}

TEST(Rules, StickEndingTheGameWritesOnlyItsCellInTheWell)
{
    TVantoFallix board;
    StartGame(board, WindowPieces, 9, 3, 0);
    // The 2 under column 5 holds the Stick on rows -2 to 1; of its four cells only row 1's lies in
    // the well and is written, and no row fills.
    SetCells(board, {".........", "....2....", "........."});
    EXPECT_EQ(board.MoveDown(), -1);
    EXPECT_EQ(CellsOf(board), (TPicture{"....1....", "....2....", "........."}));
}

TEST(Rules, ZOnATwoByTwoBoardEndsTheGameAtOnce)
{
    TVantoFallix board;
    int gameEnds = 0;
    board.SetOnGameEnd([&](TVantoFallix*) { ++gameEnds; });
    StartGame(board, WindowPieces, 2, 2, 2);
    // The Z is 3 columns wide, one more than the board, so it comes in reaching column 3 and
    // cannot move sideways or down.
    EXPECT_EQ(CoveredCells(board), (TCells{{1, 0}, {2, 0}, {2, 1}, {3, 1}}));
    EXPECT_FALSE(board.MoveLeft());
    EXPECT_FALSE(board.MoveRight());
    EXPECT_EQ(board.MoveDown(), -1);
    EXPECT_EQ(gameEnds, 1);
    // Only its cell at (2, 1) is inside the well, written as 3, piece index 2 plus one.
    EXPECT_EQ(CellsOf(board), (TPicture{".3", ".."}));
}

TEST(Rules, ANewGameReseedsAndStartsWithTheAnnouncedPiece)
{
    TVantoFallix board;
    std::vector<int> pieces;
    board.SetOnNewPiece([&](TVantoFallix*, std::int32_t piece) { pieces.push_back(piece); });
    board.SetPieces(WindowPieces);
    board.SetColumns(30);
    board.SetRows(50);
    board.RandomSource().FixSeed(5);
    // Each play starts a game and lands six pieces on this large board, collecting every announced
    // piece: the first and one per landing.
    const auto play = [&] {
        pieces.clear();
        board.NewGame();
        for (int i = 0; i < 6; ++i) {
            board.Drop();
            board.MoveDown();
        }
        return pieces;
    };
    const std::vector<int> first = play();
    ASSERT_TRUE(board.FPlaying);
    const int announced = board.FNextIndex;
    // A cell set between games must be gone after NewGame.
    SetCells(board, {"1"});
    const std::vector<int> second = play();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(second.front(), announced);
    EXPECT_EQ(std::vector<int>(second.begin() + 1, second.end()), std::vector<int>(first.begin(), first.end() - 1))
        << "the reseeded sequence repeats, one piece later";
    EXPECT_EQ(board.FBoard[1][1], 0) << "NewGame clears the well";
}

TEST(Rules, NoPieceIsTakenFromAnEmptyList)
{
    TVantoFallix board;
    int newPieces = 0;
    board.SetOnNewPiece([&](TVantoFallix*, std::int32_t) { ++newPieces; });
    StartGame(board, MovePieces, 4, 4, 1);
    // Two blank definition lines leave no piece to take, so NewGame throws.
    board.Pieces() = QStringList{"", ""};
    board.FPosY = 1;
    EXPECT_THROW(board.NewGame(), Exception);
    newPieces = 0;
    // Steps reach the board after the failed start: the old piece must not land in it.
    EXPECT_EQ(board.MoveDown(), 0);
    EXPECT_EQ(board.MoveDown(), 0);
    EXPECT_EQ(CellsOf(board), Empty4);
    // The failed start leaves neither a current nor an announced piece: FNextIndex and NextPiece
    // give -1 and SelectPiece(0) still selects nothing.
    EXPECT_FALSE(board.FCurrent.has_value());
    EXPECT_EQ(board.FNextIndex, -1);
    EXPECT_EQ(newPieces, 0);
    EXPECT_EQ(board.NextPiece(), -1);
    board.SelectPiece(0);
    EXPECT_FALSE(board.FCurrent.has_value());
}

TEST(Rules, AFailedStartNeverWritesCellsNamingNoPiece)
{
    TVantoFallix board;
    StartGame(board, MovePieces, 4, 4, 1);
    // After the throw one piece is left in the list while FCurrentIndex still says 1.
    board.Pieces() = QStringList{"A;clRed;1;1", "B;clRed;1;0"};
    EXPECT_THROW(board.NewGame(), Exception);
    ASSERT_EQ(board.PieceCount(), 1);
    ASSERT_EQ(board.FCurrentIndex, 1);
    // This step must write no cell into the well, and afterwards piece 0 is current.
    board.MoveDown();
    EXPECT_EQ(CellsOf(board), Empty4) << "the old Stick was written with a value naming no piece";
    EXPECT_EQ(board.FCurrentIndex, 0);
}

TEST(Rules, PiecesFarOutsideTheWellNeitherFitNorCorruptIt)
{
    TVantoFallix board;
    StartGame(board, MovePieces, 4, 4, 0);
    // Positions at the int32 limits, where adding an offset would overflow: no move or turn fits,
    // Drop leaves the piece where it is and FixPiece writes nothing.
    const std::pair<int, int> places[] = {
        {INT32_MAX, 1}, {INT32_MIN, 1}, {1, INT32_MAX}, {INT32_MAX - 1, INT32_MIN + 1}};
    for (const auto& [x, y] : places) {
        board.FPosX = x;
        board.FPosY = y;
        EXPECT_FALSE(board.CanMove(1, 1));
        EXPECT_FALSE(board.CanRotate(0));
        EXPECT_TRUE(board.Drop());
        EXPECT_EQ(board.FPosY, y);
        EXPECT_TRUE(board.FixPiece());
        EXPECT_EQ(CellsOf(board), Empty4);
    }
    board.FPosX = 1;
    // From just above INT32_MIN the T falls all the way, its wide row coming to rest on the bottom
    // row 4.
    board.FPosY = INT32_MIN + 1;
    EXPECT_TRUE(board.Drop());
    EXPECT_EQ(board.FPosY, 3) << "a piece high above the well drops onto the floor";
}

} // namespace
