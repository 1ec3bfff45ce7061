// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// From a key-down reaching the game window to the piece it moved or turned, on
// the window system the program runs on (X11 or Wayland): an arrow key against
// a lone Ctrl, whose press also starts the held-key repeat. Each key-down is
// delivered to the focused control as Qt delivers the window system's, and
// followed by its key-up, so that a Ctrl's repeat ends before the next one.
#include "Form1.h"
#include "ui_Form1.h"

#include "BestScore.h"
#include "VantoFallix.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

TForm1* Form = nullptr;

// A game whose only piece is the T, with the step timer off: nothing moves but the keys.
void StartTGame()
{
    TVantoFallix& board = *Form->ui->VantoFallix1;
    board.SetPieces({QStringLiteral("T;clRed;3;010111000")});
    QTest::mouseClick(Form->ui->SpeedButton1, Qt::LeftButton);
    Form->Timer1.SetEnabled(false);
}

// X11 keycodes, as the keys of a PC keyboard have them; Wayland's are the same.
constexpr quint32 ScanLeft = 113;
constexpr quint32 ScanRight = 114;
constexpr quint32 ScanControl = 37;

void PressAndRelease(Qt::Key key, quint32 scanCode)
{
    QWidget* focus = Form->ui->Memo1;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0);
    QApplication::sendEvent(focus, &press);
    const Qt::KeyboardModifiers after = key == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent release(QEvent::KeyRelease, key, after, scanCode, 0, 0);
    QApplication::sendEvent(focus, &release);
}

void ArrowKey(benchmark::State& state)
{
    StartTGame();
    TVantoFallix& board = *Form->ui->VantoFallix1;
    bool left = true;
    for (auto _ : state) {
        PressAndRelease(left ? Qt::Key_Left : Qt::Key_Right, left ? ScanLeft : ScanRight);
        left = !left;
        benchmark::DoNotOptimize(board.FPosX);
    }
    QApplication::processEvents();
}
BENCHMARK(ArrowKey);

void LoneCtrl(benchmark::State& state)
{
    StartTGame();
    TVantoFallix& board = *Form->ui->VantoFallix1;
    const TPieceMatrix entry = board.FCurrent->Matrix;
    for (auto _ : state)
        PressAndRelease(Qt::Key_Control, ScanControl);
    // Turned once per press: four presses bring the T back.
    if (state.iterations() % 4 == 0 && board.FCurrent->Matrix != entry)
        state.SkipWithError("a lone Ctrl did not turn the piece");
    QApplication::processEvents();
}
BENCHMARK(LoneCtrl);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    BestScore = 0;
    TForm1 form;
    Form = &form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
