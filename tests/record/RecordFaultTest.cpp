// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"
#include "InChild.h"
#include "RecordFiles.h"
#include "RecordLines.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

namespace {

// A real full file system: a tmpfs of two pages, mounted over a directory
// inside the temporary directory. Needs root with the right to mount.
class RecordFullFileSystem : public TTempCurrentDir {
protected:
    void SetUp() override
    {
        TTempCurrentDir::SetUp();
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("small")));
        FMountPoint = QFile::encodeName(QDir(Path()).filePath(QStringLiteral("small")));
        if (::mount("tmpfs", FMountPoint.constData(), "tmpfs", 0, "size=8k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "): it takes root with CAP_SYS_ADMIN; RecordFailureTest's DiskFull case "
                            "covers a full disk through RLIMIT_FSIZE instead";
        FMounted = true;
        ASSERT_TRUE(QDir::setCurrent(QFile::decodeName(FMountPoint)));
    }
    void TearDown() override
    {
        QDir::setCurrent(Path());
        if (FMounted)
            ::umount2(FMountPoint.constData(), MNT_DETACH);
        TTempCurrentDir::TearDown();
    }

    QByteArray FMountPoint;
    bool FMounted = false;
};

// The old file takes one of the two pages; a new one that needs two pages cannot be written.
TEST_F(RecordFullFileSystem, ASaveThatDoesNotFitKeepsTheOldFileAndOneThatFitsIsWritten)
{
    struct TRow {
        const char* Name;
        qsizetype NameLength;
        const char* Message; // nullptr: the save succeeds
    };
    const TRow rows[] = {{"LargerThanTheFreePage", 6000, "Stream write error"}, {"FitsInTheFreePage", 10, nullptr}};
    const QByteArray oldFile = "1200\r\nAnn\r\n" + QByteArray(3000, 'n');
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteHall(oldFile);
        TRecordStore store;
        std::int32_t bestScore = 0;
        ASSERT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        const QString name(row.NameLength, u'x');
        const auto message = SaveMessage(store, 987654, name);
        EXPECT_EQ(message.value_or("no error"), row.Message ? row.Message : "no error");
        const QByteArray expected = row.Message ? oldFile : SavedRecord(RecordLines(oldFile), 987654, name.toUtf8());
        EXPECT_EQ(ReadHall(), expected);
        EXPECT_EQ(Entries(), QStringList{"hall.txt"});
    }
}

// The same in a folder the player may not write, where the file itself must
// be rewritten: a save that does not fit is refused before the file changes.
TEST_F(RecordFullFileSystem, ASaveInPlaceThatDoesNotFitKeepsTheOldFile)
{
    const QByteArray oldFile = "1200\r\nAnn\r\n" + QByteArray(3000, 'n');
    WriteHall(oldFile);
    ASSERT_EQ(::chmod("hall.txt", 0666), 0);
    ASSERT_EQ(::chmod(".", 0755), 0);
    const QByteArray report = InChild(true, 0, [] {
        TRecordStore store;
        return QByteArray::fromStdString(SaveMessage(store, 987654, QString(6000, u'x')).value_or("no error"));
    });
    if (Impossible(report))
        GTEST_SKIP() << report.toStdString();
    EXPECT_EQ(report, "Stream write error");
    EXPECT_EQ(ReadHall(), oldFile);
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
}

// Where /proc is not mounted (a chroot, some containers), a record is still
// read and saved, beside or in place: the file found is reopened by its name
// in its folder, and only if it is still the same file.
class RecordWithoutProc : public TTempCurrentDir {};

