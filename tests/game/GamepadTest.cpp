// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Game pads on the real game window, through SDL's virtual joysticks: what a
// pad plugged in looks like to the program, down to its buttons and stick.
#include "Form1.h"
#include "ui_Form1.h"

#include "ActiveWindow.h"
#include "BestScore.h"
#include "FakeHallOfFame.h"
#include "GameWindowTest.h"
#include "Gamepad.h"
#include "RepeatFollows.h"
#include "VirtualPad.h"
#include "VantoFallix.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition);
}

// The game window shown and active, its pads' library loaded, a game of T
// pieces entering at column 4, row 0, its step timer off.
class GamepadTest : public TGameWindowTest {
protected:
    void SetUp() override
    {
        TGameWindowTest::SetUp();
        Form.show();
        ASSERT_TRUE(MakeActive(Form));
        TGamepads::Program().Open();
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    }

    TKeyRepeat& Repeat() { return Form.findChild<TKeyPreview*>()->Repeat; }

    // The piece moves only as the pad moves it.
    void StartStillTGame()
    {
        StartTGame();
        Form.Timer1.SetEnabled(false);
    }
};

struct TPadCase {
    const char* Name;
    int Button;             // an SDL game controller button, or -1 for the stick
    SDL_GameControllerAxis Axis;
    Sint16 Value;
    int PosX;
    int PosY;
    bool Rotated;
};

constexpr int Stick = -1;

