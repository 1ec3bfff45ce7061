// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a game pad costs the game window: the process's CPU in 12 s of a
// running game, untouched, without a pad (the library not loaded) and with one
// (SDL's virtual joystick), the threads of each, and the time from a button
// press to the piece moving, press after press at random moments.
// With --churn: what entries made beside a missing input device folder cost
// the idle program (85 a second for 10 s, in the folder's parent).
#include "Form1.h"
#include "ui_Form1.h"

#include "BestScore.h"
#include "Gamepad.h"
#include "VantoFallix.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <SDL.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long ContextSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

int Threads()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

void Run(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Idle12s(const char* what)
{
    const double cpu = ProcessCpuMs();
    const long switches = ContextSwitches();
    Run(12000);
    std::printf("%-28s CPU in 12 s %7.1f ms, context switches %5ld, threads %d\n", what, ProcessCpuMs() - cpu,
                ContextSwitches() - switches, Threads());
}

// A reader of a missing input device folder, while another process makes 85
// entries a second in its parent for 10 s: the main thread's wake-ups, as
// the times it went to sleep (its voluntary context switches).
int Churn()
{
    QTemporaryDir parent;
    TGamepads pads(nullptr, parent.filePath(QStringLiteral("input")));
    Run(100);
    const QByteArray path = QFile::encodeName(parent.path());
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    const pid_t maker = fork();
    if (maker == 0) {
        for (int entry = 0; entry < 850; ++entry) {
            char name[32];
            std::snprintf(name, sizeof name, "/tty%d", entry);
            const int fd = open((path + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            if (fd >= 0)
                close(fd);
            const timespec pause{0, 1000000000L / 85};
            nanosleep(&pause, nullptr);
        }
        _exit(0);
    }
    Run(10500);
    waitpid(maker, nullptr, 0);
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("850 entries beside a missing folder in 10.5 s: main thread %ld wake-ups, CPU %.1f ms\n",
                after.ru_nvcsw - before.ru_nvcsw, ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--churn") == 0)
        return Churn();
    Q_INIT_RESOURCE(resources);
    BestScore = 0;
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    auto* pads = &TGamepads::Program();
    TVantoFallix& board = *form.ui->VantoFallix1;
    // Wide pieces would not alternate left and right freely: a single cell does.
    board.SetPieces({QStringLiteral("Dot;clRed;1;1")});
    QTest::mouseClick(form.ui->SpeedButton1, Qt::LeftButton);

    Idle12s("game, no pad");

    pads->Open();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "bench pad";
    SDL_Joystick* pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
    // Taken in: the program has opened it as a game controller.
    if (!pad || !QTest::qWaitFor([&] { return SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad)) != nullptr; }))
        return 1;
    Idle12s("game, one pad");

    // Press after press, each at a random moment of the poll period.
    std::vector<double> latencies;
    bool left = true;
    for (int i = 0; i < 200; ++i) {
        Run(QRandomGenerator::global()->bounded(5, 25));
        const int column = board.FPosX;
        const auto button = left ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        QElapsedTimer clock;
        clock.start();
        SDL_JoystickSetVirtualButton(pad, button, 1);
        while (board.FPosX == column && clock.elapsed() < 1000)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        latencies.push_back(clock.nsecsElapsed() / 1e6);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        if (!QTest::qWaitFor([&] { return SDL_JoystickGetButton(pad, button) == 0; }))
            return 1;
        // A piece that landed meanwhile comes in at the middle again.
        left = board.FPosX > 3;
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double value : latencies)
        sum += value;
    std::printf("press to move, ms: mean %.2f, median %.2f, 95th %.2f, max %.2f (%zu presses)\n",
                sum / latencies.size(), latencies[latencies.size() / 2], latencies[latencies.size() * 95 / 100],
                latencies.back(), latencies.size());
    return 0;
}
