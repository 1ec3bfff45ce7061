// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form2.h"
#include "ui_Form2.h"

#include "BestScore.h"
#include "Digits.h"
#include "Record.h"
#include "RecordFiles.h"
#include "ShownErrors.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Seven digit positions of a 9-pixel glyph with 2-pixel gaps.
std::vector<int> ShownDigits(const QImage& surface, const TDigitImages& digits)
{
    std::vector<int> shown;
    for (int k = 0; k < 7; ++k) {
        int match = -1;
        for (int d = 0; d <= 9 && match < 0; ++d)
            if (surface.copy(k * 11, 0, 9, 13).convertToFormat(QImage::Format_RGB32)
                == digits.ImageRe(static_cast<std::uint16_t>(d))->convertToFormat(QImage::Format_RGB32))
                match = d;
        shown.push_back(match);
    }
    return shown;
}

class Form2Test : public TTempCurrentDir {
protected:
    void SetUp() override
    {
        TTempCurrentDir::SetUp();
        BestScore = 0;
    }
    void TearDown() override
    {
        Hall.hide();
        TTempCurrentDir::TearDown();
    }

    void Show()
    {
        Hall.show();
        // Active as a desktop makes a window it shows, so that keys reach its focus.
        Hall.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Hall));
        Hall.Timer1Timer();
    }

    TRecordStore Store;
    // The game window's part: its digit images and its new-record flag.
    TDigitImages Digits;
    bool NewRecord = false;
    TForm2 Hall{Store, {Digits, NewRecord}};
};

TEST_F(Form2Test, AfterARecordTheNameBoxOffersUnnamedSelectedAndTheOldRecord)
{
    Store.SetText("1200\r\nAnn");
    NewRecord = true;
    BestScore = 1300;
    Show();
    EXPECT_FALSE(NewRecord);
    EXPECT_EQ(Hall.ui->Label2->text(), "Ann");
    EXPECT_TRUE(Hall.ui->Edit1->isVisible());
    EXPECT_TRUE(Hall.ui->save1->isVisible());
    EXPECT_EQ(Hall.ui->Edit1->selectedText(), "Unnamed");
    EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>{0, 0, 0, 1, 2, 0, 0}));
    EXPECT_TRUE(Hall.Timer1.Enabled());
}

// Dead keys and compose sequences reach the name box through the input method.
TEST_F(Form2Test, TheNameBoxTakesComposedInput)
{
    const auto acceptsInputMethod = [](QWidget* widget) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(widget, &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    NewRecord = true;
    Show();
    EXPECT_TRUE(acceptsInputMethod(Hall.ui->Edit1));
}

TEST_F(Form2Test, EnterSavesLikeTheSaveButton)
{
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "Save");
        WriteHall("1200\r\nAnn");
        Store.SetText("1200\r\nAnn");
        NewRecord = true;
        BestScore = 1300;
        Show();
        QTest::keyClicks(Hall.ui->Edit1, "Eve");
        if (byEnter)
            QTest::keyClick(Hall.ui->Edit1, Qt::Key_Return);
        else
            QTest::mouseClick(Hall.ui->save1, Qt::LeftButton);
        EXPECT_EQ(ReadHall(), QByteArray("1300\r\nEve"));
        EXPECT_EQ(Hall.ui->Label2->text(), "Eve");
        EXPECT_FALSE(Hall.ui->Edit1->isVisible());
        EXPECT_FALSE(Hall.ui->save1->isVisible());
        EXPECT_TRUE(Hall.isVisible());
        EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>{0, 0, 0, 1, 3, 0, 0}));
        Hall.hide();
        Hall.ui->Edit1->setText("Unnamed");
    }
}

// A fresh desktop's clipboard holds no format at all; Qt 6.4 crashes pasting
// that into a multi-line text box. The name box's edit actions must all
// survive it, and paste as usual once a name was copied.
TEST_F(Form2Test, TheNameBoxsEditActionsSurviveAnEmptyClipboard)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> editKeys[] = {
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Paste, Qt::NoModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_A, Qt::ControlModifier},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    NewRecord = true;
    Show();
    for (const auto& [key, modifiers] : editKeys) {
        clipboard->setMimeData(new QMimeData);
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Hall.ui->Edit1, &event);
    }
    QMimeData nothing;
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Hall.ui->Edit1, &drop);
    EXPECT_TRUE(Hall.ui->Edit1->isVisible());

    clipboard->setText(QStringLiteral("Bea"));
    Hall.ui->Edit1->selectAll();
    QTest::keyClick(Hall.ui->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Hall.ui->Edit1->text().toStdString(), "Bea");
    clipboard->clear();
}

