// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Languages.h"

#include "RecordFiles.h"

#include "Convert.h"
#include "Record.h"
#include "RecordStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class RecordLanguage : public TTempCurrentDir {};

// The record file does not speak the player's language: a record saved in
// any language is the same bytes (no digit grouping, no other digits), and a
// file saved in one language reads in every other.
TEST_F(RecordLanguage, TheFileIsTheSameBytesInEveryLanguage)
{
    const QStringList languages = LanguagesAndEnglish();
    const QByteArray english = "-1234500\r\nAnn";
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const QString& saving = languages[i];
        const QString& reading = languages[(i + 1) % languages.size()];
        SCOPED_TRACE("saved in " + saving.toStdString() + ", read in " + reading.toStdString());
        QFile::remove(QStringLiteral("hall.txt"));
        {
            const TSpeaking speaking(saving);
            TRecordStore store;
            ASSERT_EQ(SaveMessage(store, -1234500, QStringLiteral("Ann")), std::nullopt);
        }
        EXPECT_EQ(Escaped(ReadHall()), Escaped(english));
        const TSpeaking speaking(reading);
        TRecordStore store;
        std::int32_t bestScore = 0;
        EXPECT_EQ(MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); }), std::nullopt);
        EXPECT_EQ(bestScore, -1234500);
        EXPECT_EQ(HolderName(store), QStringLiteral("Ann"));
    }
}

// A number written as a language writes it is no number in any language, and
// the message quotes the line as the file holds it (shown as every quoted line is).
TEST_F(RecordLanguage, ANumberInALanguagesSyntaxIsNoNumber)
{
    const QString lines[] = {
        QStringLiteral("1.234.500"),
        QStringLiteral("1 234 500"),
        QStringLiteral("1\u00a0234\u00a0500"),
        QStringLiteral("1,234,500"),
        QStringLiteral("\u0661\u0662\u0663"),
    };
    for (const QString& language : LanguagesAndEnglish()) {
        const TSpeaking speaking(language);
        for (const QString& line : lines) {
            SCOPED_TRACE(language.toStdString() + ": " + line.toStdString());
            WriteHall(line.toUtf8() + "\r\nAnn");
            TRecordStore store;
            std::int32_t bestScore = 7;
            const auto message = MessageOf([&] { LoadRecord(store, bestScore, TRecordPlace::CurrentFolder()); });
            EXPECT_EQ(bestScore, 0);
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(*message, QCoreApplication::translate("Convert", "'%1' is not a valid integer value").arg(QuoteForMessage(line)).toStdString());
        }
    }
}

} // namespace
