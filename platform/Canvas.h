// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Color.h"

#include <QPalette>
#include <QRect>

#include <functional>
#include <vector>

class QImage;

// A rectangle by its edges: Left and Top are inside, Right and Bottom are not.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Drawing on an RGB32 image with the pixel conventions the game relies on.
// Every operation is clipped to the image; no antialiasing, no scaling.
class TCanvas {
public:
    struct TBrush {
        TColor Color = clWhite;
    };
    struct TPen {
        TColor Color = clBlack;
    };

    TCanvas() = default;
    explicit TCanvas(QImage* image) : FImage(image) {}

    void SetImage(QImage* image) { FImage = image; }
    int Width() const;
    int Height() const;

    // System colours are resolved through this palette when drawing.
    void SetPalette(const QPalette& palette) { FPalette = palette; }

    TBrush Brush;
    TPen Pen;

    // Fills Left..Right-1 × Top..Bottom-1 with the brush colour.
    void FillRect(const TRect& rect);
    // One-pixel line in the pen colour from the pen position to (x, y),
    // the end point excluded; the pen then stands at (x, y).
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void SetPixel(int x, int y, TColor color);
    // Copies the bitmap opaque and unscaled with its top-left corner at (x, y).
    void Draw(int x, int y, const QImage& bitmap);

    // Rectangles changed since the last call, already clipped to the image.
    std::vector<QRect> TakeChanged();
    // Called when the first change after a TakeChanged is made.
    std::function<void()> OnFirstChange;

private:
    QRgb Resolve(TColor color) const;
    void Changed(const QRect& rect);

    QImage* FImage = nullptr;
    QPalette FPalette;
    int FPenX = 0;
    int FPenY = 0;
    std::vector<QRect> FChanged;
};
