// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A call that changes a file or a name, as a save made it: its name, the
// handle it acts on (the folder for renameat, renameat2, linkat, unlinkat),
// and whether it failed.
struct TCall {
    std::string Name;
    int Handle = -1;
    bool Failed = false;
};

// What a power cut after a save could lose, judged from the order of its
// calls under this model: data and names reach the disk only when flushed;
// a name given is durable only once its folder is flushed. The file written
// must be flushed after its last change and before the name that makes it
// the record, and that name's folder after it; a file rewritten in place,
// after its last change. Empty when the order keeps the record.
inline std::string LosableByAPowerCut(const std::vector<TCall>& calls)
{
    const auto isWrite = [](const std::string& name) {
        return name == "pwrite" || name == "pwrite64" || name == "pwritev" || name == "pwritev2" || name == "write" || name == "ftruncate";
    };
    const auto isNaming = [](const std::string& name) { return name == "renameat" || name == "renameat2" || name == "linkat"; };
    std::optional<std::size_t> written, named;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].Failed)
            continue;
        if (isWrite(calls[i].Name))
            written = i;
        if (isNaming(calls[i].Name))
            named = i;
    }
    if (!written)
        return "nothing was written";
    const auto flushed = [&](int handle, std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i < to; ++i)
            if ((calls[i].Name == "fsync" || calls[i].Name == "fdatasync") && calls[i].Handle == handle && !calls[i].Failed)
                return true;
        return false;
    };
    const int file = calls[*written].Handle;
    if (!named)
        return flushed(file, *written, calls.size()) ? "" : "the file rewritten in place is not flushed after its last change";
    if (*named < *written)
        return "the file is written after its name is given";
    if (!flushed(file, *written, *named))
        return "the new file is not flushed between its last change and its name";
    if (!flushed(calls[*named].Handle, *named, calls.size()))
        return "the folder is not flushed after the new name";
    return "";
}

inline std::string Shown(const std::vector<TCall>& calls)
{
    std::string text;
    for (const TCall& call : calls)
        text += call.Name + '(' + std::to_string(call.Handle) + (call.Failed ? ", failed) " : ") ");
    return text;
}
