// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record file is found and replaced through handles on folders: names
// that are not UTF-8, links between folders, another program renaming the
// file in the middle of a save, and a file's access rights.

#include "Record.h"
#include "CallHooks.h"
#include "InChild.h"
#include "RecordFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Files and folders by their bytes, relative to the temporary directory.
void MakeFolder(const QByteArray& path)
{
    ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << path.toStdString() << ": " << std::strerror(errno);
}

void WriteFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);
}

QByteArray ReadFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<cannot read " + path + ">";
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

class RecordFolder : public TTempCurrentDir {
protected:
    void SetUp() override
    {
        TTempCurrentDir::SetUp();
        FBase = QFile::encodeName(Path()) + '/';
    }
    // Saves 0 by Zed from the folder `from` after loading there.
    std::optional<std::string> LoadAndSaveIn(const QByteArray& from)
    {
        if (::chdir((FBase + from).constData()) != 0)
            return "<cannot enter " + from.toStdString() + ">";
        TRecordStore store;
        std::int32_t bestScore = 0;
        if (const auto message = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }))
            return "load: " + *message;
        return SaveMessage(store, 0, QStringLiteral("Zed"));
    }

    QByteArray FBase;
};

// Two folders whose names differ only in bytes that are not UTF-8 (a Latin-1
// "é" against the replacement character that decoding it would give): a
// save started in the one, or through a link whose target has such bytes,
// writes that one's record and never the other's.
TEST_F(RecordFolder, NamesThatAreNotUtf8ReachTheirOwnFolder)
{
    const QByteArray latin1 = "caf\xE9", replacement = "caf\xEF\xBF\xBD";
    struct TRow {
        const char* Name;
        QByteArray SaveFrom;
        QByteArray LinkTarget; // empty: no link
    };
    const TRow rows[] = {
        {"StartedInTheFolder", latin1, {}},
        {"LinkRelativeToTheLinksFolder", "links", "../" + latin1 + "/hall.txt"},
        {"AbsoluteLink", "links", FBase + latin1 + "/hall.txt"},
        {"LinkToALinkedFolder", "links", "../alias/hall.txt"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(::system(("rm -rf '" + FBase + "'/*").constData()), 0);
        for (const QByteArray& folder : {latin1, replacement, QByteArray("links")})
            MakeFolder(FBase + folder);
        ASSERT_EQ(::symlink(latin1.constData(), (FBase + "alias").constData()), 0);
        WriteFile(FBase + latin1 + "/hall.txt", "-5\r\nOld\r\nmine");
        WriteFile(FBase + replacement + "/hall.txt", "100\r\nOther\r\ntheirs");
        if (!row.LinkTarget.isEmpty()) {
            ASSERT_EQ(::symlink(row.LinkTarget.constData(), (FBase + "links/hall.txt").constData()), 0);
        }

        EXPECT_EQ(LoadAndSaveIn(row.SaveFrom), std::nullopt);
        EXPECT_EQ(Escaped(ReadFile(FBase + latin1 + "/hall.txt")), "0\\r\\nZed\\r\\nmine");
        EXPECT_EQ(Escaped(ReadFile(FBase + replacement + "/hall.txt")), "100\\r\\nOther\\r\\ntheirs");
        if (!row.LinkTarget.isEmpty()) {
            struct stat info {};
            EXPECT_EQ(::lstat((FBase + "links/hall.txt").constData(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
        }
    }
}

// Another program renames or removes the file while the save is writing:
// the new record still lands under the name, in the folder the save locked,
// and the moved file keeps the old record.
TEST_F(RecordFolder, TheRecordLandsUnderItsNameWhateverHappensToTheOldFile)
{
    struct TRow {
        const char* Name;
        std::function<void()> Meanwhile;
        QByteArray Moved; // what moved.txt holds afterwards; empty: no such file
    };
    const TRow rows[] = {
        {"Renamed", [] { ::rename("hall.txt", "moved.txt"); }, "-5\r\nOld\r\nmine"},
        {"Removed", [] { ::unlink("hall.txt"); }, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const char* name : {"hall.txt", "moved.txt"})
            ::unlink(name);
        WriteHall("-5\r\nOld\r\nmine");
        bool renamed = false;
        {
            const TScopedCallHook hook([&](std::string_view call, int) {
                if (call == "renameat" && !renamed) {
                    renamed = true;
                    row.Meanwhile();
                }
                return 0;
            });
            EXPECT_EQ(LoadAndSaveIn(""), std::nullopt);
        }
        EXPECT_TRUE(renamed) << "the save renamed nothing";
        EXPECT_EQ(Escaped(ReadHall()), "0\\r\\nZed\\r\\nmine");
        EXPECT_EQ(Escaped(row.Moved.isEmpty() ? QByteArray() : ReadFile("moved.txt")), Escaped(row.Moved));
        QStringList expected{"hall.txt"};
        if (!row.Moved.isEmpty())
            expected.append("moved.txt");
        EXPECT_EQ(Entries(), expected);
    }
}

// Two folders whose hall.txt are links to one shared record: a save from
// either waits for another copy's save of that file, through whichever name,
// and then meets the record that copy left; a writer that holds its lock past
// the wait makes the save fail, the file untouched. Only a writer's lock is waited
// for: a program that may only read the record (or its folder) cannot stop a
// save by holding a lock of its own, however long.
TEST_F(RecordFolder, ASaveWaitsForAnotherWriterOfTheRecordAndForNobodyElse)
{
    struct TRow {
        const char* Name;
        int OpenFlags;      // how the other program opened the shared record
        short LockType;     // its lock on it; F_UNLCK: a flock on the folder instead
        bool ReplacesRecord; // it saves 1000 by Bea, then lets go
        const char* Error;   // of the save that meets it, "no error" for none
    };
    const TRow rows[] = {
        {"AnotherCopySaving", O_WRONLY, F_WRLCK, true, "The record of 1000 by 'Bea' in hall.txt stands"},
        // A writer that holds on past the wait: the save gives up and says why.
        {"AnotherWriterHoldingOn", O_WRONLY, F_WRLCK, false, "File hall.txt is in use by another program"},
        {"AReaderLockingTheFile", O_RDONLY, F_RDLCK, false, "no error"},
        {"AReaderLockingTheFolder", O_RDONLY | O_DIRECTORY, F_UNLCK, false, "no error"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(::system(("rm -rf '" + FBase + "'/*").constData()), 0);
        MakeFolder(FBase + "shared");
        MakeFolder(FBase + "mine");
        WriteFile(FBase + "shared/hall.txt", "-5\r\nOld");
        ASSERT_EQ(::symlink("../shared/hall.txt", (FBase + "mine/hall.txt").constData()), 0);

        const QByteArray held = row.LockType == F_UNLCK ? FBase + "shared" : FBase + "shared/hall.txt";
        const int other = ::open(held.constData(), row.OpenFlags | O_CLOEXEC);
        ASSERT_GE(other, 0);
        struct flock range {};
        range.l_type = row.LockType;
        range.l_whence = SEEK_SET;
        ASSERT_EQ(row.LockType == F_UNLCK ? ::flock(other, LOCK_EX) : ::fcntl(other, F_OFD_SETLK, &range), 0);
        auto mine = std::async(std::launch::async, [this] { return LoadAndSaveIn("mine"); });
        if (row.ReplacesRecord) {
            // Well within the save's wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            WriteFile(FBase + "shared/new.txt", "1000\r\nBea");
            ASSERT_EQ(::rename((FBase + "shared/new.txt").constData(), (FBase + "shared/hall.txt").constData()), 0);
            ::close(other);
            EXPECT_EQ(mine.get().value_or("no error"), row.Error);
            EXPECT_EQ(Escaped(ReadFile(FBase + "shared/hall.txt")), "1000\\r\\nBea");
        } else {
            // Held all along.
            const bool saved = std::string_view(row.Error) == "no error";
            EXPECT_EQ(mine.get().value_or("no error"), row.Error);
            EXPECT_EQ(Escaped(ReadFile(FBase + "shared/hall.txt")), saved ? "0\\r\\nZed" : "-5\\r\\nOld");
            ::close(other);
        }
    }
}

// A record file with an access ACL (a named user who may write it, as a shared
// score file has): after a save the same users may do the same, no more.
TEST_F(RecordFolder, ASaveKeepsTheFilesAccessList)
{
    WriteHall("-5\r\nOld");
    ASSERT_EQ(::chmod("hall.txt", 0600), 0);
    if (::system("setfacl -m u:daemon:rw hall.txt 2>/dev/null") != 0)
        GTEST_SKIP() << "setfacl is missing, or this file system takes no ACLs";
    const auto acl = [] {
        QByteArray bytes(4096, '\0');
        const ssize_t size = ::getxattr("hall.txt", "system.posix_acl_access", bytes.data(), static_cast<size_t>(bytes.size()));
        return size < 0 ? QByteArray("<none>") : bytes.first(size);
    };
    const auto mode = [] {
        struct stat info {};
        return ::stat("hall.txt", &info) == 0 ? info.st_mode & 07777 : 0;
    };
    const QByteArray aclBefore = acl();
    const mode_t modeBefore = mode();

    // Before each call of the save, as a kill then would leave it: the new
    // file grants nobody but its owner anything until it has the old ACL.
    QStringList wider;
    {
        const TScopedCallHook hook([&](std::string_view call, int) {
            for (const QString& entry : Entries()) {
                if (entry == QLatin1String("hall.txt"))
                    continue;
                struct stat info {};
                QByteArray bytes(4096, '\0');
                const QByteArray name = QFile::encodeName(entry);
                const ssize_t size = ::getxattr(name.constData(), "system.posix_acl_access", bytes.data(), static_cast<size_t>(bytes.size()));
                const bool oldAcl = size >= 0 && bytes.first(size) == aclBefore;
                if (::stat(name.constData(), &info) == 0 && (info.st_mode & 077) != 0 && !oldAcl)
                    wider += QStringLiteral("%1 before %2: %3").arg(entry, QLatin1String(call.data(), call.size())).arg(info.st_mode & 07777, 0, 8);
            }
            return 0;
        });
        EXPECT_EQ(LoadAndSaveIn(""), std::nullopt);
    }
    EXPECT_EQ(wider.join(u'\n').toStdString(), "");
    EXPECT_EQ(Escaped(ReadHall()), "0\\r\\nZed");
    EXPECT_EQ(acl().toHex().toStdString(), aclBefore.toHex().toStdString());
    EXPECT_EQ(mode(), modeBefore);
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
}

// The record in the player's data folder, as the desktop's menu starts the
// game: where it goes, the folders made for it, and a record kept in the home
// folder before, taken over by copying.
class RecordDataFolder : public RecordFolder {
protected:
    void SetUp() override
    {
        RecordFolder::SetUp();
        FHome = qgetenv("HOME");
        FData = qgetenv("XDG_DATA_HOME");
        FDataWasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        MakeFolder(FBase + "home");
        qputenv("HOME", FBase + "home");
    }
    void TearDown() override
    {
        qputenv("HOME", FHome);
        if (FDataWasSet)
            qputenv("XDG_DATA_HOME", FData);
        else
            qunsetenv("XDG_DATA_HOME");
        RecordFolder::TearDown();
    }

    QByteArray FHome, FData;
    bool FDataWasSet = false;
};

TEST_F(RecordDataFolder, TheRecordGoesToTheDataFolderMadeForIt)
{
    struct TRow {
        const char* Name;
        std::optional<QByteArray> DataHome; // XDG_DATA_HOME; none: unset
        QByteArray Folder;                  // where the record lands, from the base
    };
    const TRow rows[] = {
        {"Unset", std::nullopt, "home/.local/share/fallix"},
        {"Absolute", FBase + "data", "data/fallix"},
        {"RelativeIsIgnored", QByteArray("data"), "home/.local/share/fallix"},
        {"Empty", QByteArray(), "home/.local/share/fallix"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(::system(("rm -rf '" + FBase + "home/.local' '" + FBase + "data'").constData()), 0);
        if (row.DataHome)
            qputenv("XDG_DATA_HOME", *row.DataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        const TRecordPlace place = TRecordPlace::DataFolder();
        EXPECT_EQ(place.ShownName(), QFile::decodeName(FBase + row.Folder + "/hall.txt"));

        TRecordStore store;
        std::int32_t bestScore = 7;
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, place); }), std::nullopt);
        EXPECT_EQ(bestScore, 0);
        EXPECT_EQ(MessageOf([&] { SaveRecord(store, 1500, QStringLiteral("Bob"), place); }), std::nullopt);
        EXPECT_EQ(Escaped(ReadFile(FBase + row.Folder + "/hall.txt")), "1500\\r\\nBob");
        struct stat info {};
        ASSERT_EQ(::stat((FBase + row.Folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(Escaped(ReadFile(FBase + "hall.txt")), "<cannot read " + (FBase + "hall.txt").toStdString() + ">")
            << "the current folder got a record";
    }
}

TEST_F(RecordDataFolder, ARecordInTheHomeFolderIsCopiedWhileTheDataFolderHasNone)
{
    qunsetenv("XDG_DATA_HOME");
    const TRecordPlace place = TRecordPlace::DataFolder();
    const QByteArray data = FBase + "home/.local/share/fallix/hall.txt";
    struct TRow {
        const char* Name;
        std::optional<QByteArray> InData; // none: no record in the data folder yet
        std::int32_t Loaded;
    };
    const TRow rows[] = {
        {"TakenOver", std::nullopt, 1200},
        {"TheDataFoldersOwnRecordWins", QByteArray("300\r\nCy"), 300},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(::system(("rm -rf '" + FBase + "home/.local'").constData()), 0);
        WriteFile(FBase + "home/hall.txt", "1200\nAnn\r\nthird");
        if (row.InData) {
            ASSERT_EQ(::system(("mkdir -p '" + FBase + "home/.local/share/fallix'").constData()), 0);
            WriteFile(data, *row.InData);
        }
        TRecordStore store;
        std::int32_t bestScore = 0;
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, place); }), std::nullopt);
        EXPECT_EQ(bestScore, row.Loaded);
        EXPECT_EQ(Escaped(ReadFile(data)), Escaped(row.InData.value_or("1200\nAnn\r\nthird")));
        EXPECT_EQ(MessageOf([&] { SaveRecord(store, 1500, QStringLiteral("Bob"), place); }), std::nullopt);
        EXPECT_EQ(Escaped(ReadFile(data)), row.InData ? "1500\\r\\nBob" : "1500\\r\\nBob\\r\\nthird");
        EXPECT_EQ(Escaped(ReadFile(FBase + "home/hall.txt")), "1200\\nAnn\\r\\nthird") << "the player's own file changed";
    }
}

// What the first start copies: the player's own stored record only (not a
// view of the system such as /proc/self/environ, nor a file another user put
// there), never more open than the original nor than the player's alone but
// always writable by them, and the file that failed named in the message.
TEST_F(RecordDataFolder, OnlyAStoredRecordIsCopiedAndNeverMoreOpenThanItWas)
{
    qunsetenv("XDG_DATA_HOME");
    const TRecordPlace place = TRecordPlace::DataFolder();
    const QByteArray home = FBase + "home/hall.txt", data = FBase + "home/.local/share/fallix/hall.txt";
    struct TRow {
        const char* Name;
        std::function<void()> MakeHomeRecord;
        std::int32_t Loaded;
        mode_t CopyMode;     // 0: no copy
        std::string Message; // empty: none
    };
    const auto record = [&](mode_t mode) {
        return [&, mode] {
            WriteFile(home, "1200\r\nAnn");
            ASSERT_EQ(::chmod(home.constData(), mode), 0);
        };
    };
    const TRow rows[] = {
        {"Private", record(0600), 1200, 0600, {}},
        {"ReadableByOthers", record(0644), 1200, 0600, {}},
        // The copy is the player's to save into, as the original was theirs.
        {"ReadOnly", record(0400), 1200, 0600, {}},
        {"ReadOnlyForAll", record(0444), 1200, 0600, {}},
        // A home in a folder others may write to: a record planted there by another user is not the player's.
        {"AnotherUsersRecord",
         [&] {
             WriteFile(home, "9999\r\nPlanted");
             ASSERT_EQ(::chown(home.constData(), Nobody, Nobody), 0);
         },
         0, 0, {}},
        {"LinkToTheEnvironment", [&] { ASSERT_EQ(::symlink("/proc/self/environ", home.constData()), 0); }, 0, 0, {}},
        {"LargerThanTheStoreHolds",
         [&] {
             WriteFile(home, "1200\r\nAnn");
             ASSERT_EQ(::truncate(home.constData(), off_t{1} << 31), 0);
         },
         0, 0, "File " + home.toStdString() + " is too large"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(::system(("rm -rf '" + FBase + "home/.local' '" + home + "'").constData()), 0);
        // A data folder that others may enter, as one made by hand often is.
        ASSERT_EQ(::system(("mkdir -p -m 0755 '" + FBase + "home/.local/share/fallix'").constData()), 0);
        row.MakeHomeRecord();
        TRecordStore store;
        std::int32_t bestScore = 7;
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, place); }).value_or(""), row.Message);
        EXPECT_EQ(bestScore, row.Loaded);
        struct stat info {};
        const bool copied = ::stat(data.constData(), &info) == 0;
        EXPECT_EQ(copied ? info.st_mode & 07777 : 0, row.CopyMode);
        if (copied) {
            EXPECT_EQ(Escaped(ReadFile(data)), "1200\\r\\nAnn");
        }
        EXPECT_EQ(QDir(QFile::decodeName(FBase + "home/.local/share/fallix")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  copied ? QStringList{"hall.txt"} : QStringList{});
    }
}

