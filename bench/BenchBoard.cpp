// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Costs of the board's drawing and rules, each given as a ratio to a floor
// measured in the same run, so the figures hold on any machine:
// - a full repaint against one fill of the board's whole area on the same
//   kind of image (RGB32, through TCanvas::FillRect);
// - a move, rotation or step of the falling piece, with the widget's update
//   of the changed rectangles, against the full repaint of the same board.
// Benchmarks run in the order registered; each ratio uses the figures of
// the benchmarks before it. Run the whole set, not a filtered part.
#include "Digits.h"
#include "Form1.h"
#include "VantoFallix.h"

#include "ui_Form1.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

// This thread's CPU time in ns: steadier than the wall clock when others share the machine.
double ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// CPU ns per iteration of the last completed run of each named benchmark.
std::map<std::string, double>& Measured()
{
    static std::map<std::string, double> measured;
    return measured;
}

// Runs the benchmark loop, keeps its time per iteration under `name`.
template <typename F>
void Timed(benchmark::State& state, const std::string& name, F&& body)
{
    const double start = ThreadCpuNs();
    for (auto _ : state)
        body();
    const double spent = ThreadCpuNs() - start;
    if (state.iterations() > 0)
        Measured()[name] = spent / static_cast<double>(state.iterations());
}

// Reports the ratio of `name` to `reference` and whether it meets `limit`.
void Ratio(benchmark::State& state, const std::string& name, const std::string& reference, double limit)
{
    const auto it = Measured().find(reference);
    if (it == Measured().end() || it->second <= 0) {
        state.SetLabel("no " + reference + " in this run");
        return;
    }
    const double ratio = Measured()[name] / it->second;
    state.counters["x_" + reference] = ratio;
    char label[96];
    std::snprintf(label, sizeof label, "%.3f x %s, target <= %g: %s", ratio, reference.c_str(), limit,
                  ratio <= limit ? "met" : "MISSED");
    state.SetLabel(label);
}

// Every timed change ends with its paint box's Flush(), which hands the
// changed rectangles to Qt: the event loop would run it at its next turn.

// The game window, shown (offscreen) with a game started: its board is the 9 × 20 board.
TForm1& GameWindow()
{
    static std::unique_ptr<TForm1> form;
    if (!form) {
        form = std::make_unique<TForm1>();
        form->show();
        form->SpeedButton1Click();
        form->Timer1.SetEnabled(false);
        QCoreApplication::processEvents();
    }
    return *form;
}

TVantoFallix& GameBoard()
{
    return *GameWindow().ui->VantoFallix1;
}

// The largest board: 30 × 50 with the grid on and every cell filled.
TVantoFallix& LargestBoard()
{
    static std::unique_ptr<TVantoFallix> board;
    if (!board) {
        board = std::make_unique<TVantoFallix>();
        board->SetColumns(30);
        board->SetRows(50);
        board->SetDrawGrid(true);
        board->InitPieces();
        for (int c = 1; c <= 30; ++c)
            for (int r = 1; r <= 50; ++r)
                board->FBoard[c][r] = 1 + (c + r) % board->PieceCount();
        board->show();
        QCoreApplication::processEvents();
    }
    return *board;
}

void FloorFill(benchmark::State& state, const std::string& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Brush.Color = clRed;
    Timed(state, name, [&] {
        canvas.FillRect({0, 0, width, height});
        benchmark::DoNotOptimize(image.constBits());
    });
    state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
}

void BM_FloorFill_9x20(benchmark::State& state)
{
    FloorFill(state, "floor_9x20", GameBoard().width(), GameBoard().height());
}

void BM_FloorFill_30x50(benchmark::State& state)
{
    FloorFill(state, "floor_30x50", LargestBoard().width(), LargestBoard().height());
}

// A full repaint of the board, as a ratio to the fill of the same area.
void FullPaint(benchmark::State& state, TVantoFallix& board, const std::string& name, const std::string& floor)
{
    Timed(state, name, [&] {
        board.Paint();
        board.Flush();
    });
    Ratio(state, name, floor, 20);
}

