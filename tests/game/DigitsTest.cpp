// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Canvas.h"
#include "Digits.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Each digit image is 9 pixels wide and 13 high; the glyph table, Surface and the checks against
// ImageRe all use these sizes.
constexpr int GlyphWidth = 9;
constexpr int GlyphHeight = 13;
constexpr int Step = GlyphWidth + 2; // pixels from one position to the next

// The glyphs as the player sees them: G lit, d a dim lattice dot, . black.
using TGlyph = std::array<const char*, GlyphHeight>;
// Indexed by digit value; each string is one pixel row read left to right, and ColourOf turns its
// characters into the exact colours that both the bitmap checks and Surface compare against.
const TGlyph Glyphs[10] = {
    // 0
    {{
        "dGGGGGGGd",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "dGGGGGGGd",
    }},
    // 1
    {{
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
    }},
    // 2
    {{
        "dGGGGGGGd",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "dGGGGGGGd",
        "G........",
        "G.d.d.d.d",
        "G........",
        "G.d.d.d.d",
        "G........",
        "dGGGGGGGd",
    }},
    // 3
    {{
        "dGGGGGGGd",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "dGGGGGGGd",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "dGGGGGGGd",
    }},
    // 4
    {{
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "dGGGGGGGG",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
    }},
    // 5
    {{
        "dGGGGGGGd",
        "G........",
        "G.d.d.d.d",
        "G........",
        "G.d.d.d.d",
        "G........",
        "dGGGGGGGd",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "dGGGGGGGd",
    }},
    // 6
    {{
        "dGGGGGGGd",
        "G........",
        "G.d.d.d.d",
        "G........",
        "G.d.d.d.d",
        "G........",
        "GGGGGGGGd",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "dGGGGGGGd",
    }},
    // 7
    {{
        "GGGGGGGGd",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
    }},
    // 8
    {{
        "dGGGGGGGd",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "dGGGGGGGd",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "dGGGGGGGd",
    }},
    // 9
    {{
        "dGGGGGGGd",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "G.d.d.d.G",
        "G.......G",
        "dGGGGGGGG",
        "........G",
        "d.d.d.d.G",
        "........G",
        "d.d.d.d.G",
        "........G",
        "dGGGGGGGd",
    }},
};

// Any character other than 'G' or 'd', '.' included, gives black.
QRgb ColourOf(char c)
{
    switch (c) {
    case 'G':
        return qRgb(0, 213, 0);
    case 'd':
        return qRgb(24, 33, 41);
    default:
        return qRgb(0, 0, 0);
    }
}

// Fills every Surface before any glyph is drawn, so a position given as '-' keeps this colour and
// Difference reports any paint DrawDigits puts there.
const QRgb Marker = qRgb(255, 0, 255);

// Prints only red, green and blue as "r,g,b", so alpha never takes part in a comparison and a
// failure reads as plain numbers.
std::string Colour(QRgb rgb)
{
    return std::to_string(qRed(rgb)) + "," + std::to_string(qGreen(rgb)) + "," + std::to_string(qBlue(rgb));
}

// The points surface of the game window, filled with the marker colour, with
// the glyphs of `shown` drawn at their positions; '-' leaves a position as it is.
QImage Surface(const char* shown)
{
    QImage image(97, 33, QImage::Format_RGB32);
    image.fill(Marker);
    // Reads exactly seven characters of `shown`, each '-' or '0' to '9'; position k starts at x =
    // k * Step, so k = 6 covers x 66 to 74, and the remaining columns and rows 13 to 32 keep the
    // marker.
    for (int k = 0; k < 7; ++k) {
        if (shown[k] == '-')
            continue;
        const TGlyph& glyph = Glyphs[shown[k] - '0'];
        for (int y = 0; y < GlyphHeight; ++y) {
            for (int x = 0; x < GlyphWidth; ++x)
                image.setPixel(k * Step + x, y, ColourOf(glyph[y][x]));
        }
    }
    return image;
}

