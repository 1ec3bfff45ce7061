// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// The lines of a record file as the player sees them: split at every break,
// CR LF, lone CR or lone LF alike. A text has one line more than it has breaks.
inline QList<QByteArray> RecordLines(const QByteArray& bytes)
{
    QList<QByteArray> lines{QByteArray()};
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.last() = bytes.mid(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
        lines.append(QByteArray());
    }
    lines.last() = bytes.mid(start);
    return lines;
}

// What a save makes of a loaded file: its lines with line 1 the score and
// line 2 the name (added when missing), every later line as it was, joined by CR LF.
inline QByteArray SavedRecord(QList<QByteArray> lines, std::int32_t score, const QByteArray& name)
{
    lines[0] = QByteArray::number(score);
    if (lines.size() == 1)
        lines.append(QByteArray());
    lines[1] = name;
    return lines.join("\r\n");
}
