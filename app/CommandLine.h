// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RecordPlace.h"
#include "Translations.h"

#include <optional>

// Reads the program's own options before anything else starts:
//   --data-folder  keep the record in the player's data folder (the desktop
//                  entry starts the game so) instead of the current folder;
//   --help         print what the options do, in the language of `language`.
// Anything else is left to Qt, which takes its own options and ignores the
// rest, as the plain program always has.
struct TCommandLine {
    // The exit status when the program is done already (after --help).
    std::optional<int> Done;
    // Where this run keeps its record.
    TRecordPlace RecordPlace = TRecordPlace::CurrentFolder();
};
TCommandLine ReadCommandLine(int argc, char** argv, const TTranslations& language = {});
