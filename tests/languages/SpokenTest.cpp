// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads of the game window in the player's language:
// the painted controls' names and the well's state follow the translation.
#include "Languages.h"

#include "Form1.h"
#include "ui_Form1.h"

#include "VantoFallix.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

QString Name(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

TEST(Spoken, TheScreenReaderReadsThePointsAndThePieceInGerman)
{
    const TSpeaking german(QStringLiteral("de"));
    TForm1 form;
    TVantoFallix& board = *form.ui->VantoFallix1;
    board.SetPieces({QStringLiteral("Inverse L;clRed;3;010010110")});
    form.SpeedButton1Click();
    form.Timer1.SetEnabled(false);
    EXPECT_EQ(Name(form.ui->Grid1), QStringLiteral("Punkte: 0"));
    EXPECT_EQ(Name(form.ui->NextWin), QStringLiteral("Nächster Stein: Umgekehrtes L"));
    EXPECT_EQ(board.accessibleDescription(), QStringLiteral("Spiel läuft"));
    form.PointsCount(1200);
    EXPECT_EQ(Name(form.ui->Grid1), QStringLiteral("Punkte: 1200"));
    EXPECT_EQ(Name(form.ui->Memo1), QStringLiteral("Orvandel Fallix, das Spiel"));
}

} // namespace
