// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pads do outside the program's windows: its message boxes, and an
// input device folder that appears only later, or goes and comes back.
#include "Application.h"
#include "Exception.h"
#include "Gamepad.h"
#include "VirtualPad.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

// True when an inotify handle of this process watches the folder at `path`
// now, as the kernel lists the watches (a removed folder's watch is gone).
bool Watched(const QString& path)
{
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    const QByteArray inode = "ino:" + QByteArray::number(qulonglong(status.st_ino), 16) + ' ';
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System)) {
        char target[64] = {};
        const QByteArray link = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        if (readlink(link.constData(), target, sizeof target - 1) < 0 || std::strcmp(target, "anon_inode:inotify") != 0)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (info.open(QIODevice::ReadOnly) && info.readAll().contains(inode))
            return true;
    }
    return false;
}

// Counts the program's wake-ups: the handles and timers the event loop
// found ready, whoever they were for.
class TWakeUps : public QObject {
public:
    TWakeUps() { qApp->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::SockAct || event->type() == QEvent::Timer)
            ++Count;
        return false;
    }
};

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

// A folder removed and made again (the device manager restarted, a
// container's /dev mounted anew) is watched again, for the pads plugged in
// after.
TEST(Gamepads, TheInputFolderIsWatchedAgainWhenMadeAgain)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("input"));
    ASSERT_TRUE(QDir().mkdir(folder));
    TGamepads pads(nullptr, folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Watched(folder); }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QDir().rmdir(folder));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pads.WatchingDevices(); }));
        ASSERT_TRUE(QDir().mkdir(folder));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Watched(folder) && pads.WatchingDevices(); }));
    }
}

// Where the folder is missing its parent is watched for it, and the parent
// (/dev) may see many other entries come: they do not wake the program one
// by one, and the folder is still found when it comes.
TEST(Gamepads, EntriesBesideAMissingInputFolderDoNotWakeTheProgramEachTime)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("input"));
    TGamepads pads(nullptr, folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Watched(parent.path()); }));
    TWakeUps wakeUps;
    constexpr int Entries = 50;
    for (int entry = 0; entry < Entries; ++entry) {
        QFile file(parent.filePath(QStringLiteral("tty%1").arg(entry)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QCoreApplication::processEvents();
    }
    EXPECT_LT(wakeUps.Count, 5) << "of " << Entries << " entries";
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Watched(folder) && pads.WatchingDevices(); }));
}

} // namespace
