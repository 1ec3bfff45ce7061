// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLibrary>
#include <QString>

// A library loaded at run time rather than linked, by its name and major
// version ("SDL2-2.0", 0: libSDL2-2.0.so.0), and the names looked up in it.
// Unloaded again when the object goes, unless kept: what was found in a kept
// library stays valid for the rest of the run.
class TRuntimeLibrary {
public:
    TRuntimeLibrary(const QString& name, int version);
    ~TRuntimeLibrary();
    TRuntimeLibrary(const TRuntimeLibrary&) = delete;
    TRuntimeLibrary& operator=(const TRuntimeLibrary&) = delete;

    // False when the library cannot be had; Error() says why.
    bool Loaded() const { return FLibrary.isLoaded(); }
    QString Error() const { return FLibrary.errorString(); }

    // Points `to` at the function or object `name`; false when the library
    // has no such name.
    template <typename T>
    bool Resolve(T& to, const char* name)
    {
        to = reinterpret_cast<T>(FLibrary.resolve(name));
        return to != nullptr;
    }

    // Keeps the library loaded for the rest of the run, once all it is needed for was found.
    void Keep() { FKept = true; }

private:
    QLibrary FLibrary;
    bool FKept = false;
};
