// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const Help = QT_TRANSLATE_NOOP("CommandLine",
                                           "Usage: fallix [--data-folder]\n"
                                           "A falling-block puzzle game. Its record, hall.txt, is kept in the current folder.\n"
                                           "\n"
                                           "  --data-folder  keep the record in the data folder instead:\n"
                                           "                 $XDG_DATA_HOME/fallix/hall.txt, or ~/.local/share/fallix/hall.txt\n"
                                           "                 (the desktop menu's entry starts the game so)\n"
                                           "  --help         show this and end\n");

} // namespace

TCommandLine ReadCommandLine(int argc, char** argv, const TTranslations& language)
{
    TCommandLine options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(language.Translate("CommandLine", Help).toUtf8().constData(), stdout);
            options.Done = 0;
            return options;
        }
        if (std::strcmp(argv[i], "--data-folder") == 0)
            options.RecordPlace = TRecordPlace::DataFolder();
    }
    return options;
}
