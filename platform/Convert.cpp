// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Convert.h"

#include "Exception.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringDecoder>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr qsizetype MaxQuoted = 200; // characters of outside text quoted in a message

// Enough of the bytes to quote MaxQuoted characters and show that more followed,
// without decoding a huge line whole. A cut never splits a UTF-8 sequence.
QByteArray QuotedPart(QByteArrayView bytes)
{
    constexpr qsizetype MaxBytes = 4 * (MaxQuoted + 1);
    if (bytes.size() <= MaxBytes)
        return bytes.toByteArray();
    QByteArray part = bytes.first(MaxBytes).toByteArray();
    while (!part.isEmpty() && (static_cast<unsigned char>(part.back()) & 0xC0) == 0x80)
        part.chop(1);
    if (!part.isEmpty() && static_cast<unsigned char>(part.back()) >= 0xC0)
        part.chop(1);
    return part;
}

// False for characters that show as nothing or not as themselves: controls,
// format characters (zero width, direction marks, byte order mark), line and
// paragraph separators, and spaces other than the plain one.
bool ShowsAsItself(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    case QChar::Separator_Space:
        return code == U' ';
    default:
        return true;
    }
}

QString Decode(const QByteArray& bytes, QStringDecoder::Flags flags)
{
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return std::nullopt;

    if (text[i] == '$') {
        ++i;
        if (i == text.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexValue(text[i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                              : static_cast<std::int64_t>(value));
}

std::optional<std::int32_t> TryStrToInt(QStringView text)
{
    // Only ASCII can be part of a number; anything else fails as a foreign character would.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    return TryStrToInt(std::string_view(ascii));
}

Exception NotAnInteger(QByteArrayView text)
{
    // A byte order mark is quoted too: it is why the text is not a number.
    const QString decoded = Decode(QuotedPart(text), QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return Exception(QCoreApplication::translate("Convert", "'%1' is not a valid integer value").arg(QuoteForMessage(decoded)));
}

QString QuoteForMessage(const QString& text)
{
    QString quoted;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character; it is never cut in two.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const QString shown = ShowsAsItself(code)
            ? text.mid(i, length)
            : QStringLiteral("<U+%1>").arg(QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
        if (quoted.size() + shown.size() > MaxQuoted)
            return quoted + QChar(0x2026);
        quoted += shown;
        i += length - 1;
    }
    return quoted;
}
