// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"
#include "ui_Form1.h"

#include "ActiveWindow.h"
#include "Application.h"
#include "BestScore.h"
#include "FakeHallOfFame.h"
#include "GameWindowTest.h"
#include "SameImage.h"
#include "VantoFallix.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// A seed under which a game of two pieces starts with the second falling and the first announced.
constexpr std::uint32_t SeedDotThenBlock = 3;

class Form1Test : public TGameWindowTest {
protected:
    // One key-down as the platform delivers it (QTest would press the modifier keys first).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Form.ui->Memo1, &event);
    }

    // Fills row 1 under the entering piece so that its next step ends the game.
    void BlockTheEntry()
    {
        for (int column = 1; column <= 9; ++column)
            Board().FBoard[column][1] = column == 1 ? 0 : 1;
    }
};

struct TKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int PosX;
    int PosY;
    bool Rotated;
    bool Landed;
};

const TKeyCase KeyCases[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, 3, 0, false, false},
    {"Right", Qt::Key_Right, Qt::NoModifier, 5, 0, false, false},
    {"Down", Qt::Key_Down, Qt::NoModifier, 4, 1, false, false},
    {"UpDoesNothing", Qt::Key_Up, Qt::NoModifier, 4, 0, false, false},
    {"OtherKeyDoesNothing", Qt::Key_A, Qt::NoModifier, 4, 0, false, false},
    {"LoneCtrlRotates", Qt::Key_Control, Qt::NoModifier, 4, 0, true, false},
    {"CtrlLeftRotatesAndMoves", Qt::Key_Left, Qt::ControlModifier, 3, 0, true, false},
    {"CtrlShiftLeftOnlyMoves", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 3, 0, false, false},
    {"ShiftRightMoves", Qt::Key_Right, Qt::ShiftModifier, 5, 0, false, false},
    {"LoneShiftDoesNothing", Qt::Key_Shift, Qt::NoModifier, 4, 0, false, false},
    {"LoneAltDrops", Qt::Key_Alt, Qt::NoModifier, 4, 19, false, false},
    {"AltWithALetterDrops", Qt::Key_X, Qt::AltModifier, 4, 19, false, false},
    {"AltDownDropsAndLands", Qt::Key_Down, Qt::AltModifier, 4, 0, false, true},
    {"CtrlAltDoesNeither", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, 3, 0, false, false},
    {"KeypadModifierIsNoModifier", Qt::Key_Left, Qt::KeypadModifier, 3, 0, false, false},
};

TEST_F(Form1Test, KeysActOnTheFallingPiece)
{
    for (const TKeyCase& row : KeyCases) {
        SCOPED_TRACE(row.Name);
        StartTGame();
        const TPieceMatrix entry = Board().FCurrent->Matrix;
        ASSERT_EQ(Board().FPosX, 4);
        ASSERT_EQ(Board().FPosY, 0);
        Key(row.Key, row.Modifiers);
        EXPECT_EQ(Board().FPosX, row.PosX);
        EXPECT_EQ(Board().FPosY, row.PosY);
        EXPECT_EQ(Board().FCurrent->Matrix, row.Rotated ? RotateMatrix(entry, 3, 0) : entry);
        EXPECT_EQ(Board().FBoard[4][20] != 0, row.Landed);
    }
}

TEST_F(Form1Test, KeysDoNothingOutsideARunningGame)
{
    const auto pressAll = [this] {
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Control, Qt::Key_Alt})
            Key(key);
    };
    pressAll(); // before the first NEW GAME
    EXPECT_FALSE(Board().FCurrent.has_value());

    StartTGame();
    QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton);
    ASSERT_EQ(Form.ui->Label8->text(), "Paused...");
    pressAll();
    EXPECT_EQ(Board().FPosX, 4);
    EXPECT_EQ(Board().FPosY, 0);

    QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton);
    BlockTheEntry();
    Form.Timer1Timer();
    ASSERT_FALSE(Form.ui->Label5->isHidden());
    const auto cells = Board().FBoard;
    pressAll();
    EXPECT_EQ(Board().FBoard, cells);
}

struct TEditKeys {
    const char* Name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
};

const TEditKeys EditKeyCases[] = {
    {"CtrlV", {{Qt::Key_V, Qt::ControlModifier}}},
    {"ShiftInsert", {{Qt::Key_Insert, Qt::ShiftModifier}}},
    {"CtrlShiftInsert", {{Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier}}},
    {"PasteKey", {{Qt::Key_Paste, Qt::NoModifier}}},
    {"SelectAllThenCtrlX", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}}},
    {"SelectAllThenShiftDelete", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier}}},
    {"TypeThenUndoRedo", {{Qt::Key_Q, Qt::NoModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}}},
};

