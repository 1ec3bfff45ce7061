// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One record operation as the game makes it, without a window, for the save
// matrix (SaveMatrixTest.cpp), which runs it under strace:
//   record_probe [--as UID:GID,GID...] [--in FOLDER] save current|data SCORE NAME
//   record_probe [--as UID:GID,GID...] [--in FOLDER] load current|data
// --as drops to that user and groups first (the first group the primary one),
// --in changes to that folder; then umask 022. The operation itself lies
// between two look-ups of names that exist nowhere, MarkerBegins and
// MarkerEnds, so that a trace can tell its calls from the start-up's. Prints
// "saved", "loaded <score>" or the message of the error raised, and exits 0;
// 2 for wrong arguments, 3 when it cannot become that user or go there.

#include "Record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char MarkerBegins[] = "/(record probe: the operation begins)";
const char MarkerEnds[] = "/(record probe: the operation ends)";

void Mark(const char* marker)
{
    ::faccessat(AT_FDCWD, marker, F_OK, 0);
}

int Usage()
{
    std::fputs("usage: record_probe [--as UID:GID,GID...] [--in FOLDER] save current|data SCORE NAME\n"
               "       record_probe [--as UID:GID,GID...] [--in FOLDER] load current|data\n",
               stderr);
    return 2;
}

// "UID:GID,GID...": becomes that user with those groups; false when it cannot.
bool BecomeUser(const std::string& who)
{
    const auto colon = who.find(':');
    if (colon == std::string::npos)
        return false;
    const auto uid = static_cast<uid_t>(std::strtoul(who.c_str(), nullptr, 10));
    std::vector<gid_t> groups;
    for (std::size_t at = colon + 1; at <= who.size();) {
        const auto comma = std::min(who.find(',', at), who.size());
        groups.push_back(static_cast<gid_t>(std::strtoul(who.substr(at, comma - at).c_str(), nullptr, 10)));
        at = comma + 1;
    }
    return !groups.empty() && ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(groups.front()) == 0
           && ::setuid(uid) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t at = 0;
    std::string who, folder;
    for (; at + 1 < args.size() && args[at].starts_with("--"); at += 2)
        (args[at] == "--as" ? who : folder) = args[at + 1];
    if (at + 2 > args.size() || (args[at + 1] != "current" && args[at + 1] != "data"))
        return Usage();
    const std::string operation = args[at];
    if (!(operation == "save" && at + 4 == args.size()) && !(operation == "load" && at + 2 == args.size()))
        return Usage();
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        return 3;
    if (!who.empty() && !BecomeUser(who))
        return 3;
    ::umask(022);
    const TRecordPlace place = args[at + 1] == "data" ? TRecordPlace::DataFolder() : TRecordPlace::CurrentFolder();

    TRecordStore store;
    std::string outcome;
    Mark(MarkerBegins);
    try {
        if (operation == "save") {
            SaveRecord(store, std::atoi(args[at + 2].c_str()), QString::fromUtf8(args[at + 3]), place);
            outcome = "saved";
        } else {
            std::int32_t score = 0;
            LoadRecord(store, score, place);
            outcome = "loaded " + std::to_string(score);
        }
    } catch (const Exception& error) {
        outcome = error.Message().toStdString();
    }
    Mark(MarkerEnds);
    std::printf("%s\n", outcome.c_str());
    return 0;
}
