// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Convert.h"
#include "Exception.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

// One row of the number table: the text, and the value both overloads must return for it, or
// nullopt when the text must be refused.
struct TNumberCase {
    const char* Text;
    std::optional<std::int32_t> Expected;
};

// Accepted syntax, as the rows show: leading spaces only, then an optional sign and decimal
// digits, or "$" and hex digits with no sign. Hex reads as 32 unsigned bits, so "$FFFFFFFF" is -1
// and "$100000000" overflows, while leading zeros never count towards the limit.
const TNumberCase NumberCases[] = {
    {"0", 0},
    {"1200", 1200},
    {" 1200", 1200},
    {"   -5", -5},
    {"+7", 7},
    {"-0", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$4B0", 1200},
    {"$4b0", 1200},
    {"$FF", 255},
    {"$FFFFFFFF", -1},
    {"$80000000", INT32_MIN},
    {"$000000000001", 1},
    {"$100000000", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"-$10", std::nullopt},
    {"+$10", std::nullopt},
    {"1200 ", std::nullopt},
    {"12a", std::nullopt},
    {"\t12", std::nullopt},
    {"1 2", std::nullopt},
    {"0x10", std::nullopt},
    {"$G", std::nullopt},
    {"--1", std::nullopt},
};

TEST(Convert, NumberSyntax)
{
    for (const TNumberCase& row : NumberCases) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(TryStrToInt(std::string_view(row.Text)), row.Expected);
        // The same row goes through the QStringView overload, widened from Latin-1, so both
        // overloads must agree on every case.
        EXPECT_EQ(TryStrToInt(QStringView(QString::fromLatin1(row.Text))), row.Expected);
    }
}

TEST(Convert, ForeignCharactersAndNulAreFailures)
{
    // The NUL lies inside the view's length, so it counts as a trailing character rather than as
    // the end of the text.
    EXPECT_EQ(TryStrToInt(std::string_view("12\0", 3)), std::nullopt);
    EXPECT_EQ(TryStrToInt(QStringView(u"１２")), std::nullopt); // full-width digits
    EXPECT_EQ(TryStrToInt(QStringView(u"\u00a012")), std::nullopt); // no-break space
}

TEST(Convert, TheNumberErrorNamesTheText)
{
    EXPECT_EQ(NotAnInteger("12a").Message(), QStringLiteral("'12a' is not a valid integer value"));
    EXPECT_EQ(NotAnInteger("").Message(), QStringLiteral("'' is not a valid integer value"));
}

// The quoted text is cut after 200 characters, not bytes, and an ellipsis (U+2026) marks the cut.
// 5000 sevens become 200 sevens and the ellipsis, while exactly 200 characters stay whole.
TEST(Convert, LongTextInAMessageIsCutWithAnEllipsis)
{
    struct TCase {
        const char* Name;
        QByteArray Line;
        QString Quoted; // what the message quotes
    };
    // The UTF-8 pair C3 A9 and the single Latin-1 byte E9 both decode to é, so 200 of them fill
    // the limit whichever way the line was encoded.
    const QString twoHundredE(200, QChar(0xE9));
    const TCase cases[] = {
        {"digits", QByteArray(5000, '7'), QString(200, u'7') + QChar(0x2026)},
        {"utf8 cut inside a sequence", QByteArray("\xc3\xa9").repeated(3000) + "x", twoHundredE + QChar(0x2026)},
        {"latin1", QByteArray(3000, '\xe9'), twoHundredE + QChar(0x2026)},
        {"exactly 200", QByteArray(200, 'a'), QString(200, u'a')},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(NotAnInteger(row.Line).Message(), "'" + row.Quoted + "' is not a valid integer value");
    }
}

// Characters that show as nothing, or not as themselves, are quoted as their
// code point, so that the message explains why the text is not a number.
TEST(Convert, InvisibleCharactersInAMessageShowAsCodePoints)
{
    struct TCase {
        const char* Name;
        QByteArray Line;
        QString Quoted;
    };
    // The last case shows that the limit counts the escaped text: each "<U+0001>" is eight
    // characters, so 25 of them fill the 200 and the ellipsis follows.
    const TCase cases[] = {
        {"tab and escape", "\t12\x1B", "<U+0009>12<U+001B>"},
        {"nul", QByteArray("12\0", 3), "12<U+0000>"},
        {"byte order mark", "\xEF\xBB\xBF" "12", "<U+FEFF>12"},
        {"zero width space", "1\xE2\x80\x8B" "2", "1<U+200B>2"},
        {"no-break space", "\xC2\xA0" "12", "<U+00A0>12"},
        {"right-to-left override", "\xE2\x80\xAE" "21", "<U+202E>21"},
        {"line separator", "12\xE2\x80\xA8", "12<U+2028>"},
        {"C1 control read as Latin-1", "\x85" "12", "<U+0085>12"},
        {"not UTF-8: read as Latin-1", "J\xfcrgen", QStringLiteral("J\u00fcrgen")},
        {"visible text as it is", "12a \xC3\xA9 $", QString::fromUtf8("12a \xC3\xA9 $")},
        {"many escapes are cut like long text", QByteArray(1000, '\x01'), QStringLiteral("<U+0001>").repeated(25) + QChar(0x2026)},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(NotAnInteger(row.Line).Message(), "'" + row.Quoted + "' is not a valid integer value");
    }
}

} // namespace
