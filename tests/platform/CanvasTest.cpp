// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Canvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A picture of the image: '.' for black, '#' for anything else.
std::string Picture(const QImage& image)
{
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            text += (image.pixel(x, y) & 0xFFFFFF) ? '#' : '.';
        text += '\n';
    }
    return text;
}

QImage BlackImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(Canvas, FillRectCoversLeftAndTopButNotRightAndBottom)
{
    QImage image = BlackImage(5, 4);
    TCanvas canvas(&image);
    canvas.Brush.Color = clWhite;
    // Right and bottom are exclusive: {1,1,3,3} fills columns 1 and 2 of rows 1 and 2, a 2×2
    // block.
    canvas.FillRect({1, 1, 3, 3});
    EXPECT_EQ(Picture(image), ".....\n"
                              ".##..\n"
                              ".##..\n"
                              ".....\n");
}

TEST(Canvas, DrawingIsClippedToTheImage)
{
    QImage image = BlackImage(3, 3);
    TCanvas canvas(&image);
    canvas.Brush.Color = clWhite;
    // Each rectangle is cut to the 3×3 image: this one leaves only (0,0), the next only (2,2), and
    // {3,0,10,3} nothing.
    canvas.FillRect({-5, -5, 1, 1});
    canvas.FillRect({2, 2, 100, 100});
    canvas.FillRect({3, 0, 10, 3});
    canvas.FillRect({2, 0, 1, 3}); // empty: right before left
    canvas.SetPixel(-1, 0, clWhite);
    canvas.SetPixel(3, 0, clWhite);
    canvas.Pen.Color = clWhite;
    // The line from y -4 down to y 1 is clipped above the image and stops short of (1,1), so it
    // lights only (1,0).
    canvas.MoveTo(1, -4);
    canvas.LineTo(1, 1);
    EXPECT_EQ(Picture(image), "##.\n"
                              "...\n"
                              "..#\n");
}

TEST(Canvas, LineToExcludesItsEndPoint)
{
    QImage image = BlackImage(4, 3);
    TCanvas canvas(&image);
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    // The second line starts where the first stopped short, so it draws (3,0) itself and the
    // corner shows no gap.
    canvas.MoveTo(3, 0);
    canvas.LineTo(3, 3);
    EXPECT_EQ(Picture(image), "####\n"
                              "...#\n"
                              "...#\n");
}

TEST(Canvas, DrawCopiesTheBitmapOpaqueAndClipped)
{
    QImage image = BlackImage(4, 4);
    QImage bitmap(2, 2, QImage::Format_RGB888);
    bitmap.fill(QColor(0, 213, 0));
    bitmap.setPixelColor(0, 0, QColor(0, 0, 0));
    image.fill(Qt::white);
    TCanvas canvas(&image);
    // At (3,3) only the bitmap's black top-left pixel lands inside and is copied as black. At
    // (0,0) it covers (0,0)–(1,1), leaving (2,2) white.
    canvas.Draw(3, 3, bitmap);
    canvas.Draw(0, 0, bitmap);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 213, 0));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));
}

TEST(Canvas, ReportsOnlyWhatChanged)
{
    QImage image = BlackImage(10, 10);
    TCanvas canvas(&image);
    int firstChanges = 0;
    canvas.OnFirstChange = [&] { ++firstChanges; };
    // Clipped to the image, this fill reports QRect(0,0,3,3). The pixel at (50,5) reports nothing,
    // and OnFirstChange fires once, then again after TakeChanged empties the list.
    canvas.FillRect({-2, -2, 3, 3});
    canvas.SetPixel(5, 5, clRed);
    canvas.SetPixel(50, 5, clRed);
    const std::vector<QRect> changed = canvas.TakeChanged();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], QRect(0, 0, 3, 3));
    EXPECT_EQ(changed[1], QRect(5, 5, 1, 1));
    EXPECT_EQ(firstChanges, 1);
    canvas.SetPixel(1, 1, clRed);
    EXPECT_EQ(firstChanges, 2);
}

TEST(Canvas, ChangesNobodyTakesStayBounded)
{
    QImage image = BlackImage(100, 100);
    TCanvas canvas(&image);
    // Every one of the 10000 pixels is set ten times. The untaken changes must stay within 1024
    // rectangles yet, as the union below checks, still cover the whole image.
    for (int i = 0; i < 100000; ++i)
        canvas.SetPixel(i % 100, (i / 100) % 100, clRed);
    canvas.SetPixel(99, 99, clWhite);
    const std::vector<QRect> changed = canvas.TakeChanged();
    ASSERT_LE(changed.size(), 1024u);
    QRect bounds;
    for (const QRect& rect : changed)
        bounds |= rect;
    EXPECT_EQ(bounds, image.rect());
}

} // namespace
