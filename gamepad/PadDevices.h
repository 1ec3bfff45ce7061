// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Handle.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

// The input devices that may be game pads, found without a thread or a
// wake-up: the input device folder is watched through inotify for a device
// with gamepad or joystick buttons, as the kernel reports them. While the
// folder is missing (at start, or removed until it is made again) its parent
// is watched for its name; inotify cannot watch for one name alone, so after
// another entry there the parent is left unwatched for a while, and an idle
// program wakes at most twice in that while however busy the parent (/dev)
// is. Each device found is held open for its wake-ups alone: the kernel gives
// each handle its own copy of the events, and the pads' library reads its own.
class TPadDevices : public QObject {
public:
    explicit TPadDevices(QString inputFolder);
    ~TPadDevices() override;

    // Starts watching; the devices already there are found at once.
    void Watch();

    // Devices that may be pads were found; true to hold them open.
    std::function<bool()> OnFound;
    // Input on a held device, `gone` when it was unplugged.
    std::function<void(bool gone)> OnActive;
    // Devices were taken in or let go.
    std::function<void()> OnChanged;

    // The devices held open now.
    int Held() const { return static_cast<int>(FDevices.size()); }
    // True while the input device folder itself is watched (it exists).
    bool WatchingFolder() const { return FFolderWatch >= 0; }

private:
    struct TDevice;

    // Watches the folder, opening the devices there already; or, where it is
    // missing, its parent for its name.
    void WatchFolderOrParent(std::vector<THandle>& found);
    void WatchFolder(std::vector<THandle>& found);
    void FolderChanged();
    // Takes in the handles of new input devices that may be pads.
    void Found(std::vector<THandle> devices);
    void DeviceActive(TDevice* device);

    QString FInputFolder;
    THandle FInotify;
    std::unique_ptr<QSocketNotifier> FFolderNotifier; // the input device folder, through inotify
    int FFolderWatch = -1; // inotify's watch of the input device folder; -1 while it does not exist
    int FParentWatch = -1; // of its parent, while the folder is missing; -1 between
    QTimer FParentPause; // while the parent goes unwatched after an entry of another name
    std::vector<std::unique_ptr<TDevice>> FDevices;
};
