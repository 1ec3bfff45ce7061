// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"
#include "Form2.h"
#include "ui_Form1.h"
#include "ui_Form2.h"

#include "PaintBox.h"
#include "Record.h"
#include "BestScore.h"
#include "Digits.h"
#include "VantoFallix.h"
#include "WindowLayout.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The part of `box` that `form` shows, in the form's logical pixels: the box
// cut by every parent up to the form (Grid1's panel shows only part of it).
QRect ShownRect(const QWidget* box, const QWidget* form)
{
    QRect shown(box->mapTo(form, QPoint(0, 0)), box->size());
    for (const QWidget* parent = box->parentWidget(); parent && parent != form; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(form, QPoint(0, 0)), parent->size());
    return shown;
}

std::string Hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0')).toStdString();
}

// Checks that every device pixel of `grabbed` lying wholly inside `shown`
// has the colour of one of the surface pixels it covers. A device pixel at x
// covers logical [x / ratio, (x + 1) / ratio): at an integer ratio n that is one
// pixel, so each logical pixel must become exactly n × n equal device pixels;
// at a fractional ratio it may be two, but a blend of them is never accepted.
void ExpectSharpCopy(const QImage& grabbed, double ratio, const QRect& shown, const QPoint& boxOrigin,
                     const QImage& surface, const char* name)
{
    SCOPED_TRACE(name);
    const int left = static_cast<int>(std::ceil(shown.left() * ratio));
    const int top = static_cast<int>(std::ceil(shown.top() * ratio));
    const int right = static_cast<int>(std::floor((shown.right() + 1) * ratio)); // excluded
    const int bottom = static_cast<int>(std::floor((shown.bottom() + 1) * ratio)); // excluded
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    const auto firstCovered = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
    const auto lastCovered = [ratio](int device) { return static_cast<int>(std::ceil((device + 1) / ratio)) - 1; };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb actual = grabbed.pixel(x, y);
            bool matches = false;
            for (int ly = firstCovered(y); ly <= lastCovered(y) && !matches; ++ly)
                for (int lx = firstCovered(x); lx <= lastCovered(x) && !matches; ++lx)
                    matches = surface.pixel(lx - boxOrigin.x(), ly - boxOrigin.y()) == actual;
            if (!matches) {
                const QString saved = QCoreApplication::applicationDirPath()
                    + QStringLiteral("/hidpi-%1x-%2-actual.png").arg(ratio).arg(QLatin1String(name));
                grabbed.save(saved);
                const int lx = firstCovered(x) - boxOrigin.x();
                const int ly = firstCovered(y) - boxOrigin.y();
                FAIL() << "device pixel " << x << ", " << y << " is " << Hex(actual) << "; the surface at " << lx
                       << ", " << ly << " is " << Hex(surface.pixel(lx, ly)) << "; window saved as "
                       << saved.toStdString();
            }
        }
    }
}

struct TBox {
    const char* Name;
    TPaintBox* Box;
};

// Grabs `window` at the scale factor CTest sets and checks each box in it.
void ExpectSharpBoxes(QWidget& window, std::initializer_list<TBox> boxes)
{
    const double expectedRatio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(expectedRatio, 1.0) << "run with QT_SCALE_FACTOR above 1, as CTest does";
    const QSize logicalSize = window.size();
    const QPixmap pixmap = window.grab();
    ASSERT_DOUBLE_EQ(pixmap.devicePixelRatio(), expectedRatio);
    // The layout stays in logical pixels; only the device pixels grow.
    ASSERT_EQ(pixmap.deviceIndependentSize().toSize(), logicalSize);
    const QImage grabbed = pixmap.toImage();
    for (const TBox& row : boxes)
        ExpectSharpCopy(grabbed, expectedRatio, ShownRect(row.Box, &window), row.Box->mapTo(&window, QPoint(0, 0)),
                        row.Box->Surface(), row.Name);
}

TEST(HiDpi, GameWindowBoardPreviewAndDigitsStaySharpBlocks)
{
    BestScore = 0;
    GameActive = false;
    TForm1 form;
    TVantoFallix& board = *form.ui->VantoFallix1;
    board.RandomSource().FixSeed(3);
    QTest::mouseClick(form.ui->SpeedButton1, Qt::LeftButton);
    // Land three pieces in different places, then bring the fourth into the well.
    board.MoveLeft();
    board.MoveLeft();
    board.Drop();
    board.MoveDown();
    board.MoveRight();
    board.MoveRight();
    board.Drop();
    board.MoveDown();
    board.Rotate(0);
    board.Drop();
    board.MoveDown();
    for (int step = 0; step < 5; ++step)
        board.MoveDown();
    form.PointsCount(9876500);
    ASSERT_EQ(form.size(), QSize(Layout::GameWidth, Layout::GameHeight));

    ExpectSharpBoxes(form, {{"board", &board}, {"next-piece", form.ui->NextWin}, {"points", form.ui->Grid1}});
}

TEST(HiDpi, HallOfFameDigitsStaySharpBlocks)
{
    TRecordStore store;
    TDigitImages digits;
    bool newRecord = false;
    TForm2 hall(store, TRecordPlace::CurrentFolder(), {digits, newRecord});
    hall.HallOfFame(4567800);

    ExpectSharpBoxes(hall, {{"hall-points", hall.ui->Grid2}});
}

} // namespace
