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

// Moves the top-level `window` to its layout position `design`, counted from
// the primary screen's top-left corner as the layouts' positions are, and
// fitted to that screen's free area. A window manager adds its frame only
// once the window shows: the window is fitted again, once, when it is known.
void MoveToDesignPosition(QWidget* window, QPoint design);

// Moves the top-level `window` to the centre of the primary screen, never
// above or left of the screen's top-left corner.
void MoveToScreenCentre(QWidget* window);
