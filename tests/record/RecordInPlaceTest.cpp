// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where no new file can take the record's place (a folder the player may not
// write, another user's file shared with the player's group), the save
// rewrites the file itself. Looked at before every call that changes a file,
// as a kill at that moment would leave it, the file holds the old record or
// the new one, never a mix, and no other file appears beside it.

#include "CallHooks.h"
#include "InChild.h"
#include "Record.h"
#include "RecordFiles.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr gid_t SharedGroup = 4242;
constexpr uid_t OtherUser = 4243;
const QByteArray Later = "\r\nline 3\r\nline 4";

// What a kill may leave: the old record, or the new text whole; a shorter one
// may be followed by a line break and the old file's bytes past that, which
// never join line 2 (nor any line of the new text).
bool OldOrNew(const QByteArray& file, const QByteArray& old, const QByteArray& saved)
{
    return file == old || file == saved || (saved.size() + 2 < old.size() && file == saved + "\r\n" + old.mid(saved.size() + 2));
}

class RecordInPlace : public TTempCurrentDir {};

TEST_F(RecordInPlace, AKillAtAnyCallLeavesTheOldOrTheNewRecordAndNothingElse)
{
    enum class TFolder { NotWritable, SharedWithGroup };
    struct TRow {
        const char* Name;
        TFolder Folder;
        const char* Holder;
        QByteArray Later;    // the old record's lines after the name, kept by the save
        bool Reservable;     // whether the file system can reserve room (fallocate)
        const char* Message; // nullptr: saved
    };
    const TRow rows[] = {
        {"ShorterNameInAFolderNotWritable", TFolder::NotWritable, "Bo", Later, true, nullptr},
        {"LongerNameInAFolderNotWritable", TFolder::NotWritable, "Alexander the Great of Macedon", Later, true, nullptr},
        {"ShorterNameSharedWithTheGroup", TFolder::SharedWithGroup, "Bo", Later, true, nullptr},
        {"LongerNameSharedWithTheGroup", TFolder::SharedWithGroup, "Alexander the Great of Macedon", Later, true, nullptr},
        // Without a way to reserve room, a rewrite within the file's own size
        // cannot run out of room halfway; a longer one is refused untouched.
        {"ShorterNameWithoutReservation", TFolder::NotWritable, "Bo", Later, false, nullptr},
        {"LongerNameWithoutReservation", TFolder::SharedWithGroup, "Alexander the Great of Macedon", Later, false,
         "Cannot create file hall.txt"},
        // Nothing after the name: the old name's tail must not join the new one.
        {"ShorterNameOfATwoLineRecord", TFolder::NotWritable, "Bo", "", true, nullptr},
        {"ShorterNameOfATwoLineRecordWithoutReservation", TFolder::SharedWithGroup, "Bo", "", false, nullptr},
        {"LongerNameOfATwoLineRecord", TFolder::SharedWithGroup, "Alexander the Great of Macedon", "", true, nullptr},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ::unlink("hall.txt");
        const QByteArray old = "100\r\nAlexander Konstantinopoulou" + row.Later;
        WriteHall(old);
        if (row.Folder == TFolder::NotWritable) {
            ASSERT_EQ(::chmod("hall.txt", 0666), 0);
            ASSERT_EQ(::chmod(".", 0755), 0);
        } else {
            ASSERT_EQ(::chown("hall.txt", OtherUser, SharedGroup), 0);
            ASSERT_EQ(::chmod("hall.txt", 0664), 0);
            ASSERT_EQ(::chown(".", 0, SharedGroup), 0);
            ASSERT_EQ(::chmod(".", 02775), 0);
        }
        const QByteArray saved = "2500\r\n" + QByteArray(row.Holder) + row.Later;
        // The child reports its outcome, then what it saw at each call, one per line.
        const QByteArray report = InChild(true, 0, [&] {
            QByteArray seen;
            const TScopedCallHook hook([&](std::string_view call, int) {
                seen += QByteArray(call.data(), static_cast<qsizetype>(call.size())) + ' ';
                QFile file(QStringLiteral("hall.txt"));
                seen += file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : QByteArray("unreadable");
                seen += ' ' + Entries().join(u',').toUtf8() + '\n';
                return call == "fallocate" && !row.Reservable ? EOPNOTSUPP : 0;
            });
            TRecordStore store;
            const auto message = SaveMessage(store, 2500, QString::fromLatin1(row.Holder));
            return QByteArray::fromStdString(message.value_or("saved")) + '\n' + seen;
        }, SharedGroup);
        if (Impossible(report))
            GTEST_SKIP() << report.toStdString();
        const QList<QByteArray> lines = report.split('\n');
        EXPECT_EQ(lines.value(0).toStdString(), row.Message ? row.Message : "saved");
        int writes = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> parts = lines[i].split(' ');
            if (parts.size() != 3)
                continue;
            const QByteArray file = QByteArray::fromHex(parts[1]);
            EXPECT_TRUE(OldOrNew(file, old, saved)) << "before " << parts[0].toStdString() << ": " << Escaped(file);
            EXPECT_EQ(parts[2], "hall.txt") << "before " << parts[0].toStdString();
            writes += parts[0].startsWith("pwrite");
        }
        EXPECT_EQ(Escaped(ReadHall()), Escaped(row.Message ? old : saved));
        if (!row.Message) {
            EXPECT_GE(writes, 1) << "the save wrote nothing that the hooks saw";
        }
        EXPECT_EQ(Entries(), QStringList{"hall.txt"});
        struct stat info {};
        ASSERT_EQ(::stat("hall.txt", &info), 0);
        EXPECT_EQ(info.st_uid, row.Folder == TFolder::NotWritable ? 0u : OtherUser) << "the file was replaced";
    }
}

} // namespace
