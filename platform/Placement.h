// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window laid out at `design` (its frame's top-left corner) goes on a
// screen whose free area is `available`: the design position itself when the
// frame fits there, otherwise moved just enough to fit; a frame larger than
// the area keeps its top-left corner (the title bar) inside it.
QPoint FitPosition(QPoint design, QSize frame, const QRect& available);

// Moves the top-level `window` to its layout position `design`, fitted to the
// available area of the screen that holds that point.
void MoveToDesignPosition(QWidget* window, QPoint design);
