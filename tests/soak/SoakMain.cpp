// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays many whole games on the game window's logic, headless, with random
// keys, ticks and definition lists, pausing, resuming and restarting at random.
// After every event it checks the well, the counters against the reported line
// clears, the step interval against the speed table, and the window's play
// state. Usage: soak_fallix [--games N] [--seed S]. Exit status 1 on a broken
// invariant or on memory that grows from game 1000 to the end.
#include "BoardInvariants.h"

#include "Application.h"
#include "BestScore.h"
#include "FakeHallOfFame.h"
#include "Form1.h"
#include "Score.h"
#include "VantoFallix.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <cstring>
#include <string>
#include <tuple>

namespace {

// The interval the speed table gives for these points, or `current` when no row matches.
int TableInterval(std::int64_t p, int current)
{
    struct TRow {
        std::int64_t Low, High;
        int Interval;
    };
    static const TRow Rows[] = {{500000, INT64_MAX, 250}, {100000, 500000, 320}, {80000, 100000, 450},
                                {50000, 80000, 550},      {25000, 50000, 650},   {15000, 25000, 750},
                                {5000, 15000, 850}};
    for (const TRow& row : Rows)
        if (p > row.Low && p < row.High)
            return row.Interval;
    return current;
}

// kB of a field of /proc/self/status ("VmHWM", "VmRSS"); 0 when unknown.
long StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

class TSoak {
public:
    explicit TSoak(std::uint32_t seed) : FRandom(seed)
    {
        FForm.SetHallOfFame(&FHall);
        FFormPieces = Board().Pieces();
        Application::SetExceptionHandler([this](const QString& text) { FMessages << text; });
        const TOnLineFull formLineFull = Board().OnLineFull();
        Board().SetOnLineFull([this, formLineFull](TVantoFallix* sender, std::int32_t lines) {
            if (lines < 1 || lines > 5)
                Fail("a landing reported " + std::to_string(lines) + " rows");
            FExpectedLines += lines;
            FExpectedPoints += 100LL * lines * lines;
            FExpectedInterval = TableInterval(FExpectedPoints, FExpectedInterval);
            ++LineClears;
            RowsCleared += lines;
            ++ClearsOf[lines];
            formLineFull(sender, lines);
        });
        const TOnGameEnd formGameEnd = Board().OnGameEnd();
        Board().SetOnGameEnd([this, formGameEnd](TVantoFallix* sender) {
            const bool record = BestScore < FForm.FPoints;
            const int shownBefore = FHall.ShowModalCalls;
            formGameEnd(sender);
            if (record != (FHall.ShowModalCalls == shownBefore + 1) || (record && BestScore != FForm.FPoints))
                Fail("the end of a game mishandled the best score");
            FGameOver = true;
        });
    }

    void PlayGame()
    {
        ChoosePieces();
        Board().RandomSource().FixSeed(FRandom());
        NewGame();
        // Pieces whose top rows are empty come in inside the well, so a full well
        // need not end the game: such a game stops at the cap.
        for (int event = 0; !FGameOver; ++event) {
            if (event == 3000) {
                ++CappedGames;
                break;
            }
            RandomEvent();
            // One turn of the event loop, as between any two real events: the
            // paint boxes hand their changed rectangles over only then.
            QCoreApplication::processEvents();
        }
        ++Games;
    }

    long ClearsOf[6] = {}; // line clears by rows removed at once, 1..5
    long Games = 0, CappedGames = 0, Events = 0, LineClears = 0, RowsCleared = 0, FailedStarts = 0, Restarts = 0, Pauses = 0;

private:
    TVantoFallix& Board() { return *FForm.ui->VantoFallix1; }

