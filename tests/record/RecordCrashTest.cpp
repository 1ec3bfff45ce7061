// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a power cut, a kill inside a call, a second writer, or a failure
// followed by a failed cleanup leaves of a save, watched through the hooks
// on the calls that change a file or a name.

#include "CallHooks.h"
#include "CallOrder.h"
#include "InChild.h"
#include "Record.h"
#include "RecordFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QByteArray Later = "\r\nseason 3\r\nplayed on the lab machine";
const QByteArray OldRecord = "1200\r\nAlexandra Konstantinopoulou-Wetherington" + Later;

class RecordCrash : public TTempCurrentDir {
protected:
    void TearDown() override
    {
        ::chmod(QFile::encodeName(Path()).constData(), 0700);
        TTempCurrentDir::TearDown();
    }

    static void Clear() { ASSERT_EQ(::system("chattr -a . 2>/dev/null; rm -rf ./* ./.[!.]*"), 0); }
};

// Every way a save puts its text on disk, in the order a power cut cannot
// undo: data, then name, then folder; or data, then done.
TEST_F(RecordCrash, EverySavePathFlushesTheDataBeforeTheNameAndTheFolderAfterIt)
{
    struct TRow {
        const char* Name;
        bool Exists;
        bool SecondName; // the file has another name: rewritten in place
        const char* Holder;
        int RenameError; // renameat2's answer: EINVAL where the file system lacks it
    };
    const TRow rows[] = {
        {"BesideTheOldFile", true, false, "Bartholomew Featherstonehaugh", 0},
        {"InPlaceLonger", true, true, "Bartholomew Featherstonehaugh-Cholmondeley", 0},
        {"InPlaceShorter", true, true, "Bo", 0},
        {"FirstRecord", false, false, "Bo", 0},
        {"FirstRecordLinkedWhereRenamingWithoutReplacingIsUnknown", false, false, "Bo", EINVAL},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Clear();
        if (row.Exists)
            WriteHall(OldRecord);
        if (row.SecondName) {
            ASSERT_EQ(::link("hall.txt", "second.txt"), 0);
        }
        std::vector<TCall> calls;
        TRecordStore store;
        {
            const TScopedCallHook hook([&](std::string_view call, int handle) {
                const int error = call == "renameat2" ? row.RenameError : 0;
                if (call != "fcntl")
                    calls.push_back({std::string(call), handle, error != 0});
                return error;
            });
            EXPECT_EQ(SaveMessage(store, 2500, QString::fromLatin1(row.Holder)), std::nullopt);
        }
        EXPECT_EQ(LosableByAPowerCut(calls), "") << Shown(calls);
        EXPECT_EQ(Escaped(ReadHall()), Escaped("2500\r\n" + QByteArray(row.Holder) + (row.Exists ? Later : "")));
    }
}

// Another copy of the game saves in the middle of this one's save: while this
// one waits for the lock, or while it gives its first record the name. The
// better record on disk stands, whichever saved it.
TEST_F(RecordCrash, ASecondWriterInTheMiddleOfASaveIsMetAsItLeftTheFile)
{
    struct TRow {
        const char* Name;
        bool Exists;
        const char* When;   // the call before which the other copy saves
        int RenameError;    // renameat2's answer
        QByteArray Other;   // what the other copy saves
        const char* Message; // nullptr: saved
        QByteArray After;
        bool SecondName = false; // the file has another name: rewritten in place
    };
    const QByteArray better = "3000\r\nOther\r\nits own line 3", lower = "1000\r\nOther\r\nits own line 3";
    const TRow rows[] = {
        {"WhileThisOneTakesTheLock", true, "fcntl", 0, better, "The record of 3000 by 'Other' in hall.txt stands", better},
        {"ALowerOneWhileThisOneTakesTheLock", true, "fcntl", 0, lower, nullptr, "2500\r\nBo\r\nits own line 3"},
        {"WhileThisOneTakesTheLockOfAFileToRewriteInPlace", true, "fcntl", 0, better, "The record of 3000 by 'Other' in hall.txt stands",
         better, true},
        {"TheFirstRecordAtTheSameMoment", false, "renameat2", 0, better, "The record of 3000 by 'Other' in hall.txt stands", better},
        {"ALowerFirstRecordAtTheSameMoment", false, "renameat2", 0, lower, nullptr, "2500\r\nBo\r\nits own line 3"},
        {"TheFirstRecordAtTheSameMomentWhereRenamingWithoutReplacingIsUnknown", false, "linkat", EINVAL, better,
         "The record of 3000 by 'Other' in hall.txt stands", better},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Clear();
        if (row.Exists)
            WriteHall(OldRecord);
        if (row.SecondName) {
            ASSERT_EQ(::link("hall.txt", "second.txt"), 0);
        }
        bool saved = false;
        TRecordStore store;
        {
            const TScopedCallHook hook([&](std::string_view call, int) {
                if (call == row.When && !saved) {
                    saved = true;
                    // As another copy saves: a whole new file renamed over the name.
                    QFile other(QStringLiteral("other.tmp"));
                    if (other.open(QIODevice::WriteOnly))
                        other.write(row.Other);
                    other.close();
                    ::rename("other.tmp", "hall.txt");
                }
                return call == "renameat2" ? row.RenameError : 0;
            });
            EXPECT_EQ(SaveMessage(store, 2500, QStringLiteral("Bo")).value_or("saved"), row.Message ? row.Message : "saved");
        }
        EXPECT_TRUE(saved) << "the save never called " << row.When;
        EXPECT_EQ(Escaped(ReadHall()), Escaped(row.After));
        EXPECT_EQ(Escaped(store.Text()), Escaped(row.After));
        EXPECT_EQ(Entries().filter(QStringLiteral("hall.txt")), QStringList{"hall.txt"});
    }
}

