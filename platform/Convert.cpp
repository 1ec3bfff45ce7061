// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Convert.h"

#include "Exception.h"

#include <QByteArray>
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
QByteArray QuotedPart(const QByteArray& bytes)
{
    constexpr qsizetype MaxBytes = 4 * (MaxQuoted + 1);
    if (bytes.size() <= MaxBytes)
        return bytes;
    QByteArray part = bytes.left(MaxBytes);
    while (!part.isEmpty() && (static_cast<unsigned char>(part.back()) & 0xC0) == 0x80)
        part.chop(1);
    if (!part.isEmpty() && static_cast<unsigned char>(part.back()) >= 0xC0)
        part.chop(1);
    return part;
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

std::int32_t StrToInt(const QByteArray& text)
{
    if (const auto value = TryStrToInt(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))))
        return *value;
    throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(QuoteForMessage(DecodeText(QuotedPart(text)))));
}

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QString QuoteForMessage(const QString& text)
{
    if (text.size() <= MaxQuoted)
        return text;
    // Never end on half of a surrogate pair.
    const qsizetype cut = text.at(MaxQuoted - 1).isHighSurrogate() ? MaxQuoted - 1 : MaxQuoted;
    return text.left(cut) + QChar(0x2026);
}
