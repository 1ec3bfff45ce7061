// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Canvas.h"
#include "Digits.h"
#include "SameImage.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int GlyphWidth = 9;
constexpr int GlyphHeight = 13;
constexpr int Step = GlyphWidth + 2; // pixels from one position to the next

const QRgb Lit = qRgb(0, 213, 0);
const QRgb Dim = qRgb(24, 33, 41);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Marker = qRgb(255, 0, 255);

// The glyphs as strokes of a segment display, described apart from the pixel
// rows that resources/digits/make_digits.py writes the bitmaps from. Pixels
// count from 0; both ends of a stroke are lit.
struct TStroke {
    bool Horizontal;
    int At;   // the row of a horizontal stroke, the column of a vertical one
    int From; // first column or row
    int To;   // last column or row
};
constexpr TStroke Top{true, 0, 1, 7};
constexpr TStroke Middle{true, 6, 1, 7};
constexpr TStroke Bottom{true, 12, 1, 7};
constexpr TStroke UpperLeft{false, 0, 1, 5};
constexpr TStroke UpperRight{false, 8, 1, 5};
constexpr TStroke LowerLeft{false, 0, 7, 11};
constexpr TStroke LowerRight{false, 8, 7, 11};
constexpr TStroke Left{false, 0, 1, 11};  // both left strokes and the corner between them
constexpr TStroke Right{false, 8, 1, 11}; // both right strokes and the corner between them

const std::vector<TStroke> Strokes[10] = {
    {Top, Left, Right, Bottom},
    {{false, 8, 0, 12}},
    {Top, UpperRight, Middle, LowerLeft, Bottom},
    {Top, UpperRight, Middle, LowerRight, Bottom},
    {{false, 0, 0, 5}, {false, 8, 0, 12}, Middle},
    {Top, UpperLeft, Middle, LowerRight, Bottom},
    {Top, Left, Middle, LowerRight, Bottom},
    {{true, 0, 0, 7}, {false, 8, 1, 12}},
    {Top, UpperLeft, UpperRight, Middle, LowerLeft, LowerRight, Bottom},
    {Top, UpperLeft, Right, Middle, Bottom},
};

// A glyph as it should look: its strokes lit; elsewhere a dim dot on every
// odd row and odd column counting from 1 (even ones counting from 0), black between.
QImage Glyph(int digit)
{
    QImage image(GlyphWidth, GlyphHeight, QImage::Format_RGB32);
    for (int y = 0; y < GlyphHeight; ++y)
        for (int x = 0; x < GlyphWidth; ++x)
            image.setPixel(x, y, x % 2 == 0 && y % 2 == 0 ? Dim : Black);
    for (const TStroke& stroke : Strokes[digit])
        for (int k = stroke.From; k <= stroke.To; ++k)
            image.setPixel(stroke.Horizontal ? k : stroke.At, stroke.Horizontal ? stroke.At : k, Lit);
    return image;
}

// The points surface of the game window, filled with the marker colour, with
// the glyphs of `shown` drawn at their positions; '-' leaves a position as it is.
QImage Surface(const char* shown)
{
    QImage image(97, 33, QImage::Format_RGB32);
    image.fill(Marker);
    QPainter painter(&image);
    for (int k = 0; k < 7; ++k) {
        if (shown[k] != '-')
            painter.drawImage(k * Step, 0, Glyph(shown[k] - '0'));
    }
    return image;
}

TEST(Digits, AllTenLoadAsTwentyFourBitBitmapsOfNineByThirteen)
{
    // A null image here means the resources were not registered (Q_INIT_RESOURCE).
    const TDigitImages images;
    for (std::uint16_t digit = 0; digit < 10; ++digit) {
        SCOPED_TRACE(digit);
        const QImage* image = images.ImageRe(digit);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), GlyphWidth);
        EXPECT_EQ(image->height(), GlyphHeight);

        QFile file(QStringLiteral(":/digits/%1.bmp").arg(digit));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), QByteArray("BM"));
        EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u) << "bits per pixel";
    }
}

TEST(Digits, EveryPixelOfEveryGlyphMatchesItsStrokes)
{
    const TDigitImages images;
    for (std::uint16_t digit = 0; digit < 10; ++digit) {
        const QImage* image = images.ImageRe(digit);
        ASSERT_NE(image, nullptr) << "digit " << digit;
        EXPECT_TRUE(SameImage(*image, Glyph(digit), "glyph_" + std::to_string(digit))) << "digit " << digit;
    }
}

TEST(Digits, OnlyZeroToNineHaveImages)
{
    const TDigitImages images;
    for (const std::uint16_t digit : {10, 11, 100, 65535})
        EXPECT_EQ(images.ImageRe(digit), nullptr) << digit;
}

struct TDrawCase {
    const char* Name;
    std::int32_t Value;
    const char* Before; // what the positions show first, '-' for nothing
    const char* After;
};

void PrintTo(const TDrawCase& row, std::ostream* out)
{
    *out << row.Name;
}

class DrawDigitsTest : public ::testing::TestWithParam<TDrawCase> {};

TEST_P(DrawDigitsTest, DrawsEachPositionThatHasAnImageAndNothingElse)
{
    const TDrawCase& row = GetParam();
    const TDigitImages images;
    QImage image = Surface(row.Before);
    TCanvas canvas(&image);
    DrawDigits(canvas, row.Value, images);
    EXPECT_TRUE(SameImage(image, Surface(row.After), std::string("DrawDigits_") + row.Name));
}

const TDrawCase DrawCases[] = {
    {"Zero", 0, "-------", "0000000"},
    {"OneHundred", 100, "-------", "0000100"},
    {"SevenDifferentDigits", 1234567, "-------", "1234500"},
    {"Largest", 9999999, "-------", "9999900"},
    {"TenMillionOverZeros", 10000000, "0000000", "0000000"},
    {"TenMillionLeavesTheLeftmost", 10000000, "8888888", "8000000"},
    {"Int32Max", INT32_MAX, "-------", "-483600"},
    {"MinusOneHundred", -100, "-------", "0000-00"},
    {"Negative", -1234567, "8888888", "8888800"},
    {"Int32Min", INT32_MIN, "-------", "-----00"},
};

INSTANTIATE_TEST_SUITE_P(Digits, DrawDigitsTest, ::testing::ValuesIn(DrawCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// What a screen reader reads of the seven digits is what they show.
TEST(DigitsText, ReadsAsTheDigitsShow)
{
    const struct {
        std::int32_t Value;
        const char* Reads;
    } rows[] = {
        {0, "0"}, {99, "0"}, {1200, "1200"}, {1234, "1200"}, {9999999, "9999900"},
        {12345678, "345600"}, // the leading 12 has no digit image
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Value);
        EXPECT_EQ(DigitsText(row.Value), row.Reads);
    }
}

} // namespace
