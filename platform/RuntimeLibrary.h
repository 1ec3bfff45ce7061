// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLibrary>

// Points `to` at the function or object `name` of a library loaded at run
// time; false when the library has no such name.
template <typename T>
bool Resolve(QLibrary& library, T& to, const char* name)
{
    to = reinterpret_cast<T>(library.resolve(name));
    return to != nullptr;
}
