// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Digits.h"

#include "Canvas.h"

#include <QString>

void TDigitImages::Load() const
{
    if (FLoaded)
        return;
    // Marked loaded before reading, so a bitmap that fails is not tried again; it stays a null
    // image, which ImageRe reports as nullptr.
    FLoaded = true;
    for (std::size_t digit = 0; digit < FImages.size(); ++digit) {
        const QImage loaded(QStringLiteral(":/digits/%1.bmp").arg(digit));
        FImages[digit] = loaded.convertToFormat(QImage::Format_RGB32);
    }
}

const QImage* TDigitImages::ImageRe(std::uint16_t digit) const
{
    // Checked before loading, so asking for 10 or more never reads the resources.
    if (digit >= FImages.size())
        return nullptr;
    Load();
    if (FImages[digit].isNull())
        return nullptr;
    return &FImages[digit];
}

void DrawDigits(TCanvas& canvas, std::int32_t value, const TDigitImages& images)
{
    const QImage* one = images.ImageRe(1);
    if (!one)
        return;
    // With a 9-pixel-wide 1 the step is 11, so the rightmost position, k = 6, starts at x = 66.
    const int step = one->width() + 2;
    // Division and remainder truncate toward zero, so a negative value gives
    // negative digits, which have no image.
    const std::int32_t digits[7] = {
        value / 1000000,
        value % 1000000 / 100000,
        value % 100000 / 10000,
        value % 10000 / 1000,
        value % 1000 / 100,
        0,
        0,
    };
    for (int k = 6; k >= 0; --k) {
        if (digits[k] < 0)
            continue;
        if (const QImage* image = images.ImageRe(static_cast<std::uint16_t>(digits[k])))
            canvas.Draw(k * step, 0, *image);
    }
}

QString DigitsText(std::int32_t value)
{
    const std::int32_t digits[5] = {
        value / 1000000, value % 1000000 / 100000, value % 100000 / 10000, value % 10000 / 1000, value % 1000 / 100,
    };
    QString text;
    // Example: 1234 gives 0, 0, 0, 1, 2; the leading zeros are skipped, leaving "12" and then
    // "1200". A value under 100 leaves the text empty, which reads "0".
    for (const std::int32_t digit : digits)
        if (digit >= 0 && digit <= 9 && (digit > 0 || !text.isEmpty()))
            text += QChar(u'0' + digit);
    return text.isEmpty() ? QStringLiteral("0") : text + QStringLiteral("00");
}