// Empty when equal; otherwise the first differing pixel, and the actual image
// is saved beside the test binary under `name`.
std::string Difference(const QImage& actual, const QImage& expected, const std::string& name)
{
    // Walks the expected image's size, so the actual image must be at least as large; the scan is
    // row by row and stops at the first mismatch.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // Masking to the low 24 bits compares colour only, never the alpha byte.
            const QRgb got = actual.pixel(x, y) & 0xFFFFFF;
            const QRgb want = expected.pixel(x, y) & 0xFFFFFF;
            if (got == want)
                continue;
            // The image is saved only on a failure, as name.png next to the test binary, so a
            // passing run writes nothing.
            const QString path = QCoreApplication::applicationDirPath() + "/" + QString::fromStdString(name) + ".png";
            actual.save(path);
            return "first difference at x " + std::to_string(x) + ", y " + std::to_string(y) + ": got " + Colour(got)
                   + ", expected " + Colour(want) + " (actual saved as " + path.toStdString() + ")";
        }
    }
    return {};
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

        // The resource file is read as well, since the loaded QImage does not tell the bit depth
        // the file was stored in.
        QFile file(QStringLiteral(":/digits/%1.bmp").arg(digit));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Thirty bytes reach the bits-per-pixel field, which a BMP with a Windows info header
        // keeps at offset 28, right after the 14-byte file header.
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), QByteArray("BM"));
        // Only the field's low byte is checked; the value 24 fits in it.
        EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u) << "bits per pixel";
    }
}

TEST(Digits, EveryPixelOfEveryGlyphMatchesTheTable)
{
    const TDigitImages images;
    for (std::uint16_t digit = 0; digit < 10; ++digit) {
        const QImage* image = images.ImageRe(digit);
        ASSERT_NE(image, nullptr) << "digit " << digit;
        for (int y = 0; y < GlyphHeight; ++y) {
            for (int x = 0; x < GlyphWidth; ++x) {
                const char want = Glyphs[digit][y][x];
                // Comparing "r,g,b" strings makes each failing pixel print both colours; rows and
                // columns are reported counting from 1.
                EXPECT_EQ(Colour(image->pixel(x, y)), Colour(ColourOf(want)))
                    << "digit " << digit << ", row " << y + 1 << ", column " << x + 1 << " should be '" << want << "'";
            }
        }
    }
}

// Values just past 9 and the top of the uint16 range must give null rather than an image.
TEST(Digits, OnlyZeroToNineHaveImages)
{
    const TDigitImages images;
    for (const std::uint16_t digit : {10, 11, 100, 65535})
        EXPECT_EQ(images.ImageRe(digit), nullptr) << digit;
}

// One DrawDigits case: the value, what the seven positions show before the draw, and what they
// must show after it.
struct TDrawCase {
    const char* Name;
    std::int32_t Value;
    const char* Before; // what the positions show first, '-' for nothing
    const char* After;
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const TDrawCase& row, std::ostream* out)
{
    *out << row.Name;
}

class DrawDigitsTest : public ::testing::TestWithParam<TDrawCase> {};

// The whole surface is compared, so paint outside the seven positions fails just as a wrong glyph
// does.
TEST_P(DrawDigitsTest, DrawsEachPositionThatHasAnImageAndNothingElse)
{
    const TDrawCase& row = GetParam();
    const TDigitImages images;
    QImage image = Surface(row.Before);
    TCanvas canvas(&image);
    DrawDigits(canvas, row.Value, images);
    // The saved image's name carries the case name, so each failing case leaves its own file.
    const std::string difference = Difference(image, Surface(row.After), std::string("DrawDigits_") + row.Name);
    EXPECT_TRUE(difference.empty()) << difference;
}

// A '-' in After demands the position untouched, and a digit that is the same in Before and After
// may be drawn or left alone. For 10000000 over "8888888" the leftmost keeps its 8 while the other
// six show 0; 1234567 shows 12345 and then 0 in the last two positions.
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

// Each test is named after its case's Name, which must therefore be unique and usable as a test
// name.
INSTANTIATE_TEST_SUITE_P(Digits, DrawDigitsTest, ::testing::ValuesIn(DrawCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
