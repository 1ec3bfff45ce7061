// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "Convert.h"
#include "Record.h"
#include "RecordFiles.h"
#include "RecordLines.h"
#include "BestScore.h"
#include "ShownErrors.h"
#include "WindowLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace {

// Each test gets a zeroed BestScore, since it is shared state and a score loaded by an earlier
// test could otherwise make a check pass; Errors gathers the texts of the error messages start-up
// shows, read back through Texts().
class StartupTest : public TTempCurrentDir {
protected:
    void SetUp() override
    {
        TTempCurrentDir::SetUp();
        BestScore = 0;
    }

    TShownErrors Errors;
};

TEST_F(StartupTest, CreatingTheSplashLoadsTheRecord)
{
    WriteHall("1200\r\nAnn");
    TMainForm splash(TRecordPlace::CurrentFolder());
    EXPECT_EQ(BestScore, 1200);
    EXPECT_EQ(splash.Memo1.Line(2), QByteArray("Ann"));
    EXPECT_TRUE(splash.Timer1.Enabled());
    EXPECT_EQ(splash.Timer1.Interval(), 1000);
    EXPECT_TRUE(Errors.Texts().isEmpty());
}

TEST_F(StartupTest, ADamagedRecordIsReportedOnceAndStartUpGoesOn)
{
    // '12a' is not an integer, so exactly one message is shown and BestScore stays 0, yet Memo1
    // still holds the file's text unchanged.
    WriteHall("12a\r\nAnn");
    TMainForm splash(TRecordPlace::CurrentFolder());
    EXPECT_EQ(Errors.Texts(), QStringList{"'12a' is not a valid integer value."});
    EXPECT_EQ(BestScore, 0);
    EXPECT_EQ(splash.Memo1.Text(), QByteArray("12a\r\nAnn"));
}

TEST_F(StartupTest, TheSplashTickWaitsForEveryWindow)
{
    TMainForm splash(TRecordPlace::CurrentFolder());
    splash.ShowCentred();
    // A tick before SetGameWindow only stops the timer and leaves the splash up; the switch to the
    // game window happens once that window is handed over.
    splash.Timer1Timer(); // ticks before the game window exists
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1.Enabled());

    QWidget game;
    splash.SetGameWindow(&game);
    EXPECT_FALSE(game.isVisible());
    // The switch runs from the event loop, so the game window is only visible after queued events
    // have run.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(game.isVisible());
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(StartupTest, TheSplashIsCentredAndBorderless)
{
    TMainForm splash(TRecordPlace::CurrentFolder());
    splash.ShowCentred();
    EXPECT_EQ(splash.size(), QSize(Layout::SplashWidth, Layout::SplashHeight));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GE(splash.x(), 0);
    EXPECT_GE(splash.y(), 0);
}


// Longest error box text a damaged record may give: the message around a
// quote of at most 200 characters and an ellipsis.
constexpr qsizetype MaxMessageLength = 240;

// The fixed seed makes the bytes the same on every run; each byte is the low 8 bits of a 32-bit
// draw.
QByteArray Garbage(qsizetype size)
{
    std::mt19937 random(11);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Bytes is a function, so the 256 MiB inputs are built only when their own test calls it.
struct TBadRecord {
    const char* Name;
    QByteArray (*Bytes)();
};

// Prints only the case name, so a failing test never dumps megabytes of record bytes.
void PrintTo(const TBadRecord& row, std::ostream* out)
{
    *out << row.Name;
}

const TBadRecord BadRecords[] = {
    {"HugeLineOne", [] { return QByteArray(256 * 1024 * 1024, '7') + "x\r\nAnn"; }},
    {"HugeLineThree", [] { return "1200\r\nAnn\r\n" + QByteArray(256 * 1024 * 1024, 'n'); }},
    {"BinaryGarbage", [] { return Garbage(256 * 1024); }},
    {"NulBytes",
     [] {
         // The literal holds embedded NULs; sizeof also counts the closing NUL the literal adds,
         // hence the minus 1.
         static const char bytes[] = "12\0\r\nA\0nn\r\n\0\0third\0\r\n";
         return QByteArray(bytes, sizeof bytes - 1);
     }},
    {"LongName", [] { return "1200\r\n" + QString(40000, QChar(0xE9)).toUtf8(); }},
    {"LongLatin1Name", [] { return "-5\n" + QByteArray(40000, '\xE9') + "\n"; }},
    {"ThousandsOfDigitsInLineOne", [] { return QByteArray(5000, '9') + "\r\nAnn\r\nthird"; }},
    {"LoneCarriageReturns", [] { return QByteArray("$4B0\rAnn\r\rfourth\r"); }},
};

class StartupBadInput : public StartupTest, public ::testing::WithParamInterface<TBadRecord> {};

// Start-up comes through with at most one bounded message and leaves the file
// alone; saving again keeps every line after the first two byte for byte.
TEST_P(StartupBadInput, StartsWithABoundedMessageAndSavesWithoutLoss)
{
    QByteArray file = GetParam().Bytes();
    WriteHall(file);
    const QList<QByteArray> lines = RecordLines(file);
    const auto score = TryStrToInt(std::string_view(lines[0].constData(), static_cast<std::size_t>(lines[0].size())));

    TMainForm splash(TRecordPlace::CurrentFolder());

    EXPECT_EQ(BestScore, score.value_or(0));
    ASSERT_EQ(Errors.Texts().size(), score ? 0 : 1);
    for (const QString& text : Errors.Texts()) {
        EXPECT_LE(text.size(), MaxMessageLength) << text.left(300).toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1String("' is not a valid integer value."))) << text.left(300).toStdString();
        if (lines[0].size() > 200) {
            EXPECT_TRUE(text.contains(QChar(0x2026))) << "a long line 1 is quoted without an ellipsis";
        }
    }
    // Memo1 must hold the same lines as the file, and the file itself must be unchanged byte for
    // byte.
    EXPECT_TRUE(RecordLines(splash.Memo1.Text()) == lines) << "the store does not hold the file's lines";
    EXPECT_TRUE(ReadHall() == file) << "start-up changed hall.txt";

    // The hall window's save with the name it shows.
    const QString name = HolderName(splash.Memo1);
    // Saving 4200 must show no message; SavedRecord builds the expected bytes from the original
    // lines, so every line after the first two must come through unchanged.
    ASSERT_EQ(MessageOf([&] { SaveRecord(splash.Memo1, 4200, name, TRecordPlace::CurrentFolder()); }), std::nullopt);
    const QByteArray saved = ReadHall();
    const QByteArray expected = SavedRecord(lines, 4200, NameForRecord(name).toUtf8());
    EXPECT_TRUE(saved == expected) << "saved " << saved.size() << " bytes, expected " << expected.size()
                                   << "; first " << Escaped(saved.left(80)) << " against " << Escaped(expected.left(80));
}

// Each instance is named after its row's Name, e.g. Startup/StartupBadInput.NulBytes.
INSTANTIATE_TEST_SUITE_P(Startup, StartupBadInput, ::testing::ValuesIn(BadRecords),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
