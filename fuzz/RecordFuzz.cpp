// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number converter and the record file. The input is a score, a choice of
// name and the bytes of "hall.txt"; they go through LoadRecord and SaveRecord
// in a temporary current directory. A save whose score beats line 1 (or meets
// no number there) must write the loaded file with line breaks made CR LF and
// lines 1 and 2 replaced, every later line byte for byte; any other is refused
// and leaves file and store alone; a failed load must report the number error for
// line 1, cut to a bounded length. Every number the converter sees is checked
// against a plain reading of the number syntax.
#include "FuzzApplication.h"
#include "RecordLines.h"

#include "Convert.h"
#include "Exception.h"
#include "Record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string_view>

namespace {

// The number syntax read the simple way: leading spaces, then a sign and decimal
// digits within signed 32 bits, or '$' and at most eight significant hex digits.
std::optional<std::int32_t> PlainNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const bool hex = !text.empty() && text.front() == '$';
    bool negative = false;
    if (hex)
        text.remove_prefix(1);
    else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    const std::string_view digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (text.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > (hex ? 8u : 10u))
        return std::nullopt;
    const unsigned long long value = std::stoull(std::string(text), nullptr, hex ? 16 : 10);
    if (hex)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (value > (negative ? 2147483648ull : 2147483647ull))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
}

void CheckNumber(const QByteArray& text)
{
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    if (TryStrToInt(view) != PlainNumber(view))
        Broken("the converter disagrees with the number syntax");
    if (TryStrToInt(QString::fromLatin1(text)) != PlainNumber(view))
        Broken("the converter reads text and bytes differently");
}

struct TName {
    const char* Typed;
    const char* Stored;
};

const TName Names[] = {
    {"", ""},
    {"Ann", "Ann"},
    {"Zo\xc3\xab", "Zo\xc3\xab"},
    {"two\r\nlines", "two lines"},
    {"a\nb\rc", "a b c"},
    {"tab\tand \x1b[2J\x7f\xc2\x9b\xc2\xa0", "tab and [2J\xc2\xa0"},
};

QByteArray ReadHall()
{
    QFile file(QStringLiteral("hall.txt"));
    if (!file.open(QIODevice::ReadOnly))
        Broken("the saved hall.txt cannot be read");
    return file.readAll();
}

// The current directory during one input: a temporary one, so that the record
// code works on its own "hall.txt"; the previous one comes back afterwards,
// for libFuzzer's relative corpus paths.
class TInTemporaryDirectory {
public:
    TInTemporaryDirectory() : FPrevious(QDir::currentPath())
    {
        static QTemporaryDir directory;
        if (!directory.isValid() || !QDir::setCurrent(directory.path()))
            Broken("no temporary current directory");
    }
    ~TInTemporaryDirectory() { QDir::setCurrent(FPrevious); }

private:
    QString FPrevious;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    const TInTemporaryDirectory inTemporaryDirectory;
    FuzzedDataProvider input(data, size);
    const std::int32_t score = input.ConsumeIntegral<std::int32_t>();
    const TName& name = Names[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Names) - 1)];
    const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArray fileBytes(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
    CheckNumber(fileBytes);

    QFile::remove(QStringLiteral("hall.txt"));
    {
        QFile file(QStringLiteral("hall.txt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(fileBytes) != fileBytes.size())
            Broken("cannot write the input to hall.txt");
    }

    const QList<QByteArray> loaded = RecordLines(fileBytes);
    CheckNumber(loaded[0]);
    // One UTF-8 byte order mark before line 1 is no part of the score, and a save keeps it.
    const QByteArray bom = "\xEF\xBB\xBF";
    const bool startsWithBom = loaded[0].startsWith(bom);
    const QByteArray scoreText = startsWithBom ? loaded[0].mid(bom.size()) : loaded[0];
    const auto loadedScore = PlainNumber(std::string_view(scoreText.constData(), scoreText.size()));
    TRecordStore store;
    std::int32_t bestScore = 12345;
    try {
        LoadRecord(store, bestScore, TRecordPlace::CurrentFolder());
        if (bestScore != loadedScore)
            Broken("the loaded best score is not line 1");
    } catch (const Exception& error) {
        const QString message = error.Message();
        const QString prefix = QStringLiteral("'"), suffix = QStringLiteral("' is not a valid integer value");
        if (!message.startsWith(prefix) || !message.endsWith(suffix) || message.size() > 250)
            Broken(("unexpected or unbounded load error: " + message.left(300).toStdString()).c_str());
        if (loadedScore || bestScore != 0)
            Broken("a number error for a valid line 1");
    }
    if (RecordLines(store.Text()) != loaded)
        Broken("the store does not hold the loaded lines");

    try {
        SaveRecord(store, score, QString::fromUtf8(name.Typed), TRecordPlace::CurrentFolder());
    } catch (const TRecordStands&) {
        if (!loadedScore || score > *loadedScore)
            Broken("a save that beats the file was refused");
        if (ReadHall() != fileBytes || RecordLines(store.Text()) != loaded)
            Broken("a refused save changed the file or the store");
        return 0;
    }
    if (loadedScore && score <= *loadedScore)
        Broken("a save that does not beat the file was written");

    if (ReadHall() != (startsWithBom ? bom : QByteArray()) + SavedRecord(loaded, score, name.Stored))
        Broken("the saved file is not the loaded one with lines 1 and 2 replaced");
    return 0;
}
