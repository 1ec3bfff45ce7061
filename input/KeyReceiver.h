// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// Where a key-down first reaches a window: its focused control, or the window
// itself when none has the focus.
inline QWidget* FirstKeyReceiver(QWidget* window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}
