// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A message-loop timer: an interval in ms (1000 at first), on and off,
// and a tick handler run behind the error boundary.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* parent = nullptr);

    int Interval() const { return FTimer.interval(); }
    // A different interval starts the period afresh; the same one changes nothing.
    void SetInterval(int ms);

    bool Enabled() const { return FTimer.isActive(); }
    // Switching on starts the period afresh; on while on changes nothing.
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

private:
    void Tick();

    QTimer FTimer;
};
