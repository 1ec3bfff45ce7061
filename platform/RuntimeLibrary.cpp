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

bool TRuntimeLibrary::Resolve(std::initializer_list<TName> names)
{
    bool all = Loaded();
    for (auto name = names.begin(); all && name != names.end(); ++name) {
        const QFunctionPointer found = FLibrary.resolve(name->Name);
        name->Set(found);
        all = found != nullptr;
        if (!all)
            FMissing = QStringLiteral("%1 has no %2").arg(FLibrary.fileName(), QLatin1String(name->Name));
    }
    if (!all)
        for (const TName& name : names)
            name.Set(nullptr);
    FKept = all;
    return all;
}