// Ctrl turns the piece, so Ctrl+V is an easy slip. Qt 6.4 crashes pasting an
// empty clipboard (one that holds no format, as on a fresh desktop) into an
// editable text box; nothing typed into the focus holder counts anyway, so no
// key and no drop may edit it.
TEST_F(Form1Test, NoKeyOrDropEditsTheFocusHolder)
{
    QPlainTextEdit* memo = Form.ui->Memo1;
    const QString laidOut = memo->toPlainText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const bool emptyClipboard : {false, true}) {
        for (const bool inGame : {false, true}) {
            for (const TEditKeys& row : EditKeyCases) {
                SCOPED_TRACE(std::string(row.Name) + (emptyClipboard ? ", empty clipboard" : ", text copied")
                             + (inGame ? ", in a game" : ", no game"));
                if (emptyClipboard)
                    clipboard->setMimeData(new QMimeData);
                else
                    clipboard->setText(QStringLiteral("xyz"));
                if (inGame)
                    StartTGame();
                for (const auto& [key, modifiers] : row.Keys) {
                    const QString text = key == Qt::Key_Q && modifiers == Qt::NoModifier ? QStringLiteral("q") : QString();
                    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
                    QApplication::sendEvent(memo, &event);
                }
                EXPECT_EQ(memo->toPlainText().toStdString(), laidOut.toStdString());
                EXPECT_EQ(clipboard->text().toStdString(), emptyClipboard ? "" : "xyz");
            }
        }
    }

    QMimeData dragged;
    dragged.setText(QStringLiteral("xyz"));
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &drop);
    EXPECT_EQ(memo->toPlainText().toStdString(), laidOut.toStdString());
    clipboard->clear();
}

// The focus holder, out of sight, takes no composed input, so a game never
// makes Qt load the keyboard's compose table.
TEST_F(Form1Test, TheFocusHolderTakesNoComposedInput)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(Form.ui->Memo1, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
}

TEST_F(Form1Test, PauseStopsTheStepsAndResumeStartsThemAgain)
{
    StartTGame();
    EXPECT_TRUE(Form.Timer1.Enabled());
    EXPECT_TRUE(Form.ui->SpeedButton3->isEnabled());

    QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton);
    EXPECT_FALSE(Form.Timer1.Enabled());
    EXPECT_FALSE(GameActive);
    EXPECT_EQ(Form.ui->Label8->text(), "Paused...");

    QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton);
    EXPECT_TRUE(Form.Timer1.Enabled());
    EXPECT_TRUE(GameActive);
    EXPECT_EQ(Form.ui->Label8->text(), "");

    // NEW GAME while paused starts a running game.
    QTest::mouseClick(Form.ui->SpeedButton3, Qt::LeftButton);
    NewGame();
    EXPECT_EQ(Form.ui->Label8->text(), "");
    EXPECT_TRUE(Form.Timer1.Enabled());
    EXPECT_TRUE(GameActive);
}

// "||" is disabled outside a game and must look it: greyed, not in the text
// colour of the enabled buttons, yet still there to see on the silver.
TEST_F(Form1Test, ThePauseButtonIsGreyedWhileDisabled)
{
    Form.show();
    QToolButton* pause = Form.ui->SpeedButton3;
    const QRgb silver = qRgb(192, 192, 192);
    // The colours of the button's pixels other than the window's silver.
    const auto drawn = [&] {
        const QImage image = Form.grab(pause->geometry()).toImage();
        std::map<QRgb, int> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != (silver & 0xFFFFFF))
                    ++colours[image.pixel(x, y) & 0xFFFFFF];
        return colours;
    };
    const auto count = [](const std::map<QRgb, int>& colours) {
        int n = 0;
        for (const auto& [colour, pixels] : colours)
            n += pixels;
        return n;
    };
    const QRgb enabledText = pause->palette().color(QPalette::Active, QPalette::WindowText).rgb() & 0xFFFFFF;
    const QRgb greyed = pause->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb() & 0xFFFFFF;

    const auto atStart = drawn();
    StartTGame();
    ASSERT_TRUE(pause->isEnabled());
    const auto inGame = drawn();
    BlockTheEntry();
    Form.Timer1Timer();
    ASSERT_FALSE(pause->isEnabled());
    const auto afterTheGame = drawn();

    EXPECT_GT(inGame.count(enabledText), 0u);
    EXPECT_EQ(inGame.count(greyed), 0u);
    for (const auto* disabled : {&atStart, &afterTheGame}) {
        EXPECT_EQ(disabled->count(enabledText), 0u);
        EXPECT_GT(disabled->count(greyed), 0u);
        // The same two bars, in grey that stands out from the silver.
        EXPECT_EQ(count(*disabled), count(inGame));
        EXPECT_GE(std::abs(qGray(silver) - qGray(greyed)), 48);
    }
}

