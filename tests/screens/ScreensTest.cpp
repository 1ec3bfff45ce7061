// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"
#include "Form2.h"
#include "MainForm.h"

#include "Digits.h"
#include "Record.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The layouts' screen positions count from the primary screen's top-left
// corner, whichever screens the desktop has and wherever they lie.
class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        Primary = QGuiApplication::primaryScreen()->geometry();
        if (qEnvironmentVariable("QT_QPA_PLATFORM").contains(QLatin1String("configfile="))) {
            ASSERT_EQ(QGuiApplication::screens().size(), 2);
            ASSERT_NE(Primary.topLeft(), QPoint(0, 0));
        }
    }

    // The layout position `design` on the desktop.
    QPoint OnScreen(QPoint design) const { return Primary.topLeft() + design; }

    QRect Primary;
};

TEST_F(Screens, TheSplashIsCentredOnThePrimaryScreen)
{
    TMainForm splash(TRecordPlace::CurrentFolder());
    splash.ShowCentred();
    EXPECT_EQ(splash.geometry(),
              QRect(OnScreen({(Primary.width() - 290) / 2, (Primary.height() - 93) / 2}), QSize(290, 93)));
}

// The game window stands at 352, 162 where it fits, moved just enough to fit
// on the primary screen where it does not (the two-screen desktop's primary
// is 480 pixels high: the window moves up).
TEST_F(Screens, TheGameWindowStandsOnThePrimaryScreen)
{
    TForm1 game;
    game.show();
    const QRect frame = game.frameGeometry();
    EXPECT_TRUE(Primary.contains(frame)) << "the game window stands at " << frame.x() << "," << frame.y();
    EXPECT_EQ(frame.x(), OnScreen({352, 162}).x());
    EXPECT_EQ(frame.y(), std::min(OnScreen({352, 162}).y(), Primary.bottom() + 1 - frame.height()));
}

TEST_F(Screens, TheHallWindowStandsOnThePrimaryScreen)
{
    TRecordStore store;
    TDigitImages digits;
    bool newRecord = false;
    TForm2 hall(store, TRecordPlace::CurrentFolder(), {digits, newRecord});
    QPoint position;
    QTimer::singleShot(0, &hall, [&] {
        position = hall.pos();
        hall.Label3Click();
    });
    hall.ShowModal();
    EXPECT_EQ(position, OnScreen({310, 124}));
}

} // namespace
