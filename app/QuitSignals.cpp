// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int QuitSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop: only the handler writes.
int SignalPipe[2] = {-1, -1};

// Runs inside the signal handler, so it only writes one byte and puts errno back, leaving the rest
// to the event loop.
void OnQuitSignal(int signal)
{
    const int saved = errno;
    // The listed signals' numbers are small enough to fit in one char.
    const char number = static_cast<char>(signal);
    // A full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &number, 1);
    errno = saved;
}

} // namespace

TQuitSignals::TQuitSignals(std::function<void(int)> quit, QObject* parent) : QObject(parent), FQuit(std::move(quit))
{
    // Without the pipe no handler is installed, and the signals keep their default action.
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    FNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    // The byte is read in the event loop, so FQuit runs between two of its steps; each activation
    // reads one byte.
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        char number = 0;
        if (::read(SignalPipe[0], &number, 1) == 1)
            FQuit(number);
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    // SA_RESTART lets a system call the signal interrupted carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : QuitSignalNumbers)
        ::sigaction(signal, &action, nullptr);
}

TQuitSignals::~TQuitSignals()
{
    if (SignalPipe[0] < 0)
        return;
    struct sigaction action {};
    // Default actions come back before the pipe closes, so a late signal ends the process rather
    // than writing to a closed descriptor.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : QuitSignalNumbers)
        ::sigaction(signal, &action, nullptr);
    delete FNotifier;
    ::close(SignalPipe[0]);
    ::close(SignalPipe[1]);
    // Reset so that a later TQuitSignals can open the pipe again.
    SignalPipe[0] = SignalPipe[1] = -1;
}
