// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Timer.h"

#include "Application.h"

TTimer::TTimer(QObject* parent) : QObject(parent)
{
    FTimer.setInterval(1000);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TTimer::Tick);
}

void TTimer::SetInterval(int ms)
{
    if (ms == FTimer.interval())
        return;
    // An active QTimer restarts its period when the interval changes.
    FTimer.setInterval(ms);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == FTimer.isActive())
        return;
    if (enabled)
        FTimer.start();
    else
        FTimer.stop();
}

void TTimer::Tick()
{
    if (OnTimer)
        Application::Guard(OnTimer);
}
