// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form2.h"
#include "ui_Form2.h"

#include "ActiveWindow.h"
#include "BestScore.h"
#include "Digits.h"
#include "Record.h"
#include "RecordFiles.h"
#include "ShownErrors.h"
#include "WindowLayout.h"

#include <QAccessible>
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

#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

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
        ASSERT_TRUE(MakeActive(Hall));
        Hall.Timer1Timer();
    }

    // Keys as the desktop delivers them: to the window, which hands them to
    // whatever has its focus.
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(Hall.windowHandle(), *c);
    }
    void PressEnter() { QTest::keyClick(Hall.windowHandle(), Qt::Key_Return); }

    // The first column from the left where the label's drawing differs from its background; -1 for none.
    int FirstInkedColumn()
    {
        const QImage shown = Hall.ui->Label2->grab().toImage();
        const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
        for (int x = 0; x < shown.width(); ++x)
            for (int y = 0; y < shown.height(); ++y)
                if (shown.pixel(x, y) != background)
                    return x;
        return -1;
    }

    // What the window shows: the holder, the seven digits, and whether the
    // name box and Save are there to take a name.
    void ExpectShows(const char* holder, const std::vector<int>& digits, bool entry)
    {
        EXPECT_EQ(Hall.ui->Label2->text(), holder);
        EXPECT_EQ(ShownDigits(Hall.ui->Grid2->Surface(), Digits), digits);
        EXPECT_EQ(Hall.ui->Edit1->isVisible(), entry);
        EXPECT_EQ(Hall.ui->save1->isVisible(), entry);
    }

    TRecordStore Store;
    // The game window's part: its digit images and its new-record flag.
    TDigitImages Digits;
    bool NewRecord = false;
    TForm2 Hall{Store, TRecordPlace::CurrentFolder(), {Digits, NewRecord}};
};

TEST_F(Form2Test, AfterARecordTheNameBoxOffersUnnamedSelectedAndTheOldRecord)
{
    Store.SetText("1200\r\nAnn");
    NewRecord = true;
    BestScore = 1300;
    Show();
    EXPECT_FALSE(NewRecord);
    ExpectShows("Ann", {0, 0, 0, 1, 2, 0, 0}, true);
    EXPECT_EQ(Hall.ui->Edit1->selectedText(), "Unnamed");
    EXPECT_TRUE(Hall.Timer1.Enabled());
}