TEST_F(Form1Test, NewGameDuringAGameStartsAfreshWithThePreviewedPiece)
{
    NewGame();
    Form.VantoFallix1LineFull(&Board(), 2);
    ASSERT_EQ(Form.FPoints, 400);
    ASSERT_EQ(Form.ui->Label2->text(), "2");
    const int previewed = Board().FNextIndex;
    BestScore = -5;

    NewGame();
    EXPECT_EQ(Form.FPoints, 0);
    EXPECT_EQ(Form.FLines, 0);
    EXPECT_EQ(Form.ui->Label2->text(), "0");
    EXPECT_EQ(Board().FCurrentIndex, previewed);
    EXPECT_TRUE(Form.ui->Label5->isHidden());
    EXPECT_EQ(Hall.ShowModalCalls, 0);
    EXPECT_EQ(BestScore, -5);
    EXPECT_FALSE(Form.FNewRecord);
}

struct TEndCase {
    const char* Name;
    std::int32_t Best;
    std::int32_t Points;
    bool Record;
};

const TEndCase EndCases[] = {
    {"MorePointsIsARecord", 1200, 1300, true},
    {"EqualPointsIsNoRecord", 1200, 1200, false},
    {"FewerPointsIsNoRecord", 1200, 100, false},
    {"ZeroBeatsANegativeBest", -5, 0, true},
};

TEST_F(Form1Test, GameEndComparesWithTheBestScore)
{
    for (const TEndCase& row : EndCases) {
        SCOPED_TRACE(row.Name);
        Hall.ShowModalCalls = 0;
        Hall.NewRecordSeen = false;
        Form.FNewRecord = false;
        BestScore = row.Best;
        StartTGame();
        Form.FPoints = row.Points;
        BlockTheEntry();
        Form.Timer1Timer();

        EXPECT_FALSE(Form.Timer1.Enabled());
        EXPECT_FALSE(GameActive);
        EXPECT_FALSE(Form.ui->Label5->isHidden());
        EXPECT_FALSE(Form.ui->SpeedButton3->isEnabled());
        EXPECT_EQ(Hall.ShowModalCalls, row.Record ? 1 : 0);
        EXPECT_EQ(Hall.NewRecordSeen, row.Record);
        EXPECT_EQ(BestScore, row.Record ? row.Points : row.Best);
    }
}

TEST_F(Form1Test, LineClearsCountAndSetTheSpeed)
{
    StartTGame();
    for (int i = 0; i < 3; ++i)
        Form.VantoFallix1LineFull(&Board(), 4); // 4800 points
    EXPECT_EQ(Form.Timer1.Interval(), 1000);
    Form.VantoFallix1LineFull(&Board(), 1); // 4900
    Form.VantoFallix1LineFull(&Board(), 1); // 5000: on the bound
    EXPECT_EQ(Form.Timer1.Interval(), 1000);
    Form.VantoFallix1LineFull(&Board(), 1);
    EXPECT_EQ(Form.FPoints, 5100);
    EXPECT_EQ(Form.FLines, 15);
    EXPECT_EQ(Form.ui->Label2->text(), "15");
    EXPECT_EQ(Form.Timer1.Interval(), 850);

    // The interval is never reset: the next game starts where this one left it.
    NewGame();
    EXPECT_EQ(Form.Timer1.Interval(), 850);
}

// A landing through the window's own step reaches the line handler: the
// lines label, the points display and the step interval change together.
TEST_F(Form1Test, ALandingThatFillsARowIsCountedShownAndSpeedsTheSteps)
{
    StartTGame();
    // Row 20 full but for the three cells under the T's flat side.
    for (int column : {1, 2, 3, 7, 8, 9})
        Board().FBoard[column][20] = 1;
    Form.FPoints = 5000; // one row more passes the first bound of the speed table
    ASSERT_EQ(Form.Timer1.Interval(), 1000);
    Board().Drop();
    ASSERT_EQ(Board().FPosY, 19);

    Form.Timer1Timer();

    EXPECT_EQ(Form.FLines, 1);
    EXPECT_EQ(Form.FPoints, 5100);
    EXPECT_EQ(Form.ui->Label2->text(), "1");
    QImage points(97, 33, QImage::Format_RGB32);
    points.fill(Qt::black);
    TCanvas canvas(&points);
    DrawDigits(canvas, 5100, Form.DigitImages());
    EXPECT_TRUE(SameImage(Form.ui->Grid1->Surface(), points, "Grid1_5100"));
    EXPECT_EQ(Form.Timer1.Interval(), 850);
}