    [[noreturn]] void Fail(const std::string& what)
    {
        std::fprintf(stderr, "soak: game %ld, event %ld: %s\n", Games, Events, what.c_str());
        std::exit(1);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    // The window's own list, random well-formed pieces, pieces with junk fields,
    // or, rarely, a list that cannot start a game.
    void ChoosePieces()
    {
        const int kind = Pick(100);
        QStringList lines;
        if (kind < 25) {
            lines = FFormPieces;
        } else if (kind < 40) {
            // Upright sticks of one height stack evenly, so rows go several at a time.
            const int height = 2 + Pick(4);
            QString matrix;
            for (int row = 0; row < height; ++row)
                matrix += u'1' + QString(height - 1, u'0');
            lines << QStringLiteral("I;clRed;%1;%2").arg(height).arg(matrix);
        } else if (kind < 98) {
            const int count = 1 + Pick(8);
            for (int i = 0; i < count; ++i) {
                const int size = 1 + Pick(5);
                QString matrix;
                for (int k = 0; k < size * size; ++k)
                    matrix += Pick(2) ? u'1' : u'0';
                // Mostly pieces with a cell in their top row, which end the game
                // when the well is full; now and then one that comes in lower.
                matrix[Pick(Pick(5) ? size : size * size)] = u'1';
                static const char* const colours[] = {"clRed", "clwhite", "$FF00", " clBlue", "junk", "-1"};
                static const char* const sizes[] = {"", "x", "9", "0", " 3"};
                const QString sizeText = Pick(5) ? QString::number(size) : QString::fromLatin1(sizes[Pick(5)]);
                lines << QStringLiteral("P%1;%2;%3;%4;%5,%6")
                             .arg(i)
                             .arg(QString::fromLatin1(colours[Pick(6)]), sizeText, matrix)
                             .arg(Pick(8))
                             .arg(Pick(8));
                if (Pick(10) == 0)
                    lines << QString();
            }
        } else {
            lines = Pick(2) ? QStringList{QString(), QString()} : QStringList{QStringLiteral("A;clRed;3;000")};
        }
        // In place: assigning Pieces is ignored while a game runs, and a game
        // stopped at the cap still runs.
        Board().Pieces() = lines;
        FLines = lines;
        // Narrow and shallow wells clear rows more often; ignored during a game.
        Board().SetColumns(static_cast<std::uint8_t>(3 + Pick(8)));
        Board().SetRows(static_cast<std::uint8_t>(6 + Pick(16)));
    }

    void NewGame()
    {
        FMessages.clear();
        Application::Guard([this] { FForm.SpeedButton1Click(); });
        FExpectedLines = 0;
        FExpectedPoints = 0;
        FGameOver = false;
        if (!FMessages.isEmpty()) {
            // A failed start: the board is outside a game, so the game is over at once.
            // Each of the board's messages ends with a full stop, so the box adds none.
            for (const QString& text : FMessages)
                if (!IsNewGameMessage(text, FLines))
                    Fail("NEW GAME reported " + text.toStdString());
            ++FailedStarts;
            FGameOver = true;
        }
        Check();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(FForm.ui->Memo1, &event);
    }

    void RandomEvent()
    {
        ++Events;
        const auto before = std::make_tuple(Board().FPosX, Board().FPosY, Board().FBoard,
                                            Board().FCurrent ? Board().FCurrent->Matrix : TPieceMatrix{});
        const bool active = GameActive;
        const int choice = Pick(1000);
        bool key = false;
        if (choice < 400) {
            if (FForm.Timer1.Enabled())
                Application::Guard([this] { FForm.Timer1Timer(); });
        } else if (choice < 985) {
            static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up,
                                           Qt::Key_Control, Qt::Key_Alt, Qt::Key_A};
            static const Qt::KeyboardModifiers modifiers[] = {
                Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier, Qt::AltModifier,
                Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier};
            Key(keys[Pick(7)], modifiers[Pick(8)]);
            key = true;
        } else if (choice < 995) {
            if (FForm.ui->SpeedButton3->isEnabled()) {
                Application::Guard([this] { FForm.SpeedButton3Click(); });
                ++Pauses;
            }
        } else if (choice < 997) {
            Application::Guard([this] { FForm.SpeedButton2Click(); });
        } else {
            ++Restarts;
            ChoosePieces();
            NewGame();
            return;
        }
        if (key && !active
            && before != std::make_tuple(Board().FPosX, Board().FPosY, Board().FBoard,
                                         Board().FCurrent ? Board().FCurrent->Matrix : TPieceMatrix{}))
            Fail("a key changed the board while no game was active");
        Check();
    }