TEST_F(Form2Test, TheNameBoxKeepsTheLastNameForTheNextRecord)
{
    NewRecord = true;
    BestScore = 100;
    Show();
    QTest::keyClicks(Hall.ui->Edit1, "Eve");
    QTest::keyClick(Hall.ui->Edit1, Qt::Key_Return);
    Hall.hide();

    NewRecord = true;
    BestScore = 200;
    Show();
    EXPECT_EQ(Hall.ui->Edit1->selectedText(), "Eve");
}

// The redraws are seen only while the window shows: the timer runs from each
// showing (the first tick draws the digits) until the window hides.
TEST_F(Form2Test, TheRedrawTimerRunsOnlyWhileTheWindowShows)
{
    EXPECT_FALSE(Hall.Timer1.Enabled());
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        Show();
        EXPECT_TRUE(Hall.Timer1.Enabled());
        EXPECT_EQ(Hall.Timer1.Interval(), 200);
        QTest::mouseClick(Hall.ui->Label3, Qt::LeftButton);
        EXPECT_FALSE(Hall.Timer1.Enabled());
    }
}

// Minimised with the desktop and restored, the window is the same showing:
// the name box stays for the record.
TEST_F(Form2Test, MinimisedAndRestoredTheShowingGoesOn)
{
    NewRecord = true;
    BestScore = 100;
    Show();
    Hall.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    Hall.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Hall.Timer1.Enabled());
    EXPECT_TRUE(Hall.ui->Edit1->isVisible());
    EXPECT_TRUE(Hall.ui->save1->isVisible());
}

