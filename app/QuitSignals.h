// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Being asked from outside to end (SIGTERM as a session ends or from kill,
// SIGHUP from a terminal closed, SIGINT from Ctrl+C) becomes an event of the
// program: `quit` runs with the signal's number between two of its steps,
// never inside one, so that a save under way is done first. One at a time.
class TQuitSignals : public QObject {
public:
    explicit TQuitSignals(std::function<void(int signal)> quit, QObject* parent = nullptr);
    ~TQuitSignals() override;
    TQuitSignals(const TQuitSignals&) = delete;
    TQuitSignals& operator=(const TQuitSignals&) = delete;

private:
    std::function<void(int)> FQuit;
    QSocketNotifier* FNotifier = nullptr;
};
