// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row per command line: Arguments follow the program name the test puts first, and
// PrintedOpening is compared only as a prefix of the output, so an empty one accepts whatever was
// printed.
struct TCommandLineCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::optional<int> Done;    // nothing: the program goes on
    const char* RecordFile;     // where the run keeps its record, as messages name it
    const char* PrintedOpening; // the start of what it printed
};

class CommandLine : public ::testing::TestWithParam<TCommandLineCase> {};

TEST_P(CommandLine, OnlyTheDataFolderOptionMovesTheRecord)
{
    const TCommandLineCase& row = GetParam();
    // With XDG_DATA_HOME at /data the data folder's record is shown as /data/fallix/hall.txt,
    // which the data-folder rows expect; it is unset again straight after parsing.
    qputenv("XDG_DATA_HOME", "/data");
    std::vector<std::string> arguments{"fallix"};
    arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());
    // The pointers point into the strings of arguments, which therefore must outlive the call; the
    // closing null pointer is not counted in argc.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ::testing::internal::CaptureStdout();
    const TCommandLine options = ReadCommandLine(static_cast<int>(arguments.size()), argv.data());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    qunsetenv("XDG_DATA_HOME");

    EXPECT_EQ(options.Done, row.Done);
    EXPECT_EQ(options.RecordPlace.ShownName().toStdString(), row.RecordFile);
    EXPECT_EQ(printed.substr(0, std::string(row.PrintedOpening).size()), row.PrintedOpening);
}

// The Qt row shows that -platform and its value do not stop --data-folder from being read; a bare
// file name or --data leaves the record in the current folder.
const TCommandLineCase CommandLineCases[] = {
    {"NoOptionKeepsTheCurrentFolder", {}, std::nullopt, "hall.txt", ""},
    {"DataFolder", {"--data-folder"}, std::nullopt, "/data/fallix/hall.txt", ""},
    {"QtsOwnOptionsAreLeftToQt", {"-platform", "offscreen", "--data-folder"}, std::nullopt, "/data/fallix/hall.txt", ""},
    {"AnythingElseIsIgnoredAsEver", {"hall.txt", "--data"}, std::nullopt, "hall.txt", ""},
    {"Help", {"--help"}, 0, "hall.txt", "Usage: fallix [--data-folder]\n"},
};

INSTANTIATE_TEST_SUITE_P(App, CommandLine, ::testing::ValuesIn(CommandLineCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
