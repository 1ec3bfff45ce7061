// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardPictures.h"

#include "Exception.h"
#include "Random.h"

#include <gtest/gtest.h>

namespace {

// Fields count from 1. Field 0 and any field past the last are empty, and blanks around a field
// are kept.
TEST(GetField, SplitsAtTheSeparatorWithoutTrimming)
{
    const struct {
        const char* text;
        int n;
        const char* field;
    } cases[] = {
        {"a;b;c", 1, "a"},  {"a;b;c", 3, "c"},   {"a;b;c", 4, ""},  {"a;b;c", 0, ""},
        {"no separator", 1, "no separator"}, {"a;;c", 2, ""}, {" a ; b", 2, " b"}, {"", 1, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.text) + " field " + std::to_string(row.n));
        EXPECT_EQ(GetField(QString::fromUtf8(row.text), u';', row.n), QString::fromUtf8(row.field));
    }
}

// One matrix and its expected turns: direction 0 turns it counter-clockwise and 1 clockwise, both
// within the size × size square.
struct TRotation {
    const char* name;
    int size;
    TPicture start;
    TPicture counterClockwise;
    TPicture clockwise;
};

TEST(RotateMatrix, TurnsInsideTheSquareBothWays)
{
    const TRotation cases[] = {
        {"Stick", 4, {".X..", ".X..", ".X..", ".X.."}, {"....", "....", "XXXX", "...."}, {"....", "XXXX", "....", "...."}},
        {"T", 3, {".X.", "XXX", "..."}, {".X.", "XX.", ".X."}, {".X.", ".XX", ".X."}},
        {"L", 3, {".X.", ".X.", ".XX"}, {"..X", "XXX", "..."}, {"...", "XXX", "X.."}},
        {"Domino", 2, {"XX", ".."}, {"X.", "X."}, {".X", ".X"}},
        {"Dot", 1, {"X"}, {"X"}, {"X"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const TPieceMatrix start = MatrixFrom(row.start);
        EXPECT_EQ(PictureOf(RotateMatrix(start, row.size, 0), row.size), row.counterClockwise);
        EXPECT_EQ(PictureOf(RotateMatrix(start, row.size, 1), row.size), row.clockwise);
        // Four quarter turns either way must give back the start, so a turn that shifts the shape
        // inside the square shows up.
        for (std::uint8_t direction : {0, 1}) {
            TPieceMatrix turned = start;
            for (int i = 0; i < 4; ++i)
                turned = RotateMatrix(turned, row.size, direction);
            EXPECT_EQ(turned, start) << "four turns in direction " << int(direction);
        }
    }
}

// The expected piece for one definition line; x and y stay 0 for lines without a valid fifth
// field.
struct TLineCase {
    const char* name;
    const char* line;
    TColor color;
    int size;
    TPicture cells;
    int x = 0;
    int y = 0;
};

// gtest calls this to print a failing parameter, here as its definition line.
void PrintTo(const TLineCase& row, std::ostream* out)
{
    *out << row.line;
}

class DefinitionLine : public ::testing::TestWithParam<TLineCase> {};

TEST_P(DefinitionLine, BuildsThePiece)
{
    const TLineCase& row = GetParam();
    TVantoFallix board;
    board.SetPieces({QString::fromUtf8(row.line)});
    ASSERT_TRUE(board.InitPieces());
    ASSERT_EQ(board.PieceCount(), 1);
    const TPiece& piece = board.FPieceList->front();
    // The name is the first ';' field, kept as written.
    EXPECT_EQ(piece.Name, QString::fromUtf8(row.line).section(u';', 0, 0));
    EXPECT_EQ(piece.Color, row.color);
    EXPECT_EQ(piece.Size, row.size);
    // Both sides are compared as 5 × 5 pictures, so a stray cell outside the piece's size also
    // fails.
    EXPECT_EQ(PictureOf(piece.Matrix, 5), PictureOf(MatrixFrom(row.cells), 5));
    EXPECT_EQ(piece.X, row.x);
    EXPECT_EQ(piece.Y, row.y);
}

// As the cases show, a colour may be an identifier in any case, "$" hex, or decimal with leading
// blanks; anything else is white. Sizes clamp to 1 to 5, with 4 for a non-number. The matrix is
// read row by row, size characters to a row, and only '1' sets a cell. A fifth field "x,y" gives
// the position only when both are numbers in range; otherwise the position is 0, 0.
const TLineCase LineCases[] = {
    {"Block", "Block;clRed;2;1111", clRed, 2, {"XX", "XX"}},
    {"IdentifierInLowerCase", "Dot;clred;1;1", clRed, 1, {"X"}},
    {"IdentifierInUpperCase", "Dot;CLAQUA;1;1", clAqua, 1, {"X"}},
    {"SystemColourIdentifier", "Dot;clBtnFace;1;1", clBtnFace, 1, {"X"}},
    {"HexColour", "A;$FF;3;111", 0x0000FF, 3, {"XXX"}},
    {"DecimalColourWithLeadingBlanks", "A;  65280;1;1", clLime, 1, {"X"}},
    {"BlankBeforeIdentifierIsWhite", "A; clRed;3;111", clWhite, 3, {"XXX"}},
    {"NonAsciiColourIsWhite", "A;clR\xc3\xa9" "d;1;1", clWhite, 1, {"X"}},
    {"SizeAboveFiveIsFive", "A;clRed;9;1", clRed, 5, {"X"}},
    {"SizeZeroIsOne", "A;clRed;0;1", clRed, 1, {"X"}},
    {"NegativeSizeIsOne", "A;clRed;-3;1", clRed, 1, {"X"}},
    {"SizeNotANumberIsFour", "A;clRed;x;1000", clRed, 4, {"X"}},
    {"ShortMatrixLeavesCellsClear", "A;clRed;3;0101", clRed, 3, {".X.", "X"}},
    {"LongMatrixIgnoresTheRest", "A;clRed;2;10111", clRed, 2, {"X.", "XX"}},
    {"OtherCharactersAreClear", "A;clRed;2;1x2X", clRed, 2, {"X."}},
    {"FifthField", "A;clRed;2;11;2,3", clRed, 2, {"XX"}, 2, 3},
    {"FifthFieldLimits", "A;clRed;2;11;5,0;ignored", clRed, 2, {"XX"}, 5, 0},
    {"FifthFieldWithoutY", "A;clRed;2;11;2", clRed, 2, {"XX"}},
    {"FifthFieldOutOfRange", "A;clRed;2;11;9,1", clRed, 2, {"XX"}},
    {"FifthFieldNotANumber", "A;clRed;2;11;a,1", clRed, 2, {"XX"}},
};

// Each instance is named after its case, e.g. Catalogue/DefinitionLine.Block.
INSTANTIATE_TEST_SUITE_P(Catalogue, DefinitionLine, ::testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A blank line is skipped, so B lands at list position 1, right after A.
TEST(Catalogue, BlankLinesMakeNoPieceAndShiftListPositions)
{
    TVantoFallix board;
    board.SetPieces({"A;clRed;1;1", "", "B;clLime;1;1"});
    ASSERT_TRUE(board.InitPieces());
    ASSERT_EQ(board.PieceCount(), 2);
    EXPECT_EQ((*board.FPieceList)[1].Name, "B");
    EXPECT_EQ((*board.FPieceList)[1].Color, clLime);
}

struct TRefusedList {
    const char* name;
    QStringList lines;
    const char* message;
    int piecesKept;
};

// The number in each message is the 0-based line index, blank lines included: "A", "", then a bad
// "B" reports piece 2 with one piece kept. Pieces built from lines before the refused one stay in
// the list, and the game does not start.
TEST(Catalogue, NewGameRefusesBadListsWithTheirMessage)
{
    const TRefusedList cases[] = {
        {"Empty", {}, "No pieces to initialize.", 0},
        {"BlankLinesOnly", {"", ""}, "No pieces to initialize.", 0},
        {"EmptyMatrixInThirdLine", {"A;clRed;1;1", "B;clRed;1;1", "A;clRed;3;000"},
         "Piece 2 defines an empty matrix: \"000\".", 2},
        {"ErrorAfterBlankLineReportsTheLine", {"A;clRed;1;1", "", "B;clRed;1;0"},
         "Piece 2 defines an empty matrix: \"0\".", 1},
        {"SetCellBeyondTheSize", {"A;clRed;1;01"}, "Piece 0 defines an empty matrix: \"01\".", 0},
        {"LineWithoutSeparator", {"Stick"}, "Piece 0 defines an empty matrix: \"\".", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TVantoFallix board;
        board.SetPieces(row.lines);
        try {
            board.NewGame();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(row.message));
        }
        EXPECT_FALSE(board.FPlaying);
        EXPECT_EQ(board.PieceCount(), row.piecesKept);
    }
}

// The first colour draws a generator makes after being reseeded with seed.
std::vector<TColor> ColourDraws(std::uint32_t seed, int count)
{
    TRandom random;
    random.FixSeed(seed);
    random.Randomize();
    std::vector<TColor> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(TColor(random.RandomWide(0xFFFFFF)));
    return draws;
}

TEST(Catalogue, PieceColoursEqualToTheBackgroundAreRedrawnFromTheSeededSource)
{
    const TColor firstDraw = ColourDraws(42, 1)[0];
    // The redraw rule draws again whenever a draw hits the background, so a white first draw would
    // make the expected value wrong.
    ASSERT_NE(firstDraw, clWhite);
    TVantoFallix board;
    board.SetColor(clWhite);
    board.SetUseDefaultPieces(true);
    board.RandomSource().FixSeed(42);
    board.NewGame();
    ASSERT_EQ(board.PieceCount(), 7);
    // The built-in Stick is white: its colour is the first draw after the reseed.
    EXPECT_EQ((*board.FPieceList)[0].Color, firstDraw);
    EXPECT_EQ((*board.FPieceList)[1].Color, clRed);
    EXPECT_EQ((*board.FPieceList)[6].Color, clYellow);
}

TEST(Catalogue, ARedrawnColourThatHitsTheBackgroundIsDrawnAgain)
{
    const std::vector<TColor> draws = ColourDraws(3, 2);
    // The two draws must differ for the piece's colour to show that it took the second draw and
    // not the first.
    ASSERT_NE(draws[0], draws[1]);
    // Background and piece both in the colour of the first draw.
    TVantoFallix board;
    board.SetColor(draws[0]);
    // The colour is written as a decimal number, the same value as the background.
    board.SetPieces({QStringLiteral("A;%1;1;1").arg(draws[0])});
    board.RandomSource().FixSeed(3);
    board.NewGame();
    EXPECT_EQ((*board.FPieceList)[0].Color, draws[1]);
}

TEST(Catalogue, PiecesApartFromTheBackgroundKeepTheirColours)
{
    TVantoFallix board;
    board.SetColor(clWhite);
    board.SetPieces({"Stick;clBlack;4;0100010001000100", "Z;clRed;3;110011000"});
    ASSERT_TRUE(board.InitPieces());
    EXPECT_EQ((*board.FPieceList)[0].Color, clBlack);
    EXPECT_EQ((*board.FPieceList)[1].Color, clRed);
}

// The built-in set of seven pieces, with Z third, replaces the list only when InitPieces runs
// again.
TEST(Catalogue, UseDefaultPiecesTakesEffectAtTheNextBuild)
{
    TVantoFallix board;
    board.SetPieces({"A;clRed;1;1"});
    ASSERT_TRUE(board.InitPieces());
    EXPECT_EQ(board.PieceCount(), 1);
    board.SetUseDefaultPieces(true);
    ASSERT_TRUE(board.InitPieces());
    ASSERT_EQ(board.PieceCount(), 7);
    EXPECT_EQ((*board.FPieceList)[2].Name, "Z");
}

} // namespace