void BM_Paint_9x20(benchmark::State& state)
{
    FullPaint(state, GameBoard(), "paint_9x20", "floor_9x20");
}

void BM_Paint_30x50_Grid(benchmark::State& state)
{
    FullPaint(state, LargestBoard(), "paint_30x50", "floor_30x50");
}

// Puts the T piece into the well, clear of the walls and the floor.
void PlaceFallingPiece(TVantoFallix& board)
{
    board.SelectPiece(4);
    board.FPosX = 4;
    board.FPosY = 3;
    board.Paint();
    board.Flush();
}

void BM_Move(benchmark::State& state)
{
    TVantoFallix& board = GameBoard();
    PlaceFallingPiece(board);
    bool left = true;
    Timed(state, "move", [&] {
        left ? board.MoveLeft() : board.MoveRight();
        left = !left;
        board.Flush();
    });
    Ratio(state, "move", "paint_9x20", 1.0 / 20);
}

void BM_Rotate(benchmark::State& state)
{
    TVantoFallix& board = GameBoard();
    PlaceFallingPiece(board);
    Timed(state, "rotate", [&] {
        board.Rotate(0);
        board.Flush();
    });
    Ratio(state, "rotate", "paint_9x20", 1.0 / 20);
}

void BM_Step(benchmark::State& state)
{
    TVantoFallix& board = GameBoard();
    PlaceFallingPiece(board);
    int steps = 0;
    Timed(state, "step", [&] {
        // Back to the top every ten rows, well before the floor; the trail it leaves is only pixels.
        if (++steps == 10) {
            board.FPosY = 3;
            steps = 0;
        }
        board.MoveDown();
        board.Flush();
    });
    Ratio(state, "step", "paint_9x20", 1.0 / 20);
}

// A vertical stick lands in the one gap of four full bottom rows: it is fixed,
// the four rows go, the window counts them (OnLineFull), the next piece comes
// in with its previews (OnNewPiece), and the board repaints. Filling the rows
// again each time is a few dozen stores, small beside the landing.
void BM_LandingFourRows(benchmark::State& state)
{
    TForm1& form = GameWindow();
    TVantoFallix& board = GameBoard();
    constexpr int Gap = 5;
    Timed(state, "landing", [&] {
        for (int r = 17; r <= 20; ++r)
            for (int c = 1; c <= 9; ++c)
                board.FBoard[c][r] = c == Gap ? 0 : 2;
        board.SelectPiece(0);
        board.FPosX = Gap - 1; // the stick stands in matrix column 2
        board.FPosY = 17;
        form.FPoints = 0;
        board.MoveDown();
        board.Flush();
        form.ui->Grid1->Flush();
        form.ui->NextWin->Flush();
        form.ui->CurrWin->Flush();
    });
    if (form.FLines == 0)
        state.SkipWithError("the landing removed no rows");
    Ratio(state, "landing", "paint_9x20", 20);
}

void BM_InitPieces(benchmark::State& state)
{
    TVantoFallix board;
    board.SetUseDefaultPieces(true);
    Timed(state, "init_pieces", [&] { benchmark::DoNotOptimize(board.InitPieces()); });
    state.counters["pieces"] = board.PieceCount();
}

void BM_DrawDigits(benchmark::State& state)
{
    TPaintBox grid;
    grid.resize(97, 33);
    grid.show();
    const TDigitImages& digits = GameWindow().DigitImages();
    std::int32_t value = 1234567;
    Timed(state, "draw_digits", [&] {
        DrawDigits(grid.Canvas(), value, digits);
        grid.Flush();
    });
    Ratio(state, "draw_digits", "paint_9x20", 1);
}

} // namespace

BENCHMARK(BM_FloorFill_9x20);
BENCHMARK(BM_FloorFill_30x50);
BENCHMARK(BM_Paint_9x20);
BENCHMARK(BM_Paint_30x50_Grid);
BENCHMARK(BM_Move);
BENCHMARK(BM_Rotate);
BENCHMARK(BM_Step);
BENCHMARK(BM_LandingFourRows);
BENCHMARK(BM_InitPieces);
BENCHMARK(BM_DrawDigits);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
