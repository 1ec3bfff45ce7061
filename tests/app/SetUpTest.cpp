// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "Form1.h"
#include "Form2.h"
#include "ui_Form1.h"
#include "ui_Form2.h"

#include "ActiveWindow.h"
#include "Record.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Whether the caret of this edit box blinks: a timer at half the desktop's
// flash time runs in its text control while it has the focus.
bool Blinks(QWidget* box)
{
    const int flashTime = QApplication::cursorFlashTime();
    if (flashTime <= 0)
        return false;
    for (QObject* part : box->findChildren<QObject*>())
        for (const QAbstractEventDispatcher::TimerInfo& timer : QAbstractEventDispatcher::instance()->registeredTimers(part))
            if (timer.interval == flashTime / 2)
                return true;
    return false;
}

// The program turns no blinking off for everyone: the hall window's name box
// blinks as an edit box does, and the game window's focus holder, always out
// of sight, never wakes the program to blink.
TEST(SetUp, OnlyTheNameBoxBlinks)
{
    SetUpApplication();
    TForm1 game;
    game.show();
    ASSERT_TRUE(MakeActive(game));
    ASSERT_TRUE(game.ui->Memo1->hasFocus());
    EXPECT_FALSE(Blinks(game.ui->Memo1));

    TRecordStore store;
    TForm2 hall(store, TRecordPlace::CurrentFolder(), {game.DigitImages(), game.FNewRecord});
    game.FNewRecord = true;
    hall.show();
    ASSERT_TRUE(MakeActive(hall));
    ASSERT_TRUE(hall.ui->Edit1->hasFocus());
    EXPECT_TRUE(Blinks(hall.ui->Edit1));
    hall.hide();
}

} // namespace
