// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLibrary>
#include <QString>

#include <initializer_list>
#include <type_traits>

// A library loaded at run time rather than linked, by its name and major
// version ("SDL2-2.0", 0: libSDL2-2.0.so.0), and the table of names looked
// up in it. Unloaded again when the object goes, unless all the table's names
// were found: what was found then stays valid for the rest of the run.
class TRuntimeLibrary {
public:
    // A row of the table: a name, and the function or object pointer it sets.
    class TName {
    public:
        template <typename T>
        TName(T& to, const char* name)
            : Name(name), FTo(&to),
              FSet([](void* to, QFunctionPointer found) { *static_cast<T*>(to) = reinterpret_cast<T>(found); })
        {
            static_assert(std::is_pointer_v<T>, "a name sets a function or object pointer");
        }

        const char* const Name;
        void Set(QFunctionPointer found) const { FSet(FTo, found); }

    private:
        void* const FTo;
        void (*const FSet)(void* to, QFunctionPointer found);
    };

    TRuntimeLibrary(const QString& name, int version);
    ~TRuntimeLibrary();
    TRuntimeLibrary(const TRuntimeLibrary&) = delete;
    TRuntimeLibrary& operator=(const TRuntimeLibrary&) = delete;

    // False when the library cannot be had; Error() says why, or which name it lacks.
    bool Loaded() const { return FLibrary.isLoaded(); }
    QString Error() const { return FMissing.isEmpty() ? FLibrary.errorString() : FMissing; }

    // Points each row's pointer at what the library has under its name, and
    // keeps the library loaded for the rest of the run. False when the
    // library or one of the names is missing: then every pointer is null.
    bool Resolve(std::initializer_list<TName> names);

private:
    QLibrary FLibrary;
    bool FKept = false;
    QString FMissing; // which name the library lacks, once Resolve met one (QLibrary does not say)
};