    void Check()
    {
        if (const std::string broken = BrokenBoardInvariant(Board()); !broken.empty())
            Fail(broken);
        if (FForm.FLines != FExpectedLines || FForm.FPoints != static_cast<std::int32_t>(FExpectedPoints))
            Fail("counters " + std::to_string(FForm.FLines) + " lines, " + std::to_string(FForm.FPoints)
                 + " points; reported clears give " + std::to_string(FExpectedLines) + ", "
                 + std::to_string(FExpectedPoints));
        if (FForm.ui->Label2->text() != QString::number(FExpectedLines))
            Fail("the lines label shows " + FForm.ui->Label2->text().toStdString());
        if (FForm.Timer1.Interval() != FExpectedInterval
            || StepIntervalFor(FForm.FPoints).value_or(FExpectedInterval) != TableInterval(FForm.FPoints, FExpectedInterval))
            Fail("step interval " + std::to_string(FForm.Timer1.Interval()) + " ms, the table gives "
                 + std::to_string(FExpectedInterval));
        const bool paused = FForm.ui->Label8->text() == QLatin1String("Paused...");
        if (!FForm.ui->Label8->text().isEmpty() && !paused)
            Fail("the pause label shows " + FForm.ui->Label8->text().toStdString());
        const bool over = !FForm.ui->Label5->isHidden();
        const bool running = GameActive;
        bool consistent = false;
        if (over)
            consistent = !running && !paused && !FForm.Timer1.Enabled() && !FForm.ui->SpeedButton3->isEnabled();
        else if (paused)
            consistent = !running && !FForm.Timer1.Enabled() && FForm.ui->SpeedButton3->isEnabled();
        else
            consistent = running && FForm.ui->SpeedButton3->isEnabled() && (FForm.Timer1.Enabled() || Board().PieceCount() == 0 || !Board().FPlaying);
        if (!consistent)
            Fail("the window's play state is inconsistent");
        if (FForm.FNewRecord)
            Fail("FNewRecord stayed set after the hall window was shown");
    }

    std::mt19937 FRandom;
    TForm1 FForm;
    TFakeHallOfFame FHall{FForm.FNewRecord};
    QStringList FFormPieces;
    QStringList FLines;
    QStringList FMessages;
    std::int64_t FExpectedLines = 0;
    std::int64_t FExpectedPoints = 0;
    int FExpectedInterval = 1000;
    bool FGameOver = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    long games = 2000;
    std::uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--games")
            games = std::atol(argv[i + 1]);
        else if (std::string(argv[i]) == "--seed")
            seed = static_cast<std::uint32_t>(std::atol(argv[i + 1]));
    }

    BestScore = 0;
    GameActive = false;
    TSoak soak(seed);
    QElapsedTimer clock;
    clock.start();
    long rssAtThousand = 0, hwmAtThousand = 0;
    for (long game = 1; game <= games; ++game) {
        soak.PlayGame();
        if (game == std::min(games, 1000L)) {
            rssAtThousand = StatusKb("VmRSS:");
            hwmAtThousand = StatusKb("VmHWM:");
        }
    }
    const long rss = StatusKb("VmRSS:"), hwm = StatusKb("VmHWM:");
    std::printf("soak: %ld games (%ld stopped at 3000 events), %ld events, %ld line clears (%ld rows), %ld failed starts, %ld restarts, "
                "%ld pauses or resumes, %.1f s\n",
                soak.Games, soak.CappedGames, soak.Events, soak.LineClears, soak.RowsCleared, soak.FailedStarts, soak.Restarts,
                soak.Pauses, static_cast<double>(clock.elapsed()) / 1000);
    std::printf("soak: clears of 1, 2, 3, 4, 5 rows: %ld, %ld, %ld, %ld, %ld\n", soak.ClearsOf[1], soak.ClearsOf[2],
                soak.ClearsOf[3], soak.ClearsOf[4], soak.ClearsOf[5]);
    std::printf("soak: memory at game %ld: VmRSS %ld kB, VmHWM %ld kB; at the end: VmRSS %ld kB, VmHWM %ld kB\n",
                std::min(games, 1000L), rssAtThousand, hwmAtThousand, rss, hwm);
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool Sanitized = true; // ASan's quarantine holds freed memory back; the figures say nothing
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr bool Sanitized = true;
#else
    constexpr bool Sanitized = false;
#endif
#else
    constexpr bool Sanitized = false;
#endif
    // Flat: the peak after game 1000 may grow by no more than 4 MB.
    if (!Sanitized && games > 1000 && hwm - hwmAtThousand > 4096) {
        std::fprintf(stderr, "soak: peak memory grew from %ld kB to %ld kB\n", hwmAtThousand, hwm);
        return 1;
    }
    return 0;
}
