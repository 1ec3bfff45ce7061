// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InChild.h"
#include "Record.h"
#include "RecordFiles.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class RecordChanged : public TTempCurrentDir {};

// The file changes between start-up and the save (a second copy of the game
// saved, a backup came back): the save compares with the file as it is now
// and takes the lines after the name from it.
TEST_F(RecordChanged, TheSaveMeetsTheFileAsItIsNow)
{
    struct TRow {
        const char* Name;
        std::optional<QByteArray> Now; // none: the file was removed
        const char* Message;           // nullptr: the save writes
        QByteArray After;              // the file, and the store, after the save
    };
    const QByteArray bea = "1000\r\nBea\r\nB-line3\r\nB-line4";
    const TRow rows[] = {
        {"HigherRecordStands", bea, "The record of 1000 by 'Bea' in hall.txt stands", bea},
        {"EqualRecordStands", "0\r\nBea", "The record of 0 by 'Bea' in hall.txt stands", "0\r\nBea"},
        {"HexadecimalRecordStands", "$4B0\nBea", "The record of 1200 by 'Bea' in hall.txt stands", "$4B0\r\nBea"},
        {"LowerRecordIsReplacedKeepingItsLaterLines", "-10\r\nBea\r\nB-line3", nullptr, "0\r\nAl\r\nB-line3"},
        {"DamagedLineOneStandsAgainstNothing", "x\r\nBea\r\nB-line3", nullptr, "0\r\nAl\r\nB-line3"},
        {"EmptyFileStandsAgainstNothing", "", nullptr, "0\r\nAl"},
        // Its later lines come back from the file that was loaded.
        {"RemovedFileStandsAgainstNothing", std::nullopt, nullptr, "0\r\nAl\r\nA-line3"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteHall("-5\r\nOld\r\nA-line3");
        TRecordStore store;
        std::int32_t bestScore = 0;
        ASSERT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        QFile::remove(QStringLiteral("hall.txt"));
        if (row.Now)
            WriteHall(*row.Now);

        EXPECT_EQ(SaveMessage(store, 0, QStringLiteral("Al")).value_or("no error"), row.Message ? row.Message : "no error");
        EXPECT_EQ(Escaped(ReadHall()), Escaped(row.Message ? *row.Now : row.After));
        EXPECT_EQ(Escaped(store.Text()), Escaped(row.After));
        EXPECT_EQ(Entries(), QStringList{"hall.txt"});
    }
}

// A record removed during the game (by another program, by hand) is written
// anew as open as the record that was loaded: a private one stays private,
// with the lines it kept. With no record at start-up, 0666 less the umask.
TEST_F(RecordChanged, ARemovedRecordIsWrittenAgainAsOpenAsItWas)
{
    const std::pair<mode_t, mode_t> rows[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0, 0644}};
    const mode_t umask = ::umask(022);
    for (const auto& [loaded, written] : rows) {
        SCOPED_TRACE("loaded " + std::to_string(loaded));
        QFile::remove(QStringLiteral("hall.txt"));
        if (loaded != 0) {
            WriteHall("100\r\nAnn\r\nmy private notes");
            ASSERT_EQ(::chmod("hall.txt", loaded), 0);
        }
        TRecordStore store;
        std::int32_t bestScore = 0;
        ASSERT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        QFile::remove(QStringLiteral("hall.txt"));
        EXPECT_EQ(SaveMessage(store, 200, QStringLiteral("Al")), std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat("hall.txt", &info), 0);
        EXPECT_EQ(info.st_mode & 07777, written);
        EXPECT_EQ(Escaped(ReadHall()), loaded ? "200\\r\\nAl\\r\\nmy private notes" : "200\\r\\nAl");
    }
    ::umask(umask);
}

// Two copies of the game in the same folder save at the same moment, each
// with a record that beats the file: whichever goes first, the better record
// of those saved ends on disk, whole, with the lines after the name kept. A
// save that meets the other's lock past its short wait says so and writes
// nothing (a file this large can take that long to save on a busy machine).
TEST_F(RecordChanged, TwoCopiesSavingAtOnceLeaveTheBetterRecord)
{
    enum { Saved = 0, StoodBack = 2, InUse = 3 }; // how each copy's save ended
    // Long enough that reading and writing take a while and the saves overlap.
    const QByteArray later = "\r\n" + QByteArray(16 * 1024 * 1024, 'n');
    const std::pair<std::int32_t, const char*> players[] = {{100, "Lower"}, {200, "Higher"}};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteHall("0\r\nZero" + later);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t children[2];
        for (int k = 0; k < 2; ++k) {
            children[k] = ::fork();
            ASSERT_GE(children[k], 0);
            if (children[k] == 0) {
                ::close(start[1]);
                TRecordStore store;
                std::int32_t bestScore = 0;
                LoadRecord(store, bestScore, TRecordPlace::CurrentFolder());
                char go;
                if (::read(start[0], &go, 1) != 1)
                    ::_exit(3);
                const auto message = SaveMessage(store, players[k].first, QString::fromLatin1(players[k].second));
                // The lower record may find the higher one there already, and then stands back.
                if (!message)
                    EndChild(Saved);
                if (*message == "File hall.txt is in use by another program")
                    EndChild(InUse);
                EndChild(k == 0 && *message == "The record of 200 by 'Higher' in hall.txt stands" ? StoodBack : 1);
            }
        }
        ::close(start[0]);
        ASSERT_EQ(::write(start[1], "gg", 2), 2);
        ::close(start[1]);
        int outcome[2] = {};
        for (int k = 0; k < 2; ++k) {
            int status = 0;
            ::waitpid(children[k], &status, 0);
            outcome[k] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            EXPECT_TRUE(outcome[k] == Saved || outcome[k] == InUse || outcome[k] == StoodBack)
                << "a save failed with another message";
        }
        const QByteArray expected = outcome[1] == Saved ? "200\r\nHigher" + later
                                    : outcome[0] == Saved ? "100\r\nLower" + later
                                                          : "0\r\nZero" + later;
        const QByteArray now = ReadHall();
        EXPECT_TRUE(now == expected) << "the file holds " << Escaped(now.left(40)) << "..., " << now.size() << " bytes";
        EXPECT_EQ(Entries(), QStringList{"hall.txt"});
    }
}

} // namespace