// The 64 × 64 next-piece preview: silver, with the given cells (column, row
// from 1) of 16 pixels in black.
QImage Preview(std::initializer_list<std::pair<int, int>> cells)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    for (const auto& [column, row] : cells)
        for (int y = (row - 1) * 16 + 1; y < row * 16; ++y)
            for (int x = (column - 1) * 16 + 1; x < column * 16; ++x)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

TEST_F(Form1Test, NextPiecePreviewShowsTheAnnouncedPieceNotTheFallingOne)
{
    const QImage block = Preview({{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    const QImage dot = Preview({{1, 1}});
    // With this seed the first game brings the dot and announces the block.
    Board().RandomSource().FixSeed(SeedDotThenBlock);
    Board().SetPieces({QStringLiteral("Block;clBlack;2;1111"), QStringLiteral("Dot;clBlack;1;1")});
    NewGame();
    ASSERT_EQ(Board().FCurrentIndex, 1);
    ASSERT_EQ(Board().FNextIndex, 0);
    EXPECT_TRUE(SameImage(Form.ui->NextWin->Surface(), block, "NextWin_block"));

    // The block comes in and the next announcement is drawn over it.
    Board().Drop();
    Form.Timer1Timer();
    ASSERT_EQ(Board().FCurrentIndex, 0);
    EXPECT_TRUE(SameImage(Form.ui->NextWin->Surface(), Board().FNextIndex == 0 ? block : dot, "NextWin_after"));

    EXPECT_EQ(Form.ui->CurrWin->Surface().size(), QSize(80, 80));
    EXPECT_TRUE(Form.ui->CurrWin->isHidden());
    EXPECT_TRUE(Form.ui->Label7->isHidden());
}

TEST_F(Form1Test, ClosingTheGameWindowClosesTheMainWindow)
{
    QWidget mainForm;
    mainForm.show();
    Form.SetMainForm(&mainForm);
    Form.show();
    EXPECT_TRUE(Form.close());
    EXPECT_FALSE(mainForm.isVisible());
}

// Rules every layout of the game window keeps, whatever it places where.
TEST_F(Form1Test, LayoutKeepsTheKeysForTheGameAndItsTextPlain)
{
    // A button with the focus would take keys meant for the falling piece.
    const QList<QAbstractButton*> buttons = Form.findChildren<QAbstractButton*>();
    EXPECT_EQ(buttons.size(), 3);
    for (const QAbstractButton* button : buttons)
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    // Label text is never read as markup.
    const QList<QLabel*> labels = Form.findChildren<QLabel*>();
    EXPECT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(Form1Test, TheWindowStartsIdle)
{
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Form.ui->SpeedButton3->isEnabled());
    EXPECT_TRUE(Form.ui->Label5->isHidden());
    EXPECT_FALSE(Form.Timer1.Enabled());
    EXPECT_FALSE(Board().FCurrent.has_value());
    EXPECT_EQ(Board().Pieces().size(), 7);
}

// The focus holder lies out of sight: the keyboard's context-menu request (the
// Menu key, or Shift+F10 where the desktop maps it so), which the window system
// hands the window for its focused control, opens no menu there to take the keyboard.
TEST_F(Form1Test, TheKeyboardsContextMenuRequestOpensNoMenu)
{
    Form.show();
    ASSERT_TRUE(MakeActive(Form));
    ASSERT_TRUE(Form.ui->Memo1->hasFocus());
    QWidget* opened = nullptr;
    QTimer::singleShot(0, &Form, [&] {
        opened = QApplication::activePopupWidget();
        if (opened)
            opened->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(Form.windowHandle(), &request);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, nullptr) << "a menu opened";
}

// While the hall window is open modally, a close of the game window that the
// desktop asks for waits: on X11 Qt holds it back itself, but a Wayland
// compositor's request (sway's kill, a task bar's Close) reaches the window
// as a plain close of it. The program, and the record being entered, stay.
TEST_F(Form1Test, AClosingRequestWaitsWhileTheHallWindowIsOpen)
{
    QWidget mainForm;
    mainForm.show();
    Form.SetMainForm(&mainForm);
    Form.show();
    QDialog hallWindow(&Form);
    bool stayed = false;
    QTimer::singleShot(0, &hallWindow, [&] {
        Form.windowHandle()->close(); // as Qt's Wayland plugin passes the compositor's request on
        stayed = Form.isVisible() && mainForm.isVisible();
        hallWindow.reject();
    });
    hallWindow.exec();
    EXPECT_TRUE(stayed);
    // Once the hall window is closed, closing goes ahead.
    EXPECT_TRUE(Form.close());
    EXPECT_FALSE(mainForm.isVisible());
}

} // namespace
