// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyWindow.h"
#include "RepeatFollows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <vector>

namespace {

struct TModifierKey {
    const char* name;
    Qt::Key Key;
    Qt::KeyboardModifier Modifier;
    TShiftState Shift;
    quint32 NativeScanCode;      // the X11 keycode of the left key
    quint32 RightNativeScanCode; // and of the right one
};

const TModifierKey ModifierKeys[] = {
    {"Ctrl", Qt::Key_Control, Qt::ControlModifier, ssCtrl, 37, 105},
    {"Alt", Qt::Key_Alt, Qt::AltModifier, ssAlt, 64, 108},
};

void PrintTo(const TModifierKey& key, std::ostream* out)
{
    *out << key.name;
}

// A window whose focused control gets the keys, with a key preview and desktop
// settings of 400 s delay and 125 s interval: long enough that the test's own
// waits never see the repeat timer run out. The test runs it out itself.
class KeyRepeatTest : public ::testing::TestWithParam<TModifierKey> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Keys.Show([this](std::uint16_t& key, TShiftState shift) { Handled.push_back({key, shift}); },
                              [this] {
                                  ++SettingsRead;
                                  return Settings;
                              }));
        Timer = &Keys.Preview->Repeat.Timer;
    }

    // Key events as the window system delivers them: the modifier keys' own
    // press carries the state from before the press, as on X11.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false,
               quint32 nativeScanCode = 0)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, nativeScanCode, 0, 0, QString(), autoRepeat);
        QApplication::sendEvent(Keys.Focus, &event);
    }
    void Release(Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, nativeScanCode, 0, 0);
        QApplication::sendEvent(Keys.Focus, &event);
    }
    void PressHeld() { Press(GetParam().Key, Qt::NoModifier, false, GetParam().NativeScanCode); }
    void ReleaseHeld() { Release(GetParam().Key, GetParam().Modifier, GetParam().NativeScanCode); }

    // What the message loop does when the time is up.
    void RunOut()
    {
        ASSERT_TRUE(Timer->Enabled());
        Timer->OnTimer();
    }

    struct THandled {
        std::uint16_t Key;
        TShiftState Shift;
        bool operator==(const THandled&) const = default;
        friend void PrintTo(const THandled& down, std::ostream* out)
        {
            *out << "key " << down.Key << " shift " << int(down.Shift);
        }
    };

    TKeyWindow Keys;
    TTimer* Timer = nullptr;
    TRepeatSettings Settings{400000, 125000, QStringLiteral("test")};
    int SettingsRead = 0;
    std::vector<THandled> Handled;
};

TEST_P(KeyRepeatTest, HeldAloneRepeatsAtTheDesktopDelayThenInterval)
{
    const TModifierKey& held = GetParam();
    const std::uint16_t vk = held.Key == Qt::Key_Control ? VK_CONTROL : VK_MENU;
    PressHeld();
    EXPECT_TRUE(Timer->Enabled());
    EXPECT_EQ(Timer->Interval(), 400000);
    RunOut();
    EXPECT_EQ(Timer->Interval(), 125000);
    RunOut();
    EXPECT_EQ(Timer->Interval(), 125000);
    EXPECT_TRUE(Timer->Enabled());
    const THandled down{vk, held.Shift};
    EXPECT_EQ(Handled, (std::vector<THandled>{down, down, down}));
    // The repeats are the key's own, as its repeat would come from the window system.
    ASSERT_EQ(Keys.Seen.Presses.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Keys.Seen.Presses[i].Key, held.Key);
        // What Qt reports for a key-down with the key itself already down.
        EXPECT_EQ(Keys.Seen.Presses[i].Modifiers, QKeyEvent(QEvent::KeyPress, held.Key, held.Modifier).modifiers());
        EXPECT_TRUE(Keys.Seen.Presses[i].AutoRepeat);
        EXPECT_EQ(Keys.Seen.Presses[i].NativeScanCode, held.NativeScanCode);
    }
}

// The release of the same physical key stops the repeat, whatever key the
// keymap makes of it by then (`xmodmap -e 'keycode 37 = a'` while Ctrl is
// down); the release of another key does not.
TEST_P(KeyRepeatTest, ReleaseOfTheSameKeyStopsAtOnce)
{
    const TModifierKey& held = GetParam();
    struct TCase {
        const char* name;
        Qt::Key Key;
        quint32 NativeScanCode;
        bool Stops;
    } cases[] = {
        {"TheHeldKey", held.Key, held.NativeScanCode, true},
        {"TheHeldKeyRemapped", Qt::Key_A, held.NativeScanCode, true},
        {"AnotherKey", Qt::Key_A, 38, false},
        {"TheRightOneOfTheSameKey", held.Key, held.RightNativeScanCode, false},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.name);
        Handled.clear();
        PressHeld();
        RunOut();
        Release(row.Key, held.Modifier, row.NativeScanCode);
        EXPECT_EQ(RepeatFollows(Keys.Preview->Repeat), !row.Stops);
        ReleaseHeld();
        EXPECT_FALSE(RepeatFollows(Keys.Preview->Repeat));
        EXPECT_EQ(Handled.size(), row.Stops ? 2u : 3u);
    }
}

