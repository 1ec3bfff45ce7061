// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RepeatSettings.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

TRepeatSettings QtRepeatSettings()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRateF();
#else
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
#endif
    // The 500 ms delay is fixed; only the rate comes from Qt.
    return {500, IntervalOfRate(rate), QStringLiteral("Qt's repeat rate")};
}

int IntervalOfRate(qreal perSecond)
{
    // At 25 repeats a second, 1000 / 25 gives 40 ms. At 3000 a second, qRound(0.33) gives 0, which
    // is raised to 1. A rate of 0 or less gives 0, meaning no repeat.
    return perSecond > 0 ? std::max(qRound(1000 / perSecond), 1) : 0;
}
