// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Record.h"
#include "RecordFiles.h"

#include <QDir>

#include <optional>
#include <vector>

namespace {

TEST(RecordStore, StartsAsTwoEmptyLines)
{
    const TRecordStore store;
    EXPECT_EQ(Escaped(store.Text()), "\\r\\n");
    EXPECT_TRUE(store.Line(1).isEmpty());
    EXPECT_TRUE(store.Line(2).isEmpty());
    EXPECT_TRUE(HolderName(store).isEmpty());
}

TEST(RecordStore, OnlyCrLfSeparatesLines)
{
    struct TRow {
        const char* Text;
        std::vector<QByteArray> Lines;
    };
    const TRow rows[] = {
        {"", {""}},
        {"1200", {"1200"}},
        {"1200\r\nAnn", {"1200", "Ann"}},
        {"1200\r\nAnn\r\n", {"1200", "Ann", ""}},
        {"a\rb\nc\n\r", {"a\rb\nc\n\r"}},
        {"\r\n\r\n", {"", "", ""}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(Escaped(row.Text));
        TRecordStore store;
        store.SetText(row.Text);
        const int count = static_cast<int>(row.Lines.size());
        EXPECT_TRUE(store.After(count).isEmpty()) << "a line after line " << count;
        for (std::size_t i = 0; i < row.Lines.size(); ++i)
            EXPECT_EQ(Escaped(store.Line(static_cast<int>(i) + 1)), Escaped(row.Lines[i])) << "line " << i + 1;
        EXPECT_TRUE(store.Line(0).isEmpty());
        EXPECT_TRUE(store.Line(count + 1).isEmpty());
    }
}

TEST(RecordStore, WritingALineChangesNothingElse)
{
    struct TRow {
        const char* Before;
        int Line;
        const char* Bytes;
        const char* After;
    };
    const TRow rows[] = {
        {"1\r\n2\r\n3", 2, "two", "1\r\ntwo\r\n3"},
        {"1\r\n2\r\n", 3, "x", "1\r\n2\r\nx"},
        {"1\r\n2\r\n3", 1, "", "\r\n2\r\n3"},
        {"", 1, "-5", "-5"},
        {"1200", 2, "Ann", "1200"}, // a line the text does not have is not written
        {"1200", 0, "Ann", "1200"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(Escaped(row.Before) + " line " + std::to_string(row.Line));
        TRecordStore store;
        store.SetText(row.Before);
        store.SetLine(row.Line, row.Bytes);
        EXPECT_EQ(Escaped(store.Text()), Escaped(row.After));
    }
}

TEST(RecordStore, KeepLinesDropsOnlyLaterLines)
{
    const std::pair<int, const char*> rows[] = {
        {2, "1\r\n2"}, {1, "1"}, {3, "1\r\n2\r\n3"}, {5, "1\r\n2\r\n3"}, {0, "1\r\n2\r\n3"},
    };
    for (const auto& [k, after] : rows) {
        SCOPED_TRACE(k);
        TRecordStore store;
        store.SetText("1\r\n2\r\n3");
        store.KeepLines(k);
        EXPECT_EQ(Escaped(store.Text()), Escaped(after));
        EXPECT_EQ(store.Score(), 1);
    }
}

// Line 1 read as a number, a leading byte order mark skipped, follows every change of the text.
TEST(RecordStore, ScoreFollowsLineOne)
{
    struct TRow {
        const char* Text;
        std::optional<std::int32_t> Score;
    };
    const TRow rows[] = {
        {"1200\r\nAnn", 1200}, {"", std::nullopt}, {"\xEF\xBB\xBF-5", -5}, {"x\r\n5", std::nullopt}, {"\r\n7", std::nullopt},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(Escaped(row.Text));
        TRecordStore store;
        store.SetText(row.Text);
        EXPECT_EQ(store.Score(), row.Score);
        store.SetLine(2, "9");
        EXPECT_EQ(store.Score(), row.Score);
        store.SetLine(1, "77");
        EXPECT_EQ(store.Score(), 77);
    }
    EXPECT_EQ(TRecordStore().Score(), std::nullopt);
}

// The holder's name is read only as far as its first 1000 characters reach,
// and those decide between UTF-8 and Latin-1.
TEST(RecordStore, HolderNameReadsOnlyWhatCanShow)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        const char* Name;
        QByteArray Line2;
        QString Holder;
    } rows[] = {
        {"Short", "Ann", QStringLiteral("Ann")},
        {"LongerThanShown", QByteArray(1500, 'a'), QString(1000, QLatin1Char('a'))},
        {"BreakAfterTheShownPart", QByteArray(999, 'a') + "b\r\nthird", QString(999, QLatin1Char('a')) + QLatin1Char('b')},
        {"Utf8WithABadByteFarBeyond", "Zo\xC3\xAB" + QByteArray(5000, 'a') + '\xff', QStringLiteral("Zo\u00eb") + QString(997, QLatin1Char('a'))},
        {"BadByteInTheShownPart", "Zo\xEB" + QByteArray(10, 'a'), QStringLiteral("Zo\u00eb") + QString(10, QLatin1Char('a'))},
        {"Utf8CutAtTheEndOfWhatIsRead", QByteArray(3999, 'a') + "\xC3\xAB" + QByteArray(10, 'a'), QString(1000, QLatin1Char('a'))},
        {"NeverHalfASurrogatePair", QByteArray(999, 'a') + emoji.toUtf8(), QString(999, QLatin1Char('a'))},
        {"NoLineTwo", QByteArray(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TRecordStore store;
        store.SetText(row.Line2.isNull() ? QByteArray("1200") : "1200\r\n" + row.Line2);
        EXPECT_EQ(HolderName(store), row.Holder);
    }
}

class RecordLoad : public TTempCurrentDir {};

TEST_F(RecordLoad, FileBytesGiveBestScoreNameAndStore)
{
    struct TRow {
        const char* Name;
        QByteArray File;
        std::int32_t BestScore;
        const char* Holder;
        QByteArray Store;
        std::optional<std::string> Message;
    };
    const std::string notANumber = "' is not a valid integer value";
    const TRow rows[] = {
        {"Record", "1200\r\nAnn", 1200, "Ann", "1200\r\nAnn", {}},
        {"LoneLf", "1200\nAnn", 1200, "Ann", "1200\r\nAnn", {}},
        {"LoneCr", "1200\rAnn", 1200, "Ann", "1200\r\nAnn", {}},
        {"LoneCrBeforeCrLf", "5\r\r\nAnn\n\r", 5, "", "5\r\n\r\nAnn\r\n\r\n", {}},
        {"LeadingBlank", " 1200\r\nAnn", 1200, "Ann", " 1200\r\nAnn", {}},
        {"TrailingBlank", "1200 \r\nAnn", 0, "Ann", "1200 \r\nAnn", "'1200 " + notANumber},
        {"Letters", "12a\r\nAnn", 0, "Ann", "12a\r\nAnn", "'12a" + notANumber},
        {"Negative", "-5\r\nAnn", -5, "Ann", "-5\r\nAnn", {}},
        {"Hexadecimal", "$4B0\r\nAnn", 1200, "Ann", "$4B0\r\nAnn", {}},
        {"Largest", "2147483647\r\nAnn", INT32_MAX, "Ann", "2147483647\r\nAnn", {}},
        {"TooLarge", "2147483648\r\nAnn", 0, "Ann", "2147483648\r\nAnn", "'2147483648" + notANumber},
        {"Empty", "", 0, "", "", "'" + notANumber},
        {"ScoreWithoutBreak", "1200", 1200, "", "1200", {}},
        {"EmptyName", "1200\r\n", 1200, "", "1200\r\n", {}},
        {"ThreeLines", "1200\r\nAnn\r\nnotes", 1200, "Ann", "1200\r\nAnn\r\nnotes", {}},
        {"Utf8Name", "1200\r\nZo\xC3\xAB", 1200, "Zo\xC3\xAB", "1200\r\nZo\xC3\xAB", {}},
        {"Latin1Name", "1200\r\nZo\xEB", 1200, "Zo\xC3\xAB", "1200\r\nZo\xEB", {}},
        // One UTF-8 byte order mark before line 1 is skipped; the store keeps it.
        {"ByteOrderMark", "\xEF\xBB\xBF" "1200\r\nAnn", 1200, "Ann", "\xEF\xBB\xBF" "1200\r\nAnn", {}},
        {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" "1200\r\nAnn", 0, "Ann", "\xEF\xBB\xBF\xEF\xBB\xBF" "1200\r\nAnn",
         "'<U+FEFF>1200" + notANumber},
        {"ByteOrderMarkInLineTwo", "1200\r\n\xEF\xBB\xBF" "Ann", 1200, "Ann", "1200\r\n\xEF\xBB\xBF" "Ann", {}},
        // Invisible characters show in the message as what they are.
        {"ControlCharacters", "\t1200\x1B\r\nAnn", 0, "Ann", "\t1200\x1B\r\nAnn", "'<U+0009>1200<U+001B>" + notANumber},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteHall(row.File);
        TRecordStore store;
        std::int32_t bestScore = 777;
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), row.Message);
        EXPECT_EQ(bestScore, row.BestScore);
        EXPECT_EQ(HolderName(store).toStdString(), row.Holder);
        EXPECT_EQ(Escaped(store.Text()), Escaped(row.Store));
    }
}

TEST_F(RecordLoad, NoFileIsNoError)
{
    for (const bool directory : {false, true}) {
        SCOPED_TRACE(directory ? "a directory named hall.txt" : "no hall.txt");
        if (directory) {
            ASSERT_TRUE(QDir().mkdir(QStringLiteral("hall.txt")));
        }
        TRecordStore store;
        std::int32_t bestScore = 777;
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        EXPECT_EQ(bestScore, 0);
        EXPECT_EQ(Escaped(store.Text()), "\\r\\n");
    }
}

class RecordSave : public TTempCurrentDir {};

TEST_F(RecordSave, WritesScoreAndNameAndKeepsEverythingElse)
{
    struct TRow {
        const char* Name;
        std::optional<QByteArray> OldFile; // none: no hall.txt at start-up
        std::int32_t BestScore;
        QString Holder;
        QByteArray NewFile;
    };
    const TRow rows[] = {
        {"NoFile", std::nullopt, 1500, "Bob", "1500\r\nBob"},
        {"OldRecord", "1200\r\nAnn", 1500, "Bob", "1500\r\nBob"},
        {"OldRecordWithFinalBreak", "1200\r\nAnn\r\n", 1500, "Bob", "1500\r\nBob\r\n"},
        {"ScoreAlone", "1200", 1500, "Bob", "1500\r\nBob"},
        {"EmptyFile", "", 1500, "Bob", "1500\r\nBob"},
        {"LoneLfBecomesCrLf", "1200\nAnn", 1500, "Bob", "1500\r\nBob"},
        {"LaterLinesKept", "1200\r\nAnn\r\nthird\r\n\r\nfifth", 1500, "Bob", "1500\r\nBob\r\nthird\r\n\r\nfifth"},
        {"NonUtf8ThirdLineKept", "1200\r\nAnn\r\n\xFF\xFE\x80 \xE9t\xE9", 1500, "Bob",
         "1500\r\nBob\r\n\xFF\xFE\x80 \xE9t\xE9"},
        {"EmptyName", std::nullopt, 1200, "", "1200\r\n"},
        {"LineBreaksInNameBecomeSpaces", "1200\r\nAnn\r\nthird", 1500, "A\r\nB\rC\nD\n\r", "1500\r\nA B C D  \r\nthird"},
        {"NameAsUtf8", "1200\r\nZo\xEB", 1500, QString::fromUtf8("Zo\xC3\xAB \xE2\x82\xAC"), "1500\r\nZo\xC3\xAB \xE2\x82\xAC"},
        // A terminal showing the file runs no escape sequence from a pasted name.
        {"ControlCharactersLeftOut", std::nullopt, 1500,
         QStringLiteral("A\u001B[31mB") + QChar(0) + QStringLiteral("C\u0007D\u007FE\u009B2JF\u0085G"), "1500\r\nA[31mBCDE2JFG"},
        {"TabBecomesASpace", std::nullopt, 1500, "Ann\tLee", "1500\r\nAnn Lee"},
        {"PrintableTextOfAnyScriptKept", std::nullopt, 1500,
         QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12 \xE2\x80\x8F\xF0\x9F\x98\x80\xE2\x80\x8D\xC2\xA0"),
         "1500\r\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12 \xE2\x80\x8F\xF0\x9F\x98\x80\xE2\x80\x8D\xC2\xA0"},
        {"ByteOrderMarkKept", "\xEF\xBB\xBF" "1200\r\nAnn", 1500, "Bob", "\xEF\xBB\xBF" "1500\r\nBob"},
        {"NegativeScore", std::nullopt, -5, "Eve", "-5\r\nEve"},
        {"SmallestScore", std::nullopt, INT32_MIN, "Eve", "-2147483648\r\nEve"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QFile::remove(QStringLiteral("hall.txt"));
        if (row.OldFile)
            WriteHall(*row.OldFile);
        TRecordStore store;
        std::int32_t loaded = 0;
        MessageOf([&] { LoadRecord(store, loaded, TRecordPlace::CurrentFolder()); }); // an empty file is a number error

        EXPECT_EQ(SaveMessage(store, row.BestScore, row.Holder), std::nullopt);
        EXPECT_EQ(Escaped(store.Text()), Escaped(row.NewFile));
        EXPECT_EQ(Escaped(ReadHall()), Escaped(row.NewFile));
        EXPECT_EQ(Entries(), QStringList{"hall.txt"});

        TRecordStore reloaded;
        std::int32_t bestScore = 777;
        EXPECT_EQ(MessageOf([&] { LoadRecord(reloaded, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        EXPECT_EQ(bestScore, row.BestScore);
    }
}

TEST_F(RecordSave, DirectoryNamedHallTxtCannotBeCreated)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("hall.txt")));
    TRecordStore store;
    store.SetText("1200\r\nAnn");
    EXPECT_EQ(SaveMessage(store, 1500, QStringLiteral("Bob")), "Cannot create file hall.txt");
    EXPECT_TRUE(QFileInfo(QStringLiteral("hall.txt")).isDir());
    EXPECT_EQ(Entries(), QStringList{"hall.txt"});
    EXPECT_EQ(Escaped(store.Text()), "1200\\r\\nAnn"); // the store keeps the record it had
}

} // namespace
