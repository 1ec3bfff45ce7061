// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads of the game window, through Qt's accessibility
// interfaces: the painted controls in words, and the focus holder.
#include "Form1.h"
#include "ui_Form1.h"

#include "GameWindowTest.h"
#include "VantoFallix.h"

#include <QAccessible>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString Text(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QStringLiteral("(no interface)");
}

using AccessibleTest = TGameWindowTest;

// The points display reads as the label and digits do, and changes as a
// landing removes a row.
TEST_F(AccessibleTest, ThePointsAreReadAsTheyChange)
{
    StartTGame();
    EXPECT_EQ(Text(Form.ui->Grid1, QAccessible::Name), "Points: 0");
    for (int column : {1, 2, 3, 7, 8, 9})
        Board().FBoard[column][20] = 1;
    Form.FPoints = 1100;
    Board().Drop();
    Form.Timer1Timer();
    ASSERT_EQ(Form.FLines, 1);
    EXPECT_EQ(Text(Form.ui->Grid1, QAccessible::Name), "Points: 1200");
}

// The well tells whether a game runs, is paused or over, as the labels do.
TEST_F(AccessibleTest, TheWellSaysWhetherAGameRunsIsPausedOrOver)
{
    QWidget* well = &Board();
    EXPECT_EQ(Text(well, QAccessible::Name), "Well");
    EXPECT_EQ(Text(well, QAccessible::Description), "No game");
    const struct {
        const char* Step;
        std::function<void()> Do;
        const char* State;
    } steps[] = {
        {"NEW GAME", [&] { NewGame(); }, "Playing"},
        {"pause", [&] { QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton); }, "Paused"},
        {"resume", [&] { QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton); }, "Playing"},
        {"game end", [&] { Form.VantoFallix1GameEnd(&Board()); }, "Game over"},
        {"NEW GAME again", [&] { NewGame(); }, "Playing"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        step.Do();
        EXPECT_EQ(Text(well, QAccessible::Description), step.State);
    }
}

// The preview is read as the name of the piece it shows.
TEST_F(AccessibleTest, TheNextPieceIsReadByItsName)
{
    Board().SetPieces({QStringLiteral("Hook;clRed;3;010111000")});
    NewGame();
    EXPECT_EQ(Text(Form.ui->NextWin, QAccessible::Name), "Next piece: Hook");
}

// The hidden focus holder, where the keyboard is as the window opens, says
// what the window is and which keys play; it stays a text box holding "Memo1".
TEST_F(AccessibleTest, TheFocusHolderSaysWhatTheWindowIsAndWhichKeysPlay)
{
    QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(Form.ui->Memo1);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->role(), QAccessible::EditableText);
    EXPECT_EQ(holder->text(QAccessible::Value), "Me\nmo\n1");
    EXPECT_TRUE(holder->text(QAccessible::Name).contains("Fallix"));
    const QString keys = holder->text(QAccessible::Description);
    for (const char* key : {"NEW GAME", "left and right arrows", "down arrow", "Ctrl", "Alt", "game pad"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key << " in " << keys.toStdString();
}

} // namespace