// A screen reader reads the record as the digits show it, and the holder's
// label as what it is, before and after a Save.
TEST_F(Form2Test, TheRecordAndItsHolderAreReadAsShown)
{
    const auto text = [](QWidget* widget, QAccessible::Text kind) {
        return QAccessible::queryAccessibleInterface(widget)->text(kind);
    };
    WriteHall("1234\r\nAnn");
    Store.SetText("1234\r\nAnn");
    NewRecord = true;
    BestScore = 1300;
    Show();
    EXPECT_EQ(text(Hall.ui->Grid2, QAccessible::Name), "Record: 1200");
    EXPECT_EQ(text(Hall.ui->Label2, QAccessible::Name), "Ann");
    EXPECT_EQ(text(Hall.ui->Label2, QAccessible::Description), "Record holder");
    QTest::keyClicks(Hall.ui->Edit1, "Eve");
    PressEnter();
    EXPECT_EQ(text(Hall.ui->Grid2, QAccessible::Name), "Record: 1300");
    EXPECT_EQ(text(Hall.ui->Label2, QAccessible::Name), "Eve");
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
        ExpectShows("Eve", {0, 0, 0, 1, 3, 0, 0}, false);
        EXPECT_TRUE(Hall.isVisible());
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

// A name wider than the label is cut off at the label's edge; the label gets at
// most 1000 characters of it, so a name of any length looks the same and costs little.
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

// What the label shows of a name is what the whole name shows from the label's
// left edge, whichever directions it mixes: a right-to-left name starts at the
// left as any other, and a cut never changes what shows.
TEST_F(Form2Test, ANameShowsFromTheLeftEdgeAsTheWholeNameWould)
{
    // 200 letters of the Hebrew alphabet in turn, so that a cut in the wrong place shows.
    QString hebrew;
    for (int k = 0; k < 200; ++k)
        hebrew += QChar(0x05d0 + k % 27);
    QString arabic;
    for (int k = 0; k < 200; ++k)
        arabic += QChar(0x0628 + k % 18);
    const struct {
        const char* Name;
        QString Holder;
    } rows[] = {
        {"ShortHebrew", QStringLiteral("\u05e9\u05dc\u05d5\u05dd")},
        {"LongHebrew", hebrew},
        {"LatinThenHebrew", QStringLiteral("Ann ") + hebrew},
        {"HebrewThenDigits", hebrew.left(3) + QStringLiteral(" 1234567890").repeated(20)},
        {"DigitsThenHebrew", QStringLiteral("1234567890 ").repeated(3) + hebrew},
        {"JoinedArabic", arabic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Store.SetText("1200\r\n" + row.Holder.toUtf8());
        Show();
        const QImage shown = Hall.ui->Label2->grab().toImage();
        EXPECT_GE(FirstInkedColumn(), 0);
        EXPECT_LE(FirstInkedColumn(), 3) << "the name does not start at the label's left edge";
        // The whole name, drawn by the label from its left edge.
        Hall.ui->Label2->setText(row.Holder);
        Hall.ui->Label2->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
        EXPECT_TRUE(shown == Hall.ui->Label2->grab().toImage());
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
        EXPECT_EQ(position, QPoint(Layout::HallX, Layout::HallY));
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
    ExpectShows("Eve", {0, 0, 0, 1, 3, 0, 0}, false);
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
    ExpectShows("Bea", {0, 0, 0, 1, 0, 0, 0}, false);
    // The next game compares with the record that stands, as the file does.
    EXPECT_EQ(BestScore, 1000);
}

// Another program writes the record while the player saves. The save is one
// step: nothing of the window or the game runs inside it (a timer due meanwhile,
// the " x" clicked meanwhile). A lock let go within the wait is waited for;
// one held longer fails the save at once, keeps the name box and Save for
// another try, and closing the window then says the record was not saved.
TEST_F(Form2Test, ASaveMeetingAnotherWritersLockRunsNothingElseAndSaysWhatBecameOfIt)
{
    const struct {
        const char* Name;
        int HeldForMs; // -1: held until the save is over
        const char* Shown;
        const char* File;
    } rows[] = {
        {"LetGoWithinTheWait", 100, "", "1300\\r\\nEve"},
        {"HeldThroughout", -1, "File hall.txt is in use by another program.", "1200\\r\\nAnn"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TShownErrors shown;
        WriteHall("1200\r\nAnn");
        Store.SetText("1200\r\nAnn");
        NewRecord = true;
        BestScore = 1300;
        Show();
        Type("Eve");
        const int other = ::open("hall.txt", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &range), 0);
        std::thread letGo;
        if (row.HeldForMs >= 0)
            letGo = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(row.HeldForMs));
                ::close(other);
            });
        bool ranDuringSave = false;
        QTimer::singleShot(0, &Hall, [&] {
            ranDuringSave = true;
            QTest::mouseClick(Hall.ui->Label3, Qt::LeftButton);
        });
        // Straight to the focus: through the window, the test would first run
        // the events already due, the timer's among them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (letGo.joinable())
            letGo.join();
        else
            ::close(other);
        EXPECT_FALSE(ranDuringSave) << "an event was handled in the middle of the save";
        EXPECT_EQ(shown.Texts().join(u'|').toStdString(), row.Shown);
        EXPECT_EQ(Escaped(ReadHall()), row.File);
        EXPECT_TRUE(Hall.isVisible());
        const bool saved = row.HeldForMs >= 0;
        ExpectShows(saved ? "Eve" : "Ann", saved ? std::vector<int>{0, 0, 0, 1, 3, 0, 0} : std::vector<int>{0, 0, 0, 1, 2, 0, 0}, !saved);
        // The timer due meanwhile runs now, after the save: it closes the window.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ranDuringSave);
        EXPECT_FALSE(Hall.isVisible());
        EXPECT_EQ(shown.Texts().join(u'|').toStdString(),
                  std::string(row.Shown) + (saved ? "" : "|The record of 1300 was not saved."));
    }
}

// Only a shown name box takes keys: in a showing that only shows the record
// (after a record was closed unsaved) and after a Save, typing and Enter change
// nothing, and within one showing Save runs at most once.
TEST_F(Form2Test, OnlyAShownNameBoxTakesKeys)
{
    for (const bool saveFirst : {false, true}) {
        SCOPED_TRACE(saveFirst ? "after a Save" : "HALL OF FAME after a record closed unsaved");
        TShownErrors shown;
        WriteHall("-5\r\nOld");
        Store.SetText("-5\r\nOld");
        Hall.ui->Edit1->setText(QStringLiteral("Unnamed"));
        NewRecord = true;
        BestScore = 0;
        Show();
        if (saveFirst) {
            Type("Eve");
            PressEnter();
            ASSERT_EQ(ReadHall(), QByteArray("0\r\nEve"));
        } else {
            QTest::mouseClick(Hall.ui->Label3, Qt::LeftButton);
            Show();
        }
        const QByteArray file = ReadHall();
        const QString name = Hall.ui->Edit1->text();
        Type("Zed");
        PressEnter();
        EXPECT_EQ(ReadHall(), file);
        EXPECT_EQ(Hall.ui->Edit1->text(), name);
        EXPECT_TRUE(shown.Texts().isEmpty()) << shown.Texts().join(u'|').toStdString();
        EXPECT_FALSE(Hall.ui->Edit1->isVisible());
        Hall.hide();
    }
}

