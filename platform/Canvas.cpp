// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Canvas.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

// With no image set the canvas reports a size of 0 × 0, and every drawing call below returns
// without drawing or recording a change.
int TCanvas::Width() const { return FImage ? FImage->width() : 0; }
int TCanvas::Height() const { return FImage ? FImage->height() : 0; }

// Negative system colours are looked up in the palette given to SetPalette; plain colours come
// from their red, green and blue bytes.
QRgb TCanvas::Resolve(TColor color) const
{
    return ColorToQColor(color, FPalette).rgb();
}

// OnFirstChange fires only when the list is empty, so it fires once between two TakeChanged calls;
// without a handler the first rectangle is simply appended below.
void TCanvas::Changed(const QRect& rect)
{
    if (FChanged.empty() && OnFirstChange) {
        FChanged.push_back(rect);
        OnFirstChange();
        return;
    }
    // Nobody may take the changes for a while (no event loop running): past a
    // bound, they are kept as the one rectangle around them all.
    constexpr std::size_t MaxChanged = 1024;
    // With 1024 rectangles stored, the next one is merged with all of them into a single bounding
    // rectangle; later changes append to that one again until the bound is reached anew.
    if (FChanged.size() >= MaxChanged) {
        QRect bounds = rect;
        for (const QRect& changed : FChanged)
            bounds |= changed;
        FChanged.assign(1, bounds);
        return;
    }
    FChanged.push_back(rect);
}

std::vector<QRect> TCanvas::TakeChanged()
{
    // A copy, so the list keeps its capacity for the next changes.
    std::vector<QRect> changed(FChanged.begin(), FChanged.end());
    // Emptying the list re-arms OnFirstChange for the next change.
    FChanged.clear();
    return changed;
}

void TCanvas::FillRect(const TRect& rect)
{
    if (!FImage)
        return;
    // Right and Bottom are exclusive, so {-5, 2, 10, 4} on an 8-pixel-wide image fills x 0..7 and
    // y 2..3 and reports QRect(0, 2, 8, 2).
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, FImage->width());
    const int bottom = std::min(rect.Bottom, FImage->height());
    if (left >= right || top >= bottom)
        return;
    const QRgb rgb = Resolve(Brush.Color);
    // scanLine() checks for sharing on every call; take the bits once.
    const qsizetype stride = FImage->bytesPerLine();
    auto* line = FImage->bits() + top * stride;
    for (int y = top; y < bottom; ++y, line += stride)
        std::fill(reinterpret_cast<QRgb*>(line) + left, reinterpret_cast<QRgb*>(line) + right, rgb);
    Changed(QRect(left, top, right - left, bottom - top));
}

void TCanvas::MoveTo(int x, int y)
{
    FPenX = x;
    FPenY = y;
}

void TCanvas::LineTo(int x, int y)
{
    const int x0 = FPenX;
    const int y0 = FPenY;
    // The pen moves even when there is no image, so a later LineTo still starts from here.
    FPenX = x;
    FPenY = y;
    if (!FImage)
        return;
    const QRgb rgb = Resolve(Pen.Color);
    const int width = FImage->width();
    const int height = FImage->height();
    uchar* bits = FImage->bits();
    const qsizetype stride = FImage->bytesPerLine();
    // Bresenham from (x0, y0) towards (x, y), stopping before the end point.
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    int cx = x0;
    int cy = y0;
    // The bounds start inverted, so a line lying wholly outside the image leaves touchedRight at
    // -1 and reports no change.
    int touchedLeft = width, touchedTop = height, touchedRight = -1, touchedBottom = -1;
    // MoveTo(0, 0) then LineTo(3, 1) plots (0, 0), (1, 0) and (2, 1), then stops on reaching (3,
    // 1); a zero-length line plots nothing.
    while (cx != x || cy != y) {
        if (cx >= 0 && cy >= 0 && cx < width && cy < height) {
            reinterpret_cast<QRgb*>(bits + cy * stride)[cx] = rgb;
            touchedLeft = std::min(touchedLeft, cx);
            touchedRight = std::max(touchedRight, cx);
            touchedTop = std::min(touchedTop, cy);
            touchedBottom = std::max(touchedBottom, cy);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    // QRect's two-point form takes both corners as inclusive, matching the touched pixels.
    if (touchedRight >= 0)
        Changed(QRect(QPoint(touchedLeft, touchedTop), QPoint(touchedRight, touchedBottom)));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (!FImage || x < 0 || y < 0 || x >= FImage->width() || y >= FImage->height())
        return;
    reinterpret_cast<QRgb*>(FImage->scanLine(y))[x] = Resolve(color);
    Changed(QRect(x, y, 1, 1));
}

void TCanvas::Draw(int x, int y, const QImage& bitmap)
{
    if (!FImage || bitmap.isNull())
        return;
    // A negative x or y is handled by the intersection: x = -3 with a 10-pixel-wide bitmap gives a
    // target starting at column 0 and a source starting at column 3.
    const QRect target = QRect(x, y, bitmap.width(), bitmap.height()) & FImage->rect();
    if (target.isEmpty())
        return;
    // A bitmap in any other format is converted to an RGB32 copy first, so rows can be copied as
    // plain 32-bit values.
    const QImage source = bitmap.format() == QImage::Format_RGB32 ? bitmap
                                                                   : bitmap.convertToFormat(QImage::Format_RGB32);
    // QRect::bottom() is inclusive, hence the <= in the loop.
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y)) + (target.left() - x);
        auto* to = reinterpret_cast<QRgb*>(FImage->scanLine(row)) + target.left();
        std::copy(from, from + target.width(), to);
    }
    Changed(target);
}
