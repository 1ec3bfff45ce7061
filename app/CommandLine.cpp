// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <cstdio>
#include <cstring>

// Walks the arguments after the program's name, passing over any it does not know; --data-folder
// given more than once changes nothing.
TCommandLine ReadCommandLine(int argc, char** argv)
{
    TCommandLine options;
    for (int i = 1; i < argc; ++i) {
        // --help ends the reading at once, so options after it are never looked at.
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs("Usage: fallix [--data-folder]\n"
                       "A falling-block puzzle game. Started from a terminal, it keeps its record,\n"
                       "hall.txt, in the current folder.\n"
                       "\n"
                       "  --data-folder  keep the record in the data folder instead, as the desktop\n"
                       "                 menu's entry does: ~/.local/share/fallix/hall.txt\n"
                       "                 ($XDG_DATA_HOME/fallix/hall.txt where XDG_DATA_HOME is set)\n"
                       "  --help         show this and end\n"
                       "\n"
                       "Keys: Left and Right arrows move the piece, Down brings it down, Ctrl turns it,\n"
                       "Alt drops it. A gamepad: D-pad or left stick moves, south button (A, Cross)\n"
                       "turns, east button (B, Circle) drops, Start pauses or starts a game.\n",
                       stdout);
            // Status 0 marks the run as done, so the caller ends without making any window.
            options.Done = 0;
            return options;
        }
        if (std::strcmp(argv[i], "--data-folder") == 0)
            options.RecordPlace = TRecordPlace::DataFolder();
    }
    // With neither option, Done stays empty and the record stays in the current folder.
    return options;
}