// The record earned can be saved only while the window shows it: closed after
// a Save that failed, the window says plainly that the record was not saved,
// however it closes (" x", the desktop's close, the desktop ending the
// session). Closed after a Save that worked, or without trying one, it says nothing.
TEST_F(Form2Test, ClosingAfterAFailedSaveSaysTheRecordWasNotSaved)
{
    const struct {
        const char* Name;
        std::function<void(TForm2&)> Close;
    } closings[] = {
        {"TheCloseLabel", [](TForm2& hall) { QTest::mouseClick(hall.ui->Label3, Qt::LeftButton); }},
        {"TheDesktopsClose", [](TForm2& hall) { hall.close(); }},
        {"TheSessionEnding", [](TForm2&) { QApplication::closeAllWindows(); }},
    };
    const struct {
        const char* Name;
        bool Fails;
        bool TriesAgain;
        QStringList Shown;
    } rows[] = {
        {"Failed", true, false, {"Cannot create file hall.txt.", "The record of 1300 was not saved."}},
        {"FailedThenSaved", true, true, {"Cannot create file hall.txt."}},
        {"NeverTried", false, false, {}},
    };
    for (const auto& closing : closings)
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(closing.Name) + ", " + row.Name);
        TShownErrors shown;
        QDir().rmdir(QStringLiteral("hall.txt"));
        WriteHall("1200\r\nAnn");
        Store.SetText("1200\r\nAnn");
        NewRecord = true;
        BestScore = 1300;
        Show();
        if (row.Fails) {
            ASSERT_TRUE(QFile::remove(QStringLiteral("hall.txt")) && QDir().mkdir(QStringLiteral("hall.txt")));
            PressEnter();
        }
        if (row.TriesAgain) {
            ASSERT_TRUE(QDir().rmdir(QStringLiteral("hall.txt")));
            PressEnter();
        }
        closing.Close(Hall);
        EXPECT_FALSE(Hall.isVisible());
        EXPECT_EQ(shown.Texts(), row.Shown);
    }
}

// Each paste into the name box adds to its undo history; however often a
// player pastes a long name, the memory it takes stays bounded.
TEST_F(Form2Test, PastingOverAndOverKeepsMemoryBounded)
{
    NewRecord = true;
    Show();
    QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char('n')));
    // Small blocks from the heap, large ones mapped on their own.
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const std::size_t before = inUse();
    for (int paste = 0; paste < 40; ++paste) {
        QTest::keyClick(Hall.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Hall.windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    const std::size_t after = inUse();
    EXPECT_EQ(Hall.ui->Edit1->text().size(), 32767);
    EXPECT_LT(after, before + (16 << 20)) << "grew by " << (after - before) / 1024 << " kB";
    QGuiApplication::clipboard()->clear();
}

// Names no one types but a file can hold: what is decoded and laid out for
// the label is bounded by characters, whatever the name's width or length.
TEST_F(Form2Test, HugeNamesShowInBoundedTimeAndMemory)
{
    const struct {
        const char* Name;
        QByteArray Line2;
    } rows[] = {
        {"OneLetterAndAMillionCombiningMarks", "a" + QStringLiteral("\u0301").repeated(1000000).toUtf8()},
        {"AMillionZeroWidthSpaces", QStringLiteral("\u200b").repeated(1000000).toUtf8() + "Ann"},
        {"QuarterGigabyteEndingInAnInvalidByte", QByteArray(256 << 20, 'A') + '\xff'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Store.SetText("1200\r\n" + row.Line2);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;
        Show();
        Hall.ui->Label2->grab();
        getrusage(RUSAGE_SELF, &usage);
        EXPECT_LE(Hall.ui->Label2->text().size(), 1000);
        // ru_maxrss is in kB.
        EXPECT_LT(usage.ru_maxrss - peakBefore, 64 * 1024) << "the showing took " << (usage.ru_maxrss - peakBefore) / 1024 << " MB";
        Hall.hide();
        Store.SetText(QByteArray());
    }
}

} // namespace