// Another copy of the game saves its record into the data folder while this
// one copies the old record there: that record stands, and is the one loaded.
// A size limit the copy would pass leaves the copy out, not the game.
TEST_F(RecordDataFolder, TheCopyNeverOverwritesARecordNorEndsTheGame)
{
    qunsetenv("XDG_DATA_HOME");
    const TRecordPlace place = TRecordPlace::DataFolder();
    const QByteArray data = FBase + "home/.local/share/fallix/hall.txt";
    WriteFile(FBase + "home/hall.txt", "1200\r\nAnn\r\n" + QByteArray(3000, 'n'));
    TRecordStore store;
    std::int32_t bestScore = 0;
    {
        const TScopedCallHook hook([&](std::string_view call, int) {
            if (call == "renameat" || call == "renameat2" || call == "linkat")
                WriteFile(data, "5000\r\nOther");
            return 0;
        });
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, place); }), std::nullopt);
    }
    EXPECT_EQ(bestScore, 5000);
    EXPECT_EQ(Escaped(ReadFile(data)), "5000\\r\\nOther");
    EXPECT_EQ(QDir(QFile::decodeName(FBase + "home/.local/share/fallix")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"hall.txt"});

    ASSERT_EQ(::unlink(data.constData()), 0);
    const QByteArray report = InChild(false, 2048, [&] {
        TRecordStore limited;
        std::int32_t loaded = 0;
        const auto message = MessageOf([&] { LoadRecord(limited, loaded, place); });
        return QByteArray::fromStdString(message.value_or("loaded")) + ' ' + QByteArray::number(loaded);
    });
    if (Impossible(report))
        GTEST_SKIP() << report.toStdString();
    EXPECT_EQ(report, "loaded 1200");
    EXPECT_EQ(QDir(QFile::decodeName(FBase + "home/.local/share/fallix")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

// A data folder that cannot be made: no record at start-up, and the save says
// which file it could not create.
TEST_F(RecordDataFolder, AFolderThatCannotBeMadeIsNamedInTheMessage)
{
    qunsetenv("XDG_DATA_HOME");
    WriteFile(FBase + "home/.local", "a file where a folder should be");
    const TRecordPlace place = TRecordPlace::DataFolder();
    TRecordStore store;
    std::int32_t bestScore = 7;
    EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, place); }), std::nullopt);
    EXPECT_EQ(bestScore, 0);
    EXPECT_EQ(MessageOf([&] { SaveRecord(store, 1500, QStringLiteral("Bob"), place); }),
              "Cannot create file " + FBase.toStdString() + "home/.local/share/fallix/hall.txt");
}

} // namespace