TEST_F(RecordWithoutProc, TheRecordIsReadAndSavedBesideOrInPlace)
{
    struct TRow {
        const char* Name;
        bool InPlace; // in a folder the player may not write
    };
    for (const TRow& row : {TRow{"Beside", false}, TRow{"InPlace", true}}) {
        SCOPED_TRACE(row.Name);
        ::unlink("hall.txt");
        WriteHall("1200\r\nAnn\r\nnotes");
        ASSERT_EQ(::chmod("hall.txt", 0666), 0);
        ASSERT_EQ(::chmod(".", row.InPlace ? 0755 : 0777), 0);
        const QByteArray report = InChild(false, 0, [] {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::umount2("/proc", MNT_DETACH) != 0)
                return QByteArray("<cannot unmount /proc: ") + std::strerror(errno) + '>';
            const gid_t group = Nobody;
            if (::setgroups(1, &group) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                return QByteArray("<cannot drop privileges>");
            TRecordStore store;
            std::int32_t bestScore = 0;
            const auto loaded = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); });
            const auto saved = SaveMessage(store, 1500, QStringLiteral("Bob"));
            return QByteArray::fromStdString(loaded.value_or("loaded") + ' ' + std::to_string(bestScore) + ", "
                                             + saved.value_or("saved"));
        });
        if (report.startsWith("<cannot"))
            GTEST_SKIP() << report.toStdString() << ": it takes root with CAP_SYS_ADMIN";
        EXPECT_EQ(report.toStdString(), "loaded 1200, saved");
        EXPECT_EQ(Escaped(ReadHall()), "1500\\r\\nBob\\r\\nnotes");
        EXPECT_EQ(Entries(), QStringList{"hall.txt"});
    }
    ASSERT_EQ(::chmod(".", 0700), 0);
}

QString PlayerName(int n)
{
    return QStringLiteral("Player %1").arg(n);
}

// Saves of a numbered record: line 1 the number, line 2 a name, line 3 long
// enough that a save takes a while and a kill often lands inside it.
QByteArray NumberedRecord(int n)
{
    return QByteArray::number(n) + "\r\n" + PlayerName(n).toUtf8() + "\r\n" + QByteArray(64 * 1024, 'n');
}

// The number of the whole numbered record the file holds, or -1 when it holds none.
int WholeRecordNumber(const QByteArray& bytes)
{
    bool ok = false;
    const int n = RecordLines(bytes).value(0).toInt(&ok);
    return ok && n >= 0 && bytes == NumberedRecord(n) ? n : -1;
}

class RecordKilledDuringSaves : public TTempCurrentDir {};

// A child saves records 1, 2, 3, ... until it is killed with SIGKILL at a random
// moment; over rounds of this, at least a thousand saves. After every kill the
// file must be the last record saved or the one being saved, whole. A killed
// save can leave its new file "hall.txt.XXXXXX" behind; start-up reads only
// "hall.txt", so it never reads one, and loading gives the whole record.
TEST_F(RecordKilledDuringSaves, TheFileIsAlwaysTheOldOrTheNewRecordWhole)
{
    WriteHall(NumberedRecord(0));
    std::mt19937 random(5);
    int last = 0; // number of the record in the file
    int saves = 0, rounds = 0, leftovers = 0;
    const QRegularExpression temporaryName(QStringLiteral(R"(^hall\.txt\.[A-Za-z0-9]{6}$)"));
    while (saves < 1000 || rounds < 300) {
        ++rounds;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            TRecordStore store;
            for (int n = last + 1;; ++n) {
                try {
                    SaveRecord(store, n, PlayerName(n), TRecordPlace::CurrentFolder());
                } catch (...) {
                    ::_exit(1);
                }
                if (::write(fds[1], "s", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Let a random number of saves finish, then kill at a random moment of the next.
        const int wholeSaves = std::uniform_int_distribution<int>(0, 6)(random);
        int reported = 0;
        char byte;
        while (reported < wholeSaves && ::read(fds[0], &byte, 1) == 1)
            ++reported;
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 400)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(fds[0], &byte, 1) == 1)
            ++reported;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child failed by itself";

        const int now = WholeRecordNumber(ReadHall());
        ASSERT_TRUE(now == last + reported || now == last + reported + 1)
            << "round " << rounds << ": after " << reported << " saves from record " << last
            << " the file holds " << (now < 0 ? "no whole record" : "record " + std::to_string(now));
        saves += now - last;
        last = now;

        TRecordStore store;
        std::int32_t bestScore = -1;
        ASSERT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        ASSERT_EQ(bestScore, last);
        for (const QString& entry : Entries()) {
            if (entry == QLatin1String("hall.txt"))
                continue;
            ASSERT_TRUE(temporaryName.match(entry).hasMatch()) << "unexpected file " << entry.toStdString();
            ++leftovers;
            QFile::remove(entry);
        }
    }
    RecordProperty("saves", saves);
    RecordProperty("kills", rounds);
    RecordProperty("temporary_files_left", leftovers);
    std::printf("%d saves, %d kills, %d temporary files left behind by killed saves\n", saves, rounds, leftovers);
}

} // namespace
