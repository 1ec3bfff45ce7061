// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The held-key repeat on a real X server (x11.sh starts one), with keys typed
// through it (xdotool) and its settings changed as a desktop would (xset, xmodmap).
#include "KeyWindow.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr quint32 LeftCtrlKeycode = 37;

void Shell(const QString& program, const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(program, arguments), 0) << program.toStdString() << ' '
                                                       << arguments.join(' ').toStdString();
}

// A window with a key preview on the desktop's own settings, the focus in it.
class KeyRepeatX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Keys.Show([](std::uint16_t&, TShiftState) {}));
        // Long enough that no repeat comes while the test looks.
        Shell("xset", {"r", "rate", "3000", "1"});
    }
    void TearDown() override
    {
        QProcess::execute("xdotool", {"keyup", "Control_L"});
        QProcess::execute("xmodmap", {"-e", "keycode 37 = Control_L"});
        QProcess::execute("xset", {"-r", "37"});
    }

    // True while a repeat is on its way: its time is set.
    bool RepeatDue() const { return Keys.Preview->Repeat.Timer.Enabled(); }

    TKeyWindow Keys;
};

// X servers never repeat a modifier key, whatever its per-key repeat bit
// (`xset r 37`) says: a held Ctrl repeats either way.
TEST_F(KeyRepeatX11Test, ALoneCtrlRepeatsWhateverItsPerKeyRepeatBit)
{
    for (const char* bit : {"-r", "r"}) {
        SCOPED_TRACE(bit);
        Shell("xset", {bit, QString::number(LeftCtrlKeycode)});
        Shell("xdotool", {"keydown", "Control_L"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return RepeatDue(); }));
        Shell("xdotool", {"keyup", "Control_L"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !RepeatDue(); }));
    }
}

// The repeat takes the desktop's delay, and a change of it (`xset r rate`)
// counts from the next press on.
TEST_F(KeyRepeatX11Test, TheDesktopsDelayAndItsChanges)
{
    for (int delay : {3000, 2500}) {
        SCOPED_TRACE(delay);
        Shell("xset", {"r", "rate", QString::number(delay), "1"});
        Shell("xdotool", {"keydown", "Control_L"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return RepeatDue(); }));
        EXPECT_EQ(Keys.Preview->Repeat.Timer.Interval(), delay);
        Shell("xdotool", {"keyup", "Control_L"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !RepeatDue(); }));
    }
}

// `xmodmap -e 'keycode 37 = a'` while Ctrl is down: its release comes as
// another key, and still ends the repeat.
TEST_F(KeyRepeatX11Test, AKeymapChangeDuringTheHoldStillStopsAtTheRelease)
{
    Shell("xdotool", {"keydown", "Control_L"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RepeatDue(); }));
    // The keycode's second column keeps Control_L for xdotool to find it by.
    Shell("xmodmap", {"-e", "keycode 37 = a Control_L"});
    Shell("xdotool", {"keyup", "Control_L"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Keys.Seen.Releases.empty(); }));
    EXPECT_EQ(Keys.Seen.Releases.back().Key, Qt::Key_A);
    EXPECT_EQ(Keys.Seen.Releases.back().NativeScanCode, LeftCtrlKeycode);
    EXPECT_FALSE(RepeatDue());
}

} // namespace
