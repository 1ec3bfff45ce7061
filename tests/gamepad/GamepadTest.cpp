// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pads do outside the program's windows: its message boxes, and an
// input device folder that appears only later.
#include "Application.h"
#include "Exception.h"
#include "Gamepad.h"
#include "VirtualPad.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The error box (start-up's, or "The record of N was not saved.") closes
// with south, its OK, and with east, its close button.
TEST(Gamepads, SouthAndEastCloseTheErrorBox)
{
    std::unique_ptr<TVirtualPad> pad;
    for (const SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
        SCOPED_TRACE(button == SDL_CONTROLLER_BUTTON_A ? "south" : "east");
        QPointer<QMessageBox> box;
        bool closedByHand = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return box = qobject_cast<QMessageBox*>(QApplication::activeWindow()); }));
            // Pads are read while a window of the program is active: here the box alone.
            if (!pad)
                pad = PlugInPad();
            Tap(*pad, button);
        });
        // A box the pad left open is closed here, so that the test ends.
        QTimer::singleShot(5000, [&] {
            if (box) {
                closedByHand = true;
                box->done(0);
            }
        });
        Application::ShowException(Exception("Cannot open file hall.txt"));
        EXPECT_FALSE(closedByHand);
        QTest::qWait(0);
    }
}

// A system that had no input devices at start-up (no /dev/input) watches for
// the folder, then for pads in it.
TEST(Gamepads, TheInputFolderIsWatchedOnceItAppears)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("input"));
    TGamepads pads(nullptr, folder);
    QTest::qWait(20);
    EXPECT_FALSE(pads.WatchingDevices());
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pads.WatchingDevices(); }));
}

} // namespace