// A call fails, and so does the removal of the new file after it: the save
// says it failed, never "saved", the record stays as it was, and at most the
// new file that could not go is left. A new file that only cannot take the
// old one's attributes, and goes, leaves the save to rewrite the file in place.
TEST_F(RecordCrash, AFailureWhoseCleanupFailsTooIsSaidAndKeepsTheRecord)
{
    struct TRow {
        const char* Name;
        bool Exists;
        std::map<std::string, int> Failing; // call: error, at every occurrence
        int UnlinksThatFail;                // the first N removals fail
        const char* Message;                // nullptr: saved
        int LeftOver;                       // new files left beside
        bool BothNames = false;             // neither name could go: the record is there under both
    };
    const TRow rows[] = {
        {"RenameRefused", true, {{"renameat", EPERM}}, 9, "Cannot create file hall.txt", 1},
        {"WriteFailed", true, {{"pwritev", EIO}}, 9, "Stream write error", 1},
        {"FlushFailed", true, {{"fsync", EIO}}, 9, "Stream write error", 1},
        {"AttributesRefused", true, {{"fchmod", EPERM}}, 9, "Cannot create file hall.txt", 1},
        {"AttributesRefusedAndTheNewFileGoes", true, {{"fchmod", EPERM}}, 0, nullptr, 0},
        {"FirstRecordLinked", false, {{"renameat2", EINVAL}}, 1, "Cannot create file hall.txt", 1},
        {"FirstRecordLinkedAndNeitherNameGoes", false, {{"renameat2", EINVAL}}, 9, "Cannot create file hall.txt", 1, true},
        {"FirstRecordFailed", false, {{"pwritev", ENOSPC}}, 9, "Stream write error", 1},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Clear();
        if (row.Exists)
            WriteHall(OldRecord);
        int unlinks = 0;
        TRecordStore store;
        std::optional<std::string> message;
        {
            const TScopedCallHook hook([&](std::string_view call, int) {
                if (call == "unlinkat")
                    return unlinks++ < row.UnlinksThatFail ? EPERM : 0;
                const auto failing = row.Failing.find(std::string(call));
                return failing == row.Failing.end() ? 0 : failing->second;
            });
            message = SaveMessage(store, 2500, QStringLiteral("Bo"));
        }
        EXPECT_EQ(message.value_or("saved"), row.Message ? row.Message : "saved");
        const QByteArray kept = row.Exists ? OldRecord : QByteArray("<cannot read hall.txt>");
        const QByteArray file = ReadHall();
        if (row.BothNames) {
            EXPECT_EQ(Escaped(file), "2500\\r\\nBo");
        } else {
            EXPECT_EQ(Escaped(file), Escaped(row.Message ? kept : "2500\r\nBo" + Later));
        }
        const QStringList entries = Entries();
        EXPECT_EQ(entries.size() - entries.contains(QStringLiteral("hall.txt")), row.LeftOver) << entries.join(u' ').toStdString();
    }
}

// A folder where names may be added but never removed (chattr +a): the new
// file cannot replace the record, nor go; the save says so.
TEST_F(RecordCrash, AnAppendOnlyFolderFailsTheSave)
{
    WriteHall(OldRecord);
    if (::system("chattr +a . 2>/dev/null") != 0)
        GTEST_SKIP() << "no append-only folders here (chattr +a needs root and ext4, XFS or btrfs)";
    TRecordStore store;
    const auto message = SaveMessage(store, 2500, QStringLiteral("Bo"));
    const QStringList entries = Entries();
    ASSERT_EQ(::system("chattr -a ."), 0);
    EXPECT_EQ(message.value_or("saved"), "Cannot create file hall.txt");
    EXPECT_EQ(Escaped(ReadHall()), Escaped(OldRecord));
    EXPECT_LE(entries.size(), 2) << entries.join(u' ').toStdString();
}

