// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramWindows.h"

#include "ui_Form2.h"

#include "BestScore.h"
#include "RecordFiles.h"
#include "ShownErrors.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Both record places lie inside the fresh current folder, since XDG_DATA_HOME points at its data
// subfolder; the parameter true picks the data folder, false the current folder.
class ProgramWindows : public TTempCurrentDir, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base runs first so that Path() names the new folder before it is used below.
        TTempCurrentDir::SetUp();
        // Whether the variable was set is kept apart from its value, so TearDown can unset it
        // rather than leave it set to empty.
        FDataHomeWasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        FDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (Path() + QStringLiteral("/data")).toUtf8());
        // Reset so that a score left by an earlier test cannot pass for the loaded one.
        BestScore = 0;
    }
    void TearDown() override
    {
        if (FDataHomeWasSet)
            qputenv("XDG_DATA_HOME", FDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        // The base goes last, undoing the steps in the reverse order of SetUp.
        TTempCurrentDir::TearDown();
    }

    // An empty list at the end shows that no error box would have appeared.
    TShownErrors Errors;

private:
    QByteArray FDataHome;
    bool FDataHomeWasSet = false;
};

// The place the command line chose is where the splash loads the record from
// and where the hall window saves a new one; the record in the other place is
// neither read nor touched.
TEST_P(ProgramWindows, TheRecordIsLoadedAndSavedAtThePlaceGiven)
{
    const bool dataFolder = GetParam();
    const QString data = Path() + QStringLiteral("/data/fallix/hall.txt");
    ASSERT_TRUE(QDir().mkpath(Path() + QStringLiteral("/data/fallix")));
    {
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The two files hold different scores, 1200 and 300, so BestScore shows which one was
        // read.
        file.write("1200\r\nAnn");
    }
    WriteHall("300\r\nZed");
    const QString chosen = dataFolder ? data : QStringLiteral("hall.txt");
    const QString other = dataFolder ? QStringLiteral("hall.txt") : data;
    const QByteArray otherBefore = ReadFile(other);

    // Building the windows is what loads the record, before any save.
    TProgramWindows windows(dataFolder ? TRecordPlace::DataFolder() : TRecordPlace::CurrentFolder());
    EXPECT_EQ(BestScore, dataFolder ? 1200 : 300);

    // A score of 4000 above both files, with the name typed in Edit1, is saved as 4000, CR LF,
    // Eve.
    BestScore = 4000;
    windows.Hall.ui->Edit1->setText(QStringLiteral("Eve"));
    windows.Hall.save1Click();
    EXPECT_EQ(ReadFile(chosen), QByteArray("4000\r\nEve"));
    EXPECT_EQ(ReadFile(other), otherBefore);
    EXPECT_TRUE(Errors.Texts().isEmpty()) << Errors.Texts().join(u'\n').toStdString();
}

// The test names come from the parameter: CurrentFolder for false, DataFolder for true.
INSTANTIATE_TEST_SUITE_P(App, ProgramWindows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DataFolder" : "CurrentFolder"; });

} // namespace
