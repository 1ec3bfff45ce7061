// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Exception.h"

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

class QByteArray;
class QString;

// The one number syntax of the game: leading spaces, then either an optional
// sign and decimal digits within signed 32 bits, or '$' and hexadecimal digits
// within 32 bits (taken as a signed pattern), and nothing after. Anything else
// is nullopt.
std::optional<std::int32_t> TryStrToInt(std::string_view text);
std::optional<std::int32_t> TryStrToInt(QStringView text);

// The error for a text that is not a number, "'<text>' is not a valid integer
// value", for a text of any length: only its start is read.
Exception NotAnInteger(QByteArrayView text);

// Text quoted inside a message: characters that show as nothing or not as
// themselves (controls, zero width and direction marks, other spaces) as their
// code point, "<U+0009>"; cut to a bounded length with an ellipsis.
QString QuoteForMessage(const QString& text);