// A kill inside the one write of an in-place rewrite stops it at a page
// boundary: the new text up to there, the old file's bytes after it. Lines 1
// and 2 are the new record's whenever they end within the first page.
TEST_F(RecordCrash, AKillInsideTheWriteInPlaceLeavesTheNewTextUpToAPageBoundary)
{
    constexpr qsizetype Page = 4096;
    const QByteArray later = "\r\n" + QByteArray(3000, 'a') + "\r\n" + QByteArray(3000, 'b') + "\r\n" + QByteArray(3000, 'c');
    const QByteArray old = "1200\r\nAlexandra Konstantinopoulou-Wetherington" + later;
    for (const char* holder : {"Bo", "Bartholomew Maximilian Featherstonehaugh-Cholmondeley III"}) {
        const QByteArray saved = "2500\r\n" + QByteArray(holder) + later;
        for (qsizetype cut = Page; cut < saved.size(); cut += Page) {
            SCOPED_TRACE(std::string(holder) + ", cut at " + std::to_string(cut));
            Clear();
            WriteHall(old);
            ASSERT_EQ(::chmod("hall.txt", 0666), 0);
            ASSERT_EQ(::chmod(".", 0755), 0);
            const QByteArray report = InChild(true, 0, [&] {
                const TScopedCallHook hook([&](std::string_view call, int handle) {
                    if (call == "pwritev") {
                        // The kernel wrote up to the boundary when the kill came.
                        if (::pwrite(handle, saved.constData(), static_cast<size_t>(cut), 0) != cut)
                            EndChild(1);
                        EndChild(0);
                    }
                    return 0;
                });
                TRecordStore store;
                return QByteArray::fromStdString(SaveMessage(store, 2500, QString::fromLatin1(holder)).value_or("saved"));
            });
            if (Impossible(report))
                GTEST_SKIP() << report.toStdString();
            EXPECT_EQ(report, "") << "the save went on without the write";
            const QByteArray file = ReadHall();
            EXPECT_EQ(Escaped(file), Escaped(saved.left(cut) + old.mid(cut)));
            EXPECT_TRUE(file.startsWith("2500\r\n" + QByteArray(holder) + "\r\n"));
        }
    }
}

// A file that is more than its name and content: a second name (a hard link),
// extended attributes, file flags. A new file put in its place would split
// it from its other name and drop the rest: it is rewritten in place.
TEST_F(RecordCrash, AFileWithOtherNamesAttributesOrFlagsIsRewrittenWhole)
{
    enum class TWhat { SecondName, Attribute, Flag };
    const std::pair<const char*, TWhat> rows[] = {
        {"SecondName", TWhat::SecondName}, {"ExtendedAttribute", TWhat::Attribute}, {"NoDumpFlag", TWhat::Flag}};
    for (const auto& [name, what] : rows) {
        SCOPED_TRACE(name);
        Clear();
        WriteHall(OldRecord);
        struct stat before {};
        ASSERT_EQ(::stat("hall.txt", &before), 0);
        if (what == TWhat::SecondName) {
            ASSERT_EQ(::link("hall.txt", "second.txt"), 0);
        } else if (what == TWhat::Attribute) {
            if (::setxattr("hall.txt", "user.note", "kept", 4, 0) != 0)
                GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
        } else if (::system("chattr +d hall.txt 2>/dev/null") != 0) {
            GTEST_SKIP() << "no file flags here (chattr)";
        }
        TRecordStore store;
        EXPECT_EQ(SaveMessage(store, 2500, QStringLiteral("Bo")), std::nullopt);
        const QByteArray saved = "2500\r\nBo" + Later;
        EXPECT_EQ(Escaped(ReadHall()), Escaped(saved));
        struct stat after {};
        ASSERT_EQ(::stat("hall.txt", &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        if (what == TWhat::SecondName) {
            QFile second(QStringLiteral("second.txt"));
            ASSERT_TRUE(second.open(QIODevice::ReadOnly));
            EXPECT_EQ(Escaped(second.readAll()), Escaped(saved));
        } else if (what == TWhat::Attribute) {
            char value[16] = {};
            EXPECT_EQ(::getxattr("hall.txt", "user.note", value, sizeof value), 4);
            EXPECT_STREQ(value, "kept");
        } else {
            const int fd = ::open("hall.txt", O_RDONLY | O_CLOEXEC);
            int flags = 0;
            EXPECT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
            ::close(fd);
            EXPECT_NE(flags & FS_NODUMP_FL, 0);
            ASSERT_EQ(::system("chattr -d hall.txt"), 0);
        }
        EXPECT_EQ(Entries().filter(QStringLiteral("hall.txt.")), QStringList{});
    }
}

} // namespace
