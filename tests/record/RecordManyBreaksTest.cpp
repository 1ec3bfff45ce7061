// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"
#include "RecordFiles.h"

#include <QFile>

namespace {

// A file of line breaks, lone or in pairs: each becomes one CR LF, and the
// record before them reads as ever.
class RecordManyBreaks : public TTempCurrentDir {};

TEST_F(RecordManyBreaks, LoadAsCrLfLinesWhateverTheBreaks)
{
    struct TRow {
        const char* Name;
        QByteArray Unit;   // repeated after the record
        QByteArray Loaded; // what each becomes in the store
    };
    const TRow rows[] = {
        {"LoneLf", "\n", "\r\n"},
        {"LoneCr", "\r", "\r\n"},
        {"CrLf", "\r\n", "\r\n"},
        {"OneLetterLines", "x\r", "x\r\n"},
    };
    constexpr qsizetype Bytes = qsizetype(256) << 20;
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const qsizetype units = Bytes / row.Unit.size();
        WriteHall("1200\r\nAnn\n" + row.Unit.repeated(units));
        TRecordStore store;
        std::int32_t bestScore = 0;
        ASSERT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        EXPECT_EQ(bestScore, 1200);
        EXPECT_EQ(HolderName(store), QStringLiteral("Ann"));
        EXPECT_TRUE(store.Text() == "1200\r\nAnn\r\n" + row.Loaded.repeated(units)) << "the breaks did not all become CR LF";
    }
}

} // namespace
