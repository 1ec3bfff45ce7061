#include "MainForm.h"

#include "Application.h"
#include "Record.h"
#include "RecordFiles.h"
#include "Score.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StartupTest : public TTempCurrentDir {
protected:
    void SetUp() override
    {
        TTempCurrentDir::SetUp();
        BestScore = 0;
        Application::SetExceptionHandler([this](const QString& text) { Shown << text; });
    }
    void TearDown() override
    {
        Application::SetExceptionHandler({});
        TTempCurrentDir::TearDown();
    }

    QStringList Shown;
};

TEST_F(StartupTest, CreatingTheSplashLoadsTheRecord)
{
    WriteHall("1200\r\nAnn");
    TMainForm splash;
    EXPECT_EQ(BestScore, 1200);
    EXPECT_EQ(splash.Memo1.Line(2), QByteArray("Ann"));
    EXPECT_TRUE(splash.Timer1.Enabled());
    EXPECT_EQ(splash.Timer1.Interval(), 1000);
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(StartupTest, ADamagedRecordIsReportedOnceAndStartUpGoesOn)
{
    WriteHall("12a\r\nAnn");
    TMainForm splash;
    EXPECT_EQ(Shown, QStringList{"'12a' is not a valid integer value."});
    EXPECT_EQ(BestScore, 0);
    EXPECT_EQ(splash.Memo1.Text(), QByteArray("12a\r\nAnn"));
}

TEST_F(StartupTest, TheSplashTickWaitsForEveryWindow)
{
    TMainForm splash;
    splash.ShowCentred();
    splash.Timer1Timer(); // ticks before the game window exists
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1.Enabled());

    QWidget game;
    splash.SetGameWindow(&game);
    EXPECT_FALSE(game.isVisible());
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(game.isVisible());
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(StartupTest, TheSplashIsCentredAndBorderless)
{
    TMainForm splash;
    splash.ShowCentred();
    EXPECT_EQ(splash.size(), QSize(290, 93));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GE(splash.x(), 0);
    EXPECT_GE(splash.y(), 0);
}

} // namespace
