// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hall window with a game pad alone, through SDL's virtual joysticks.
#include "Form2.h"
#include "ui_Form2.h"

#include "ActiveWindow.h"
#include "BestScore.h"
#include "Digits.h"
#include "Keys.h"
#include "Record.h"
#include "RecordFiles.h"
#include "RepeatFollows.h"
#include "VirtualPad.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Form2PadTest : public TTempCurrentDir {
protected:
    void SetUp() override
    {
        TTempCurrentDir::SetUp();
        WriteHall("1200\r\nAnn");
        Store.SetText("1200\r\nAnn");
        BestScore = 1300;
    }
    void TearDown() override
    {
        Hall.hide();
        Pad.reset();
        TTempCurrentDir::TearDown();
    }

    void Show(bool record)
    {
        NewRecord = record;
        Hall.show();
        ASSERT_TRUE(MakeActive(Hall));
        // Pads are read while a window of the program is active.
        if (!Pad)
            Pad = PlugInPad();
    }

    // The name box's text, with the caret as '|'.
    QString NameWithCaret() const
    {
        QString text = Hall.ui->Edit1->text();
        return text.insert(Hall.ui->Edit1->cursorPosition(), u'|');
    }

    TKeyRepeat& Repeat() { return Hall.findChild<TKeyPreview*>()->Repeat; }

    std::unique_ptr<TVirtualPad> Pad;
    TRecordStore Store;
    TDigitImages Digits;
    bool NewRecord = false;
    TForm2 Hall{Store, TRecordPlace::CurrentFolder(), {Digits, NewRecord}};
};

// The offered name is written over arcade-style: up and down turn the
// character at the caret round A-Z, a-z, 0-9 and space, left and right move
// the caret; south saves as Enter does, and the window then closes with south.
TEST_F(Form2PadTest, ARecordEnteredAndSavedWithThePadAloneThenClosed)
{
    Show(true);
    ASSERT_EQ(Hall.ui->Edit1->selectedText(), "Unnamed");
    const struct {
        SDL_GameControllerButton Button;
        const char* Shows;
    } steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "|Tnnamed"}, // the offered name's first character
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "|Unnamed"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "U|nnamed"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "U|onamed"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "|Uonamed"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "|Uonamed"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "U|onamed"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Uo|named"},
    };
    for (const auto& step : steps) {
        Tap(*Pad, step.Button);
        EXPECT_EQ(NameWithCaret(), step.Shows);
    }
    // The stick turns as the D-pad does.
    Pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(NameWithCaret(), "Uo|oamed");
    Tap(*Pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(ReadHall(), QByteArray("1300\r\nUooamed"));
    EXPECT_EQ(Hall.ui->Label2->text(), "Uooamed");
    EXPECT_FALSE(Hall.ui->Edit1->isVisible());
    EXPECT_TRUE(Hall.isVisible());
    Tap(*Pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Hall.isVisible());
    EXPECT_EQ(ReadHall(), QByteArray("1300\r\nUooamed"));
}

// The turn goes round at both ends and between the kinds of character; past
// the name's end it adds one; characters outside the round go to its ends,
// whole, however many code units they take.
TEST_F(Form2PadTest, TurnsGoRoundTheCharacters)
{
    const struct {
        const char* Name;
        const char* Text;
        int Caret;
        SDL_GameControllerButton Button;
        const char* Shows;
    } rows[] = {
        {"ZToLowerA", "Z", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|a"},
        {"LowerZToDigit", "z", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|0"},
        {"NineToSpace", "9", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "| "},
        {"SpaceRoundToA", " ", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|A"},
        {"ARoundToSpace", "A", 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "| "},
        {"PastTheEndAddsA", "Bo", 2, SDL_CONTROLLER_BUTTON_DPAD_UP, "Bo|A"},
        {"OutsideTheRoundUp", "-", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|A"},
        {"OutsideTheRoundDown", "é", 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "| "},
        // A character is turned whole: one outside the basic plane, one with
        // a mark or modifier after it.
        {"EmojiUp", "😀b", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|Ab"},
        {"EmojiDown", "😀b", 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "| b"},
        {"EmojiLast", "b😀", 1, SDL_CONTROLLER_BUTTON_DPAD_UP, "b|A"},
        {"EmojiWithSkinTone", "👍🏽b", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|Ab"},
        {"LetterWithMark", "e\u0301b", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, "|Ab"},
    };
    Show(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Hall.ui->Edit1->setText(QString::fromUtf8(row.Text));
        Hall.ui->Edit1->setCursorPosition(row.Caret);
        Tap(*Pad, row.Button);
        EXPECT_EQ(NameWithCaret(), QString::fromUtf8(row.Shows));
    }
}

// Held, a direction repeats at the desktop's rate, as a held key would; the
// keyboard's up and down still leave the name alone.
TEST_F(Form2PadTest, AHeldDirectionRepeatsAndTheKeyboardIsAsBefore)
{
    Show(true);
    Hall.ui->Edit1->setText("A");
    Hall.ui->Edit1->setCursorPosition(0);
    Pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_TRUE(RepeatFollows(Repeat()));
    EXPECT_TRUE(RepeatFollows(Repeat()));
    Pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_FALSE(RepeatFollows(Repeat()));
    EXPECT_EQ(NameWithCaret(), "|D");
    QTest::keyClick(Hall.windowHandle(), Qt::Key_Up);
    QTest::keyClick(Hall.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(Hall.ui->Edit1->text(), "D");
    EXPECT_FALSE(RepeatFollows(Repeat())) << "the keyboard's keys repeat by themselves";
}

// East closes the window as " x" does, whatever it shows, and saves nothing;
// south closes the window that shows the record only.
TEST_F(Form2PadTest, EastClosesAndSouthClosesTheRecordShown)
{
    const struct {
        const char* Name;
        bool Record;
        SDL_GameControllerButton Button;
    } rows[] = {
        {"EntryEast", true, SDL_CONTROLLER_BUTTON_B},
        {"ShownEast", false, SDL_CONTROLLER_BUTTON_B},
        {"ShownSouth", false, SDL_CONTROLLER_BUTTON_A},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Show(row.Record);
        Tap(*Pad, row.Button);
        EXPECT_FALSE(Hall.isVisible());
        EXPECT_EQ(Hall.result(), QDialog::Rejected);
        EXPECT_EQ(ReadHall(), QByteArray("1200\r\nAnn"));
    }
}

} // namespace
