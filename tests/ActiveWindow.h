// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <QWidget>

// Makes a shown window the active one, as a desktop does with the window it
// shows, so that keys reach its focus; true once it is active.
inline bool MakeActive(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
