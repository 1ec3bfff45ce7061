// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"
#include "InChild.h"
#include "RecordFiles.h"

#include <QFile>

#include <csignal>
#include <functional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Message(const std::optional<std::string>& message)
{
    return message ? QByteArray::fromStdString(*message) : QByteArray("no error");
}

class RecordFailure : public TTempCurrentDir {
protected:
    void TearDown() override
    {
        ::chmod(QFile::encodeName(Path()).constData(), 0700);
        TTempCurrentDir::TearDown();
    }

    void SetModes(mode_t directory, mode_t file)
    {
        ASSERT_EQ(::chmod("hall.txt", file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), directory), 0);
    }
};

// A record that cannot be read is never replaced: the save cannot go on.
TEST_F(RecordFailure, UnreadableFileCannotBeOpenedNorReplaced)
{
    WriteHall("1200\r\nAnn");
    SetModes(0777, 0200);
    const QByteArray report = InChild(true, 0, [] {
        TRecordStore store;
        std::int32_t bestScore = 777;
        const auto message = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); });
        return Message(message) + "|" + QByteArray::number(bestScore) + "|" + QByteArray::fromStdString(Escaped(store.Text()))
            + "|" + Message(SaveMessage(store, 1500, QStringLiteral("Bob")));
    });
    if (Impossible(report))
        GTEST_SKIP() << report.toStdString();
    EXPECT_EQ(report.toStdString(), "Cannot open file hall.txt|0|\\r\\n|Cannot create file hall.txt");
    EXPECT_EQ(ReadHall(), "1200\r\nAnn");
}

struct TSaveFailure {
    const char* Name;
    bool Unprivileged;
    mode_t DirectoryMode;
    mode_t FileMode;
    rlim_t FileSizeLimit; // bytes, 0 for none
    const char* Message;  // nullptr: the save succeeds
};

void PrintTo(const TSaveFailure& row, std::ostream* out)
{
    *out << row.Name;
}

class RecordSaveFailure : public RecordFailure, public ::testing::WithParamInterface<TSaveFailure> {};

TEST_P(RecordSaveFailure, KeepsTheOldFileWholeAndLeavesNoTemporaryFile)
{
    const TSaveFailure& row = GetParam();
    const QByteArray oldFile = "1200\r\nAnn\r\nnotes";
    WriteHall(oldFile);
    SetModes(row.DirectoryMode, row.FileMode);

    const QByteArray report = InChild(row.Unprivileged, row.FileSizeLimit, [] {
        TRecordStore store;
        std::int32_t bestScore = 0;
        if (const auto message = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }))
            return "load: " + QByteArray::fromStdString(*message);
        const auto message = SaveMessage(store, 987654, QStringLiteral("A name long enough to pass the file size limit"));
        return Message(message) + "|" + store.Text();
    });
    if (Impossible(report))
        GTEST_SKIP() << report.toStdString();

    // After a failed save the store, like the file, holds the old record.
    const QByteArray expected = row.Message ? oldFile : "987654\r\nA name long enough to pass the file size limit\r\nnotes";
    EXPECT_EQ(Escaped(report), Escaped((row.Message ? row.Message : "no error") + QByteArray("|") + expected));
    EXPECT_EQ(Escaped(ReadHall()), Escaped(expected));
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
}

const TSaveFailure SaveFailures[] = {
    {"ReadOnlyFile", true, 0777, 0444, 0, "Cannot create file hall.txt"},
    {"ReadOnlyFileInReadOnlyDirectory", true, 0555, 0444, 0, "Cannot create file hall.txt"},
    // No new file can be made beside it, so the writable file itself is written.
    {"WritableFileInReadOnlyDirectory", true, 0555, 0666, 0, nullptr},
    {"DiskFull", false, 0700, 0644, 20, "Stream write error"},
    // Written in place, so the room for the new file is reserved before a byte changes.
    {"DiskFullInReadOnlyDirectory", true, 0555, 0666, 20, "Stream write error"},
    // The same set-ups with the obstacle removed, so the ones above fail for their own reason.
    {"WritableFileAsNobody", true, 0777, 0666, 0, nullptr},
    {"EnoughRoom", false, 0700, 0644, 4096, nullptr},
};

struct TSharedFile {
    const char* Name;
    bool Unprivileged; // saved by nobody, a member of the file's group; else by root
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
    uid_t OwnerAfter;
};

void PrintTo(const TSharedFile& row, std::ostream* out)
{
    *out << row.Name;
}

class RecordSharedFile : public RecordFailure, public ::testing::WithParamInterface<TSharedFile> {};

// A record file shared by a group stays shared after a save by root or by
// another member of the group: it keeps its owner, group and mode. A member of
// the group cannot give a new file the old one's owner, so it rewrites the
// file itself rather than become its owner.
TEST_P(RecordSharedFile, KeepsGroupModeAndOwner)
{
    const TSharedFile& row = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the file to another owner and group takes root";
    constexpr gid_t Users = 100;
    WriteHall("1200\r\nAnn");
    SetModes(0777, 0644);
    ASSERT_EQ(::chown("hall.txt", row.Owner, row.Group), 0);
    ASSERT_EQ(::chmod("hall.txt", row.Mode), 0);

    const QByteArray report = InChild(row.Unprivileged, 0, [] {
        TRecordStore store;
        return Message(SaveMessage(store, 1500, QStringLiteral("Bob")));
    }, Users);
    if (Impossible(report))
        GTEST_SKIP() << report.toStdString();

    EXPECT_EQ(report.toStdString(), "no error");
    EXPECT_EQ(ReadHall(), QByteArray("1500\r\nBob"));
    struct stat info {};
    ASSERT_EQ(::stat("hall.txt", &info), 0);
    EXPECT_EQ(info.st_uid, row.OwnerAfter);
    EXPECT_EQ(info.st_gid, row.Group);
    EXPECT_EQ(info.st_mode & 07777, row.Mode);
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
}

const TSharedFile SharedFiles[] = {
    {"SavedByRoot", false, Nobody, 100, 0664, Nobody},
    {"SetGroupIdBitSavedByRoot", false, Nobody, 100, 02664, Nobody},
    {"SavedByAGroupMember", true, 0, 100, 0664, 0},
};

INSTANTIATE_TEST_SUITE_P(Record, RecordSharedFile, ::testing::ValuesIn(SharedFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Record, RecordSaveFailure, ::testing::ValuesIn(SaveFailures),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
