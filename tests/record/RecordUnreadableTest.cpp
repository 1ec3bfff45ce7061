// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"
#include "RecordFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file the program cannot hold, or cannot read to its end: start-up goes on
// with one plain message that names the file, and a save refuses to replace
// what it could not read.
class RecordUnreadable : public TTempCurrentDir {
protected:
    // Loads and then saves, in a child process whose address space is capped
    // at `spareBytes` above what it uses already (0: no cap). Returns the load
    // message, the best score, the store and the save message.
    static std::string LoadAndSave(rlim_t spareBytes)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return "<no pipe>";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::string report;
            if (spareBytes > 0) {
                // The first field of statm is the address space in use, in pages.
                QFile statm(QStringLiteral("/proc/self/statm"));
                const rlim_t used = statm.open(QIODevice::ReadOnly)
                    ? statm.readAll().split(' ').value(0).toULongLong() * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE))
                    : 0;
                const rlimit limit{used + spareBytes, used + spareBytes};
                if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
                    report = "<no address space limit>";
            }
            if (report.empty()) {
                try {
                    TRecordStore store;
                    std::int32_t bestScore = 777;
                    report = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }).value_or("no error");
                    report += "|" + std::to_string(bestScore) + "|" + Escaped(store.Text()) + "|";
                    report += SaveMessage(store, 1500, QStringLiteral("Bob")).value_or("no error");
                    report += "|" + Escaped(store.Text());
                } catch (const std::exception& error) {
                    report = std::string("<raised ") + error.what() + ">";
                }
            }
            const bool sent = ::write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(fds[1]);
        std::string report;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(got));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "<child failed>";
    }

    static std::string Expected(const char* message)
    {
        return std::string(message) + "|0|\\r\\n|" + message + "|\\r\\n";
    }

    // The start of hall.txt and its size: what a refused save must leave.
    static std::pair<QByteArray, qint64> Fingerprint()
    {
        QFile file(QStringLiteral("hall.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {"<cannot read hall.txt>", -1};
        return {file.read(64), file.size()};
    }

    // A record at the start of a sparse file of `size` bytes.
    static bool MakeSparse(qint64 size)
    {
        WriteHall("1200\r\nAnn\r\n");
        return ::truncate("hall.txt", size) == 0;
    }
};

TEST_F(RecordUnreadable, AFileLargerThanTheStoreHoldsIsTooLarge)
{
    if (!MakeSparse(qint64(64) << 30))
        GTEST_SKIP() << "no sparse file of 64 GiB here: " << std::strerror(errno);
    const auto before = Fingerprint();
    EXPECT_EQ(LoadAndSave(0), Expected("File hall.txt is too large"));
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
}

// 1 GiB fits the store but not the memory the process may have.
TEST_F(RecordUnreadable, AFileLargerThanTheMemoryLeftIsTooLarge)
{
    if (!MakeSparse(qint64(1) << 30))
        GTEST_SKIP() << "no sparse file of 1 GiB here: " << std::strerror(errno);
    const auto before = Fingerprint();
    EXPECT_EQ(LoadAndSave(rlim_t(256) << 20), Expected("File hall.txt is too large"));
    EXPECT_EQ(Fingerprint(), before);
}

// A link to a file that fails when read: the memory of the reading process,
// which the kernel cannot read at address 0.
TEST_F(RecordUnreadable, AReadErrorNamesTheFile)
{
    ASSERT_EQ(::symlink("/proc/self/mem", "hall.txt"), 0);
    EXPECT_EQ(LoadAndSave(0), Expected("Stream read error in file hall.txt"));
}

// A file whose reading would block (the kernel's log, once it has nothing
// new) is never waited for: start-up goes on as with a file it cannot open.
TEST_F(RecordUnreadable, AFileWhoseReadingWouldBlockIsNotWaitedFor)
{
    const int log = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (log < 0)
        GTEST_SKIP() << "/proc/kmsg cannot be read here: " << std::strerror(errno);
    char buffer[4096];
    while (::read(log, buffer, sizeof buffer) > 0) {
    }
    ::close(log);
    ASSERT_EQ(::symlink("/proc/kmsg", "hall.txt"), 0);
    TRecordStore store;
    std::int32_t bestScore = 777;
    EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), "Cannot open file hall.txt");
    EXPECT_EQ(bestScore, 0);
    EXPECT_EQ(SaveMessage(store, 1500, QStringLiteral("Bob")), "Cannot create file hall.txt");
}

} // namespace
