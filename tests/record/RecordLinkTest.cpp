// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"
#include "InChild.h"
#include "RecordFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a name in the temporary folder is, without following a link: its kind
// and, for a link, where it points; for a device its numbers.
std::string Describe(const char* name)
{
    struct stat info {};
    if (::lstat(name, &info) != 0)
        return "none";
    switch (info.st_mode & S_IFMT) {
    case S_IFREG: {
        QFile file(QFile::decodeName(name));
        if (!file.open(QIODevice::ReadOnly))
            return "file, unreadable";
        return "file " + Escaped(file.readAll());
    }
    case S_IFLNK: {
        char target[256] = {};
        const ssize_t size = ::readlink(name, target, sizeof target - 1);
        return "link to " + std::string(target, size > 0 ? static_cast<std::size_t>(size) : 0);
    }
    case S_IFDIR:
        return "directory";
    case S_IFIFO:
        return "fifo";
    case S_IFSOCK:
        return "socket";
    case S_IFCHR:
        return "char device " + std::to_string(major(info.st_rdev)) + "," + std::to_string(minor(info.st_rdev));
    default:
        return "other";
    }
}

// The kinds of thing the name "hall.txt" or a link's target can be.
enum class TThing { None, File, Directory, Fifo, Socket, Device };

struct TLinkCase {
    const char* Name;
    bool Link;          // hall.txt is a link to other/target; otherwise hall.txt is the thing itself
    bool Chain;         // the link goes through a second link, other/via
    TThing Target;
    bool SavedThrough;  // the save writes the record into the target
};

void PrintTo(const TLinkCase& row, std::ostream* out)
{
    *out << row.Name;
}

class RecordLink : public TTempCurrentDir, public ::testing::WithParamInterface<TLinkCase> {
protected:
    // Makes `path` the thing; false with a reason when this system refuses it.
    bool Make(TThing thing, const char* path, std::string& refused)
    {
        switch (thing) {
        case TThing::None:
            return true;
        case TThing::File: {
            QFile file(QFile::decodeName(path));
            if (!file.open(QIODevice::WriteOnly) || file.write(OldRecord) != OldRecord.size())
                return refused = "cannot write a file", false;
            return ::chmod(path, 0640) == 0;
        }
        case TThing::Directory:
            return ::mkdir(path, 0755) == 0;
        case TThing::Fifo:
            return ::mkfifo(path, 0666) == 0;
        case TThing::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
            const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0)
                ::close(fd);
            return bound;
        }
        case TThing::Device:
            // The null device's numbers, made here; the system's own /dev is never touched.
            if (::mknod(path, S_IFCHR | 0666, makedev(1, 3)) != 0)
                return refused = std::string("mknod: ") + std::strerror(errno) + " (it takes root)", false;
            return true;
        }
        return false;
    }

    const QByteArray OldRecord = "1200\r\nAnn\r\nnotes";
};

