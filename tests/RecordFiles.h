// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Exception.h"
#include "Record.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

// A fresh empty directory as the current directory, for the record file;
// the previous current directory comes back afterwards.
class TTempCurrentDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPrevious = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(FDir.path()));
    }
    void TearDown() override { QDir::setCurrent(FPrevious); }

    QString Path() const { return FDir.path(); }

    static void WriteHall(const QByteArray& bytes)
    {
        QFile file(QStringLiteral("hall.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadHall()
    {
        QFile file(QStringLiteral("hall.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return "<cannot read hall.txt>";
        return file.readAll();
    }

    // Everything in the directory, hidden files included: a save leaves no
    // temporary file behind.
    static QStringList Entries()
    {
        return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir FDir;
    QString FPrevious;
};

// Bytes as readable text for messages: printable ASCII as is, the rest escaped.
inline std::string Escaped(const QByteArray& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\\')
            text += "\\\\";
        else if (byte >= 32 && byte < 127)
            text += c;
        else
            text += "\\x" + QByteArray(1, c).toHex().toStdString();
    }
    return text;
}

// Runs an operation and returns the message of the error it raised, or
// nothing when it raised none.
template <class F>
std::optional<std::string> MessageOf(F&& operation)
{
    try {
        operation();
    } catch (const Exception& error) {
        return error.Message().toStdString();
    }
    return std::nullopt;
}

// The hall window's save of a new record with a name, as one operation:
// the message of the error it raised, or nothing when it saved.
inline std::optional<std::string> SaveMessage(TRecordStore& store, std::int32_t score, const QString& name)
{
    return MessageOf([&] { SaveRecord(store, score, name, TRecordPlace::CurrentFolder()); });
}