const TPadCase PadCases[] = {
    {"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {}, 0, 3, 0, false},
    {"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {}, 0, 5, 0, false},
    {"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {}, 0, 4, 1, false},
    {"StickLeft", Stick, SDL_CONTROLLER_AXIS_LEFTX, -32768, 3, 0, false},
    {"StickRight", Stick, SDL_CONTROLLER_AXIS_LEFTX, 32767, 5, 0, false},
    {"StickDown", Stick, SDL_CONTROLLER_AXIS_LEFTY, 32767, 4, 1, false},
    {"SouthTurnsAsCtrl", SDL_CONTROLLER_BUTTON_A, {}, 0, 4, 0, true},
    {"EastDropsAsAlt", SDL_CONTROLLER_BUTTON_B, {}, 0, 4, 19, false},
    {"DpadUpDoesNothing", SDL_CONTROLLER_BUTTON_DPAD_UP, {}, 0, 4, 0, false},
    {"WestDoesNothing", SDL_CONTROLLER_BUTTON_X, {}, 0, 4, 0, false},
    {"StickUpDoesNothing", Stick, SDL_CONTROLLER_AXIS_LEFTY, -32768, 4, 0, false},
    {"StickHalfwayDoesNothing", Stick, SDL_CONTROLLER_AXIS_LEFTX, -12000, 4, 0, false},
};

TEST_F(GamepadTest, ButtonsAndStickActAsTheirKeys)
{
    auto pad = PlugInPad();
    for (const TPadCase& row : PadCases) {
        SCOPED_TRACE(row.Name);
        StartStillTGame();
        const TPieceMatrix entry = Board().FCurrent->Matrix;
        if (row.Button == Stick)
            pad->Axis(row.Axis, row.Value);
        else
            pad->Button(static_cast<SDL_GameControllerButton>(row.Button), true);
        EXPECT_EQ(Board().FPosX, row.PosX);
        EXPECT_EQ(Board().FPosY, row.PosY);
        EXPECT_EQ(Board().FCurrent->Matrix != entry, row.Rotated);
        if (row.Button == Stick)
            pad->Axis(row.Axis, 0);
        else
            pad->Button(static_cast<SDL_GameControllerButton>(row.Button), false);
        EXPECT_FALSE(RepeatFollows(Repeat()));
    }
}

// A held button repeats as a held key, at the desktop's delay and rate, and
// stops on its release, on another press, and when its pad is unplugged.
TEST_F(GamepadTest, HeldButtonsRepeatUntilLetGo)
{
    auto pad = PlugInPad();
    StartStillTGame();
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    const int column = Board().FPosX;
    EXPECT_TRUE(RepeatFollows(Repeat()));
    EXPECT_EQ(Board().FPosX, column - 1);
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_FALSE(RepeatFollows(Repeat()));

    // Another press, from the same pad or another, takes over.
    auto other = PlugInPad();
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(RepeatFollows(Repeat()));
    const TPieceMatrix turned = Board().FCurrent->Matrix;
    other->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    const int right = Board().FPosX;
    Repeat().Timer.OnTimer();
    EXPECT_EQ(Board().FPosX, right + 1) << "the right press repeats";
    EXPECT_EQ(Board().FCurrent->Matrix, turned) << "the south button's repeat ended";
    // The first pad's release is not the second's.
    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(RepeatFollows(Repeat()));
    other->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);

    // Unplugged while held: the repeat ends with it.
    other->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_TRUE(RepeatFollows(Repeat()));
    other->Unplug();
    EXPECT_TRUE(WaitFor([&] { return !other->TakenIn(); }));
    EXPECT_FALSE(RepeatFollows(Repeat()));
}

// Pads come and go during a game, and each acts while it is there.
TEST_F(GamepadTest, PadsPluggedInAndOutDuringAGame)
{
    StartStillTGame();
    auto first = PlugInPad();
    auto second = PlugInPad();
    Tap(*first, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Tap(*second, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Board().FPosX, 2);
    first->Unplug();
    ASSERT_TRUE(WaitFor([&] { return !first->TakenIn(); }));
    Tap(*second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    auto third = PlugInPad();
    Tap(*third, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Board().FPosX, 4);
}

// Only the active window takes a pad's input, and nothing pressed while
// another window was active acts once the game window is back.
TEST_F(GamepadTest, InputOnlyWhileTheWindowIsActive)
{
    auto pad = PlugInPad();
    StartStillTGame();
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(RepeatFollows(Repeat()));
    QWidget other;
    other.resize(50, 50);
    other.show();
    ASSERT_TRUE(MakeActive(other));
    EXPECT_FALSE(RepeatFollows(Repeat()));
    const int column = Board().FPosX;
    const TPieceMatrix entry = Board().FCurrent->Matrix;
    // Pressed while another window is active, and held until the game's is back.
    const SDL_GameControllerButton held[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,
                                             SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START};
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, false);
    for (SDL_GameControllerButton button : held)
        pad->Button(button, true, false);
    other.hide();
    ASSERT_TRUE(MakeActive(Form));
    for (SDL_GameControllerButton button : held) {
        pad->Button(button, true); // read by now
        pad->Button(button, false);
    }
    EXPECT_EQ(Board().FPosX, column);
    EXPECT_EQ(Board().FPosY, 0);
    EXPECT_EQ(Board().FCurrent->Matrix, entry);
    EXPECT_TRUE(GameActive) << "Start pressed elsewhere paused the game";
    EXPECT_FALSE(RepeatFollows(Repeat()));
    Tap(*pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Board().FPosX, column + 1);
}

// Start: "||" while a game runs or is paused, NEW GAME when none runs.
TEST_F(GamepadTest, StartPausesResumesAndStartsGames)
{
    auto pad = PlugInPad();
    const auto state = [&] {
        return std::make_pair(GameActive, Form.ui->Label8->text());
    };
    const auto paused = std::make_pair(false, QStringLiteral("Paused..."));
    const auto running = std::make_pair(true, QString());

    Tap(*pad, SDL_CONTROLLER_BUTTON_START); // idle: a new game
    EXPECT_EQ(state(), running);
    Form.Timer1.SetEnabled(false);
    Tap(*pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const int column = Board().FPosX;
    Tap(*pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(state(), paused);
    Tap(*pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(state(), running);
    EXPECT_EQ(Board().FPosX, column) << "the game runs on, not afresh";

    // Over: Start begins the next game.
    Form.VantoFallix1GameEnd(&Board());
    ASSERT_FALSE(Form.ui->Label5->isHidden());
    Tap(*pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(state(), running);
    EXPECT_TRUE(Form.ui->Label5->isHidden());
}

} // namespace