// hall.txt that is, or links to, anything but an existing regular file counts
// as no file at start-up and is never replaced or written through by a save.
TEST_P(RecordLink, OnlyARegularFileIsReadOrWrittenThroughTheName)
{
    const TLinkCase& row = GetParam();
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("other")));
    const char* thingPath = row.Link ? "other/target" : "hall.txt";
    std::string refused;
    if (!Make(row.Target, thingPath, refused))
        GTEST_SKIP() << refused;
    if (row.Chain) {
        ASSERT_EQ(::symlink("target", "other/via"), 0);
        ASSERT_EQ(::symlink("other/via", "hall.txt"), 0);
    } else if (row.Link) {
        ASSERT_EQ(::symlink("other/target", "hall.txt"), 0);
    }
    const std::string hallBefore = Describe("hall.txt"), targetBefore = Describe("other/target");

    TRecordStore store;
    std::int32_t bestScore = 777;
    EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
    EXPECT_EQ(bestScore, row.SavedThrough ? 1200 : 0);

    const auto message = SaveMessage(store, 1500, QStringLiteral("Bob"));
    EXPECT_EQ(message.value_or("no error"), row.SavedThrough ? "no error" : "Cannot create file hall.txt");
    EXPECT_EQ(Describe("hall.txt"), hallBefore);
    EXPECT_EQ(Describe("other/target"), row.SavedThrough ? "file 1500\\r\\nBob\\r\\nnotes" : targetBefore);
    if (row.SavedThrough) {
        struct stat info {};
        ASSERT_EQ(::stat("other/target", &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << "the target keeps its permissions";
    }
    // Nothing was created beside the name or beside the target.
    EXPECT_EQ(Entries().join(' ').toStdString(), "hall.txt other");
    QStringList others = QDir(QStringLiteral("other")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    others.removeAll(QStringLiteral("via"));
    EXPECT_EQ(others.join(' ').toStdString(), row.Link && row.Target != TThing::None ? "target" : "");
}

const TLinkCase LinkCases[] = {
    {"LinkToFile", true, false, TThing::File, true},
    {"LinkToLinkToFile", true, true, TThing::File, true},
    {"DanglingLink", true, false, TThing::None, false},
    {"DanglingLinkToLink", true, true, TThing::None, false},
    {"LinkToDirectory", true, false, TThing::Directory, false},
    {"LinkToFifo", true, false, TThing::Fifo, false},
    {"LinkToSocket", true, false, TThing::Socket, false},
    {"LinkToDevice", true, false, TThing::Device, false},
    {"Fifo", false, false, TThing::Fifo, false},
    {"Socket", false, false, TThing::Socket, false},
    {"Device", false, false, TThing::Device, false},
};

INSTANTIATE_TEST_SUITE_P(Record, RecordLink, ::testing::ValuesIn(LinkCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class RecordLinkLoop : public TTempCurrentDir {};

TEST_F(RecordLinkLoop, IsNoFileAndCannotBeCreated)
{
    ASSERT_EQ(::symlink("hall.txt", "hall.txt"), 0);
    TRecordStore store;
    std::int32_t bestScore = 777;
    EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
    EXPECT_EQ(bestScore, 0);
    EXPECT_EQ(SaveMessage(store, 1500, QStringLiteral("Bob")), "Cannot create file hall.txt");
    EXPECT_EQ(Describe("hall.txt"), "link to hall.txt");
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
}

// A link in a folder that others may write to (sticky as /tmp is, or shared
// with a group) is followed only when it belongs to the player or to the
// folder's owner, as the kernel's protection for sticky folders has it,
// whatever the system's setting: another user's link there must not lead the
// game to the player's own files, for reading or for writing, whether the
// link is the name itself or a folder on the way.
class RecordStickyFolderLink : public TTempCurrentDir {};

TEST_F(RecordStickyFolderLink, IsFollowedOnlyWhenItsOwnerMayBeTrusted)
{
    struct TRow {
        const char* Name;
        mode_t FolderMode;
        const char* LinkedName; // the link owned by `LinkOwner`; hall.txt leads through it
        uid_t LinkOwner;
        bool Followed;
    };
    const TRow rows[] = {
        {"AnotherUsersLinkToAFile", 01777, "hall.txt", Nobody, false},
        {"AnotherUsersLinkToAFolder", 01777, "private-link", Nobody, false},
        {"MyOwnLink", 01777, "hall.txt", 0, true},
        // Any folder that others may write to is as open to them.
        {"AnotherUsersLinkInAWorldWritableFolder", 0777, "hall.txt", Nobody, false},
        {"AnotherUsersLinkInAGroupFolder", 02775, "hall.txt", Nobody, false},
        {"AnotherUsersLinkToAFolderInAGroupFolder", 02775, "private-link", Nobody, false},
        {"MyOwnLinkInAGroupFolder", 02775, "hall.txt", 0, true},
        {"AnotherUsersLinkInAFolderOnlyItsOwnerWrites", 0755, "hall.txt", Nobody, true},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(::system("rm -rf ./*"), 0);
        ASSERT_EQ(::chmod(".", row.FolderMode), 0);
        ASSERT_EQ(::mkdir("private", 0700), 0);
        QFile notes(QStringLiteral("private/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("300\r\nMy private notes");
        notes.close();
        if (QByteArray(row.LinkedName) == "hall.txt") {
            ASSERT_EQ(::symlink("private/notes.txt", "hall.txt"), 0);
        } else {
            ASSERT_EQ(::symlink("private", row.LinkedName), 0);
            ASSERT_EQ(::symlink((QByteArray(row.LinkedName) + "/notes.txt").constData(), "hall.txt"), 0);
        }
        ASSERT_EQ(::lchown(row.LinkedName, row.LinkOwner, row.LinkOwner), 0);

        TRecordStore store;
        std::int32_t bestScore = 777;
        const auto loaded = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); });
        const auto saved = SaveMessage(store, 1500, QStringLiteral("Bob"));
        if (row.Followed) {
            EXPECT_EQ(loaded, std::nullopt);
            EXPECT_EQ(bestScore, 300);
            EXPECT_EQ(saved, std::nullopt);
            EXPECT_EQ(Describe("private/notes.txt"), "file 1500\\r\\nBob");
        } else {
            EXPECT_EQ(loaded.value_or("no error"), "Cannot open file hall.txt");
            EXPECT_EQ(bestScore, 0);
            EXPECT_EQ(saved.value_or("no error"), "Cannot create file hall.txt");
            EXPECT_EQ(Describe("private/notes.txt"), "file 300\\r\\nMy private notes");
        }
    }
    ASSERT_EQ(::chmod(".", 0700), 0);
}

} // namespace
