// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint FitPosition(QPoint design, QSize frame, const QRect& available)
{
    if (!available.isValid())
        return design;
    // QRect's right() and bottom() are the last pixels inside, hence the + 1.
    const int x = std::max(std::min(design.x(), available.right() + 1 - frame.width()), available.left());
    const int y = std::max(std::min(design.y(), available.bottom() + 1 - frame.height()), available.top());
    return {x, y};
}

void MoveToDesignPosition(QWidget* window, QPoint design)
{
    QScreen* screen = QGuiApplication::screenAt(design);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Before the first showing the frame is not known yet and is the client area.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    window->move(FitPosition(design, window->frameGeometry().size(), available));
}
