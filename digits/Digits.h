// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

class TCanvas;

// The ten 9 × 13 digit bitmaps of the points display, loaded from the
// resources (":/digits/0.bmp" … ":/digits/9.bmp") when first asked for: the
// first image read brings up Qt's image readers, which start-up need not wait for.
class TDigitImages {
public:
    // The bitmap of this digit; nullptr for anything but 0..9, or when the
    // bitmap did not load.
    const QImage* ImageRe(std::uint16_t digit) const;

private:
    void Load() const;

    mutable std::array<QImage, 10> FImages;
    mutable bool FLoaded = false;
};

// Draws `value` as seven digit images at x = k·(W + 2), y = 0, k = 0..6, where
// W is the width of digit 1's image: millions down to hundreds, then two
// zeros. Positions are drawn right to left, opaque; nothing is cleared, and a
// position whose digit has no image (negative, or 10 and up on the left for
// values of 10,000,000 and more) keeps what it showed. Without an image of 1
// there is no width, and nothing is drawn.
void DrawDigits(TCanvas& canvas, std::int32_t value, const TDigitImages& images);

// The number the seven digits of DrawDigits show, as a player reads it: the
// digits without their leading zeros ("1200" for 1234), a digit without an
// image left out.
QString DigitsText(std::int32_t value);