TEST_F(Form2Test, HallOfFameShowsTheStoredRecordWithoutANameBox)
{
    Store.SetText("1234\r\n<b>Ann</b>");
    BestScore = 5000; // reached but never saved: the stored record is shown
    Show();
    EXPECT_FALSE(Hall.ui->Edit1->isVisible());
    EXPECT_FALSE(Hall.ui->save1->isVisible());
    EXPECT_EQ(Hall.ui->Label2->text(), "<b>Ann</b>");
    EXPECT_EQ(Hall.ui->Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>{0, 0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(ReadHall(), QByteArray("<cannot read hall.txt>"));
}

// A name wider than the label is cut off at the label's right edge, or at its
// left one for right-to-left text; the label gets only enough of it to reach
// past that edge, so a name of any length looks the same and costs little.
TEST_F(Form2Test, ALongNameIsCutOffAtTheLabelsEdge)
{
    const struct {
        const char* Name;
        QString Holder;
    } rows[] = {
        {"Short", QStringLiteral("Ann")},
        {"WideLetters", QString(3000, QLatin1Char('W'))},
        {"NarrowLetters", QString(3000, QLatin1Char('i'))},
        {"Hebrew", QString(3000, QChar(0x05d0))},
        {"CombiningMarks", QStringLiteral("e\u0301").repeated(3000)},
        {"Emoji", QStringLiteral("\U0001F600").repeated(3000)},
        {"InvisibleStart", QString(100, QChar(0x200b)) + QString(3000, QLatin1Char('W'))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Store.SetText("1200\r\n" + row.Holder.toUtf8() + "\r\nline 3");
        const QByteArray stored = Store.Text();
        Show();
        const QImage shown = Hall.ui->Label2->grab().toImage();
        EXPECT_LE(Hall.ui->Label2->text().size(), 1000);
        EXPECT_TRUE(row.Holder.startsWith(Hall.ui->Label2->text()));
        Hall.ui->Label2->setText(row.Holder);
        EXPECT_TRUE(shown == Hall.ui->Label2->grab().toImage());
        EXPECT_EQ(Store.Text(), stored);
        Hall.hide();
    }
}

TEST_F(Form2Test, AHugeNameShowsOnlyItsStartAndStaysWholeInTheStore)
{
    QByteArray text = "1200\r\n" + QByteArray(64 << 20, 'A') + "\r\nline 3";
    Store.SetText(text);
    Show();
    Hall.ui->Label2->grab();
    EXPECT_LE(Hall.ui->Label2->text().size(), 1000);
    EXPECT_TRUE(Hall.ui->Label2->text().startsWith(QStringLiteral("AAAA")));
    EXPECT_TRUE(Store.Text() == text);
}

TEST_F(Form2Test, ADamagedScoreShowsZeroWithoutAMessage)
{
    TShownErrors shown;
    Store.SetText("12a\r\nAnn");
    Show();
    Hall.Timer1Timer();
    EXPECT_TRUE(shown.Texts().isEmpty());
    EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>(7, 0)));
}

TEST_F(Form2Test, TheCloseLabelEndsTheShowing)
{
    Show();
    QTest::mouseClick(Hall.ui->Label3, Qt::LeftButton);
    EXPECT_FALSE(Hall.isVisible());
    EXPECT_EQ(Hall.result(), QDialog::Rejected);
}

TEST_F(Form2Test, ShowModalOpensTheWindowUntilItCloses)
{
    for (const bool record : {true, false}) {
        SCOPED_TRACE(record ? "after a record" : "HALL OF FAME");
        NewRecord = record;
        bool wasModal = false;
        bool entry = !record;
        QPoint position;
        QTimer::singleShot(0, &Hall, [&] {
            wasModal = Hall.isVisible() && Hall.isModal();
            entry = Hall.ui->Edit1->isVisible();
            position = Hall.pos();
            QTest::mouseClick(Hall.ui->Label3, Qt::LeftButton);
        });
        Hall.ShowModal();
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(entry, record);
        EXPECT_EQ(position, QPoint(310, 124));
        EXPECT_FALSE(NewRecord);
        EXPECT_FALSE(Hall.isVisible());
    }
}

// Opened with HALL OF FAME while the game runs on, the window may still show
// when that game ends with a record: it cannot open twice, and turns to entry.
TEST_F(Form2Test, ShowModalOnAShowingWindowTurnsItToEntry)
{
    Show();
    ASSERT_FALSE(Hall.ui->Edit1->isVisible());
    NewRecord = true;
    Hall.ShowModal();
    EXPECT_TRUE(Hall.isVisible());
    EXPECT_TRUE(Hall.ui->Edit1->isVisible());
    EXPECT_TRUE(Hall.ui->save1->isVisible());
    EXPECT_FALSE(NewRecord);
}

// A save that fails leaves the window as the file is: the old holder and
// score, the name box with the typed name and Save, to try again once the
// cause is gone. The game keeps the new score.
TEST_F(Form2Test, AFailedSaveCanBeTriedAgain)
{
    TShownErrors shown;
    WriteHall("1200\r\nAnn");
    Store.SetText("1200\r\nAnn");
    ASSERT_TRUE(QFile::remove(QStringLiteral("hall.txt")) && QDir().mkdir(QStringLiteral("hall.txt")));
    NewRecord = true;
    BestScore = 1300;
    Show();
    QTest::keyClicks(Hall.ui->Edit1, "Eve");
    QTest::mouseClick(Hall.ui->save1, Qt::LeftButton);
    EXPECT_EQ(shown.Texts(), QStringList{"Cannot create file hall.txt."});
    EXPECT_TRUE(Hall.ui->Edit1->isVisible());
    EXPECT_TRUE(Hall.ui->save1->isVisible());
    EXPECT_EQ(Hall.ui->Edit1->text(), "Eve");
    EXPECT_EQ(Hall.ui->Label2->text(), "Ann");
    EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>{0, 0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(Store.Text(), QByteArray("1200\r\nAnn"));
    EXPECT_EQ(BestScore, 1300);

    ASSERT_TRUE(QDir().rmdir(QStringLiteral("hall.txt")));
    WriteHall("1200\r\nAnn");
    QTest::keyClick(Hall.ui->Edit1, Qt::Key_Return);
    EXPECT_EQ(shown.Texts().size(), 1);
    EXPECT_EQ(ReadHall(), QByteArray("1300\r\nEve"));
    EXPECT_EQ(Hall.ui->Label2->text(), "Eve");
    EXPECT_FALSE(Hall.ui->Edit1->isVisible());
    EXPECT_FALSE(Hall.ui->save1->isVisible());
    EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>{0, 0, 0, 1, 3, 0, 0}));
}

// Another copy of the game saved a better record meanwhile: nothing is
// written, the message names the record that stands, and the window shows it.
TEST_F(Form2Test, ABetterRecordInTheFileStandsAndIsShown)
{
    TShownErrors shown;
    Store.SetText("-5\r\nOld");
    WriteHall("1000\r\nBea\r\nB-line3");
    NewRecord = true;
    BestScore = 0;
    Show();
    QTest::keyClicks(Hall.ui->Edit1, "Al");
    QTest::keyClick(Hall.ui->Edit1, Qt::Key_Return);
    EXPECT_EQ(shown.Texts(), QStringList{"The record of 1000 by 'Bea' in hall.txt stands."});
    EXPECT_EQ(ReadHall(), QByteArray("1000\r\nBea\r\nB-line3"));
    EXPECT_EQ(Hall.ui->Label2->text(), "Bea");
    EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(Hall.ui->Edit1->isVisible());
    EXPECT_FALSE(Hall.ui->save1->isVisible());
    EXPECT_EQ(BestScore, 0);
}

} // namespace
