// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library's table of names looked up at run time: all of it or none.
#include "RuntimeLibrary.h"

#include <gtest/gtest.h>

namespace {

double Unset(double)
{
    return -1;
}

// The mathematics library (libm.so.6) is there wherever the program runs.
TEST(RuntimeLibrary, ATableIsFoundWholeOrLeftNull)
{
    const struct {
        const char* Name;
        const char* Library;
        const char* Second; // the table's second name
        bool Found;
        const char* Error; // what Error() names
    } rows[] = {
        {"AllFound", "m", "sin", true, ""},
        {"ANameMissing", "m", "fallix_no_such_name", false, "fallix_no_such_name"},
        {"TheLibraryMissing", "fallix-no-such-library", "sin", false, "fallix-no-such-library"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        double (*cosine)(double) = Unset;
        double (*sine)(double) = Unset;
        TRuntimeLibrary library(QString::fromLatin1(row.Library), 6);
        EXPECT_EQ(library.Resolve({{cosine, "cos"}, {sine, row.Second}}), row.Found);
        if (row.Found) {
            ASSERT_TRUE(cosine && sine);
            EXPECT_EQ(cosine(0), 1);
            EXPECT_EQ(sine(0), 0);
        } else {
            EXPECT_EQ(cosine, nullptr);
            EXPECT_EQ(sine, nullptr);
            EXPECT_TRUE(library.Error().contains(QString::fromLatin1(row.Error))) << library.Error().toStdString();
        }
    }
}

} // namespace
