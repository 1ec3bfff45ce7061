// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form1.h"
#include "ui_Form1.h"

#include "BestScore.h"
#include "FakeHallOfFame.h"
#include "VantoFallix.h"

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

    TForm1 Form;
    TFakeHallOfFame Hall{Form.FNewRecord};
};
