// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowSystem.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(WindowSystem, UsableScaleFactors)
{
    // The bounds 0.25 and 8 are usable themselves; 1e-9 and 0.24 parse but fall short, and 1x
    // fails because the whole text must be a number.
    const struct {
        const char* Value;
        bool Usable;
    } rows[] = {
        {"1", true}, {"2", true}, {"1.5", true}, {"0.25", true}, {"8", true},
        {"0", false}, {"-1", false}, {"nan", false}, {"inf", false}, {"-inf", false},
        {"1e-9", false}, {"0.24", false}, {"8.01", false}, {"1000", false}, {"two", false}, {"1x", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Value);
        EXPECT_EQ(WindowSystem::UsableScaleFactor(row.Value), row.Usable);
    }
}

// Sets the environment of one row and puts the old one back afterwards.
class TEnvironment {
public:
    // Records each variable's old value first, nullopt where it was unset rather than set empty,
    // then sets it or, for a null value, unsets it.
    TEnvironment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            FOld.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ~TEnvironment()
    {
        // Restores each saved variable, unsetting again those that were unset before the row.
        for (const auto& [name, value] : FOld) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    // Holds the names as pointers, so they must outlive the object; string literals do here.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FOld;
};

TEST(WindowSystem, TheNoDisplayLineNamesWhatEachPlatformMisses)
{
    // A null Display or WaylandDisplay unsets that variable, which gives the "is not set" wording
    // instead of the address.
    const struct {
        const char* Platforms;
        const char* Display;
        const char* WaylandDisplay;
        const char* Line;
    } rows[] = {
        {"wayland;xcb", nullptr, nullptr,
         "cannot open a window: no Wayland display (WAYLAND_DISPLAY is not set); no X display (DISPLAY is not set)"},
        {"xcb;wayland", ":9", "wayland-1",
         "cannot open a window: no X server answers at DISPLAY=:9; no Wayland compositor answers at WAYLAND_DISPLAY=wayland-1"},
        {"wayland-egl", nullptr, "w", "cannot open a window: no Wayland compositor answers at WAYLAND_DISPLAY=w"},
        {"bogus:option=1", ":0", nullptr, "cannot open a window: the window system 'bogus' of QT_QPA_PLATFORM did not start"},
        {"xcb", "\x1b]0;x", nullptr, "cannot open a window: no X server answers at DISPLAY=<U+001B>]0;x"},
    };
    // An option after a colon is dropped from the platform's name, wayland-egl counts as Wayland
    // by its prefix, and the escape character in DISPLAY is expected written as <U+001B>.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Platforms);
        // Scoped to one iteration, so each row starts from the environment the test began with.
        const TEnvironment environment{{"QT_QPA_PLATFORM", row.Platforms}, {"DISPLAY", row.Display}, {"WAYLAND_DISPLAY", row.WaylandDisplay}};
        EXPECT_EQ(WindowSystem::NoDisplayMessage().toStdString(), row.Line);
    }
}

} // namespace