TEST_P(KeyRepeatTest, AnotherKeyDownStopsAtOnce)
{
    PressHeld();
    RunOut();
    Press(Qt::Key_Left, GetParam().Modifier);
    EXPECT_FALSE(RepeatFollows(Keys.Preview->Repeat));
    ASSERT_EQ(Handled.size(), 3u);
    EXPECT_EQ(Handled.back(), (THandled{VK_LEFT, GetParam().Shift}));
}

// Alt+Tab: the window loses the focus while the key is down, and its release
// goes elsewhere.
TEST_P(KeyRepeatTest, FocusLossStopsAtOnce)
{
    PressHeld();
    RunOut();
    QWidget other;
    other.resize(50, 50);
    other.show();
    ASSERT_TRUE(MakeActive(other));
    EXPECT_FALSE(Timer->Enabled());
    // A time-out already on its way when the focus went does nothing.
    Timer->OnTimer();
    EXPECT_EQ(Handled.size(), 2u);
}

// X11's Alt+Tab: the desktop's switcher grabs the keyboard, the X server
// tells the window its focus went, and the repeat ends then, not when Qt
// deactivates the window a moment later. Other windows' focus-outs, and the
// pointer's, change nothing.
TEST_P(KeyRepeatTest, X11FocusOutStopsAtOnce)
{
    PressHeld();
    RunOut();
    const auto focusOut = [&](xcb_window_t window, std::uint8_t detail) {
        xcb_focus_out_event_t event{};
        event.response_type = XCB_FOCUS_OUT;
        event.detail = detail;
        event.event = window;
        event.mode = XCB_NOTIFY_MODE_GRAB;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    };
    const auto window = static_cast<xcb_window_t>(Keys.Window.windowHandle()->winId());
    focusOut(window + 1, XCB_NOTIFY_DETAIL_NONLINEAR);
    focusOut(window, XCB_NOTIFY_DETAIL_POINTER);
    EXPECT_TRUE(RepeatFollows(Keys.Preview->Repeat));
    focusOut(window, XCB_NOTIFY_DETAIL_NONLINEAR);
    EXPECT_FALSE(RepeatFollows(Keys.Preview->Repeat));
}

TEST_P(KeyRepeatTest, HidingTheWindowStops)
{
    PressHeld();
    Keys.Window.hide();
    EXPECT_FALSE(RepeatFollows(Keys.Preview->Repeat));
}

// A window system that repeats the key after all: its repeat ends ours.
TEST_P(KeyRepeatTest, TheWindowSystemsOwnRepeatTakesOver)
{
    PressHeld();
    Press(GetParam().Key, GetParam().Modifier, true, GetParam().NativeScanCode);
    EXPECT_FALSE(Timer->Enabled());
    EXPECT_EQ(Handled.size(), 2u);
}

// A desktop with its key repeat switched off: no timer starts.
TEST_P(KeyRepeatTest, NoRepeatWhereTheDesktopHasNone)
{
    const TModifierKey& held = GetParam();
    Settings = {400, 0, QStringLiteral("test")};
    PressHeld();
    EXPECT_FALSE(RepeatFollows(Keys.Preview->Repeat));
    Release(held.Key, held.Modifier);
}

// Only a lone Ctrl or Alt repeats; other keys cost no timer and no look-up.
TEST_P(KeyRepeatTest, OtherKeysStartNothing)
{
    const TModifierKey& held = GetParam();
    Press(Qt::Key_Shift);
    Press(held.Key, Qt::ShiftModifier, false, held.NativeScanCode);
    Release(held.Key, Qt::ShiftModifier | held.Modifier);
    Release(Qt::Key_Shift, Qt::ShiftModifier);
    Press(Qt::Key_Left);
    Press(Qt::Key_Left, Qt::NoModifier, true);
    Press(Qt::Key_A, held.Modifier);
    EXPECT_FALSE(Timer->Enabled());
    EXPECT_EQ(SettingsRead, 0);
    EXPECT_EQ(Handled.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(KeyPreview, KeyRepeatTest, ::testing::ValuesIn(ModifierKeys),
                         [](const ::testing::TestParamInfo<TModifierKey>& info) { return std::string(info.param.name); });

} // namespace
