// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form1.h"
#include "ui_Form1.h"

#include "BestScore.h"
#include "FakeHallOfFame.h"
#include "VantoFallix.h"

#include <QTest>

#include <gtest/gtest.h>

// A game window of its own for each test, with a stand-in hall window, no
// best score, no game running and a fixed piece sequence.
class TGameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BestScore = 0;
        GameActive = false;
        Form.SetHallOfFame(&Hall);
        Board().RandomSource().FixSeed(7);
    }

    TVantoFallix& Board() { return *Form.ui->VantoFallix1; }

    void NewGame() { QTest::mouseClick(Form.ui->SpeedButton1, Qt::LeftButton); }
    // A game whose only piece is the T, entering at column 4, row 0.
    void StartTGame()
    {
        Board().SetPieces({QStringLiteral("T;clRed;3;010111000")});
        NewGame();
    }

    TForm1 Form;
    TFakeHallOfFame Hall{Form.FNewRecord};
};
