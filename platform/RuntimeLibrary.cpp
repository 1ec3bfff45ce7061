// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RuntimeLibrary.h"

TRuntimeLibrary::TRuntimeLibrary(const QString& name, int version) : FLibrary(name, version)
{
    FLibrary.load();
}

TRuntimeLibrary::~TRuntimeLibrary()
{
    // QLibrary itself never unloads on destruction: a library that lacked a name goes here.
    if (Loaded() && !FKept)
        FLibrary.unload();
}
