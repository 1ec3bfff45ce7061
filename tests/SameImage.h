// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

// Equal images, compared by the RGB of each pixel; otherwise the first
// differing pixel with both colours, and the actual image saved beside the
// test binary as <name>.png.
inline ::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected, const std::string& name)
{
    auto fail = [&](const QString& what) {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromStdString(name) + ".png");
        actual.save(path);
        return ::testing::AssertionFailure() << what.toStdString() << " (actual saved as " << path.toStdString() << ")";
    };
    if (actual.size() != expected.size())
        return fail(QStringLiteral("size %1 x %2, expected %3 x %4")
                        .arg(actual.width())
                        .arg(actual.height())
                        .arg(expected.width())
                        .arg(expected.height()));
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb got = actual.pixel(x, y) & 0xFFFFFF;
            const QRgb want = expected.pixel(x, y) & 0xFFFFFF;
            if (got != want)
                return fail(QStringLiteral("first difference at (%1, %2): #%3, expected #%4")
                                .arg(x)
                                .arg(y)
                                .arg(got, 6, 16, QChar(u'0'))
                                .arg(want, 6, 16, QChar(u'0')));
        }
    }
    return ::testing::AssertionSuccess();
}
