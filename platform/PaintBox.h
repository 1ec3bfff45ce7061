// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Canvas.h"

#include <QImage>
#include <QWidget>

// A control that draws at once: it owns an image of itself, draws into it
// through its canvas, and shows only the rectangles that changed.
// What was drawn stays until something draws over it.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;

    // The canvas on this control's image, sized to the control.
    TCanvas& Canvas();
    const QImage& Surface();

    // The colour a new or enlarged surface starts with.
    void SetBackground(TColor color) { FBackground = color; }

    // Shows the rectangles drawn since the last flush. Runs by itself once
    // control returns to the event loop; callers may run it earlier.
    void Flush();

protected:
    // Redraws the whole surface; called when its size changed.
    virtual void Paint() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class TFlushQueue;

    void EnsureSurface();

    QImage FSurface;
    TCanvas FCanvas;
    TColor FBackground = clBlack;
    bool FFlushPending = false; // waiting in the flush queue for the next turn of the event loop
    bool FInPaint = false;
};
