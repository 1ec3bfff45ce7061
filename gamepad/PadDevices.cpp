// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PadDevices.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// How long the parent of a missing input device folder goes unwatched after
// an entry of another name was made there.
constexpr int ParentPauseMs = 2000;

// A handle of the input device `name` in the folder when it has gamepad or
// joystick buttons, as the kernel reports them; invalid otherwise.
THandle OpenPadDevice(int folder, const char* name)
{
    if (std::strncmp(name, "event", 5) != 0)
        return THandle();
    THandle handle(openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int device = handle.Get();
    if (device < 0)
        return THandle();
    std::array<unsigned long, (KEY_MAX + 1 + CHAR_BIT * sizeof(unsigned long) - 1) / (CHAR_BIT * sizeof(unsigned long))> keys{};
    const bool read = ioctl(device, EVIOCGBIT(EV_KEY, sizeof keys), keys.data()) >= 0;
    const auto has = [&keys](int code) {
        constexpr int bits = CHAR_BIT * sizeof(unsigned long);
        return (keys[code / bits] >> (code % bits)) & 1;
    };
    if (read && (has(BTN_GAMEPAD) || has(BTN_JOYSTICK)))
        return handle;
    return THandle();
}

} // namespace

struct TPadDevices::TDevice {
    THandle Fd;
    dev_t Number = 0;
    std::unique_ptr<QSocketNotifier> Notifier;
    ~TDevice()
    {
        // The notifier goes before the handle it watches.
        Notifier.reset();
    }
};

TPadDevices::TPadDevices(QString inputFolder) : FInputFolder(std::move(inputFolder))
{
    FParentPause.setSingleShot(true);
    FParentPause.setInterval(ParentPauseMs);
    connect(&FParentPause, &QTimer::timeout, this, [this] {
        std::vector<THandle> found;
        WatchFolderOrParent(found);
        Found(std::move(found));
    });
}

TPadDevices::~TPadDevices() = default;

void TPadDevices::Watch()
{
    FInotify = THandle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!FInotify.Valid())
        return;
    std::vector<THandle> found;
    WatchFolderOrParent(found);
    if (FFolderWatch < 0 && FParentWatch < 0) {
        FInotify = THandle();
        return;
    }
    FFolderNotifier = std::make_unique<QSocketNotifier>(FInotify.Get(), QSocketNotifier::Read);
    connect(FFolderNotifier.get(), &QSocketNotifier::activated, this, [this] { FolderChanged(); });
    Found(std::move(found));
}

void TPadDevices::WatchFolderOrParent(std::vector<THandle>& found)
{
    WatchFolder(found);
    if (FFolderWatch >= 0)
        return;
    // A system without input devices yet (a container, a minimal boot) may
    // make the folder later, as the first device comes. One event ends the
    // parent's watch.
    const QByteArray parent = QFile::encodeName(QFileInfo(FInputFolder).path());
    FParentWatch = inotify_add_watch(FInotify.Get(), parent.constData(), IN_CREATE | IN_MOVED_TO | IN_ONESHOT);
    // The folder may have been made between the two.
    WatchFolder(found);
    if (FFolderWatch >= 0 && FParentWatch >= 0) {
        inotify_rm_watch(FInotify.Get(), FParentWatch);
        FParentWatch = -1;
    }
}

// Watches the input device folder, and opens the devices there already.
void TPadDevices::WatchFolder(std::vector<THandle>& found)
{
    const QByteArray path = QFile::encodeName(FInputFolder);
    FFolderWatch = inotify_add_watch(FInotify.Get(), path.constData(),
                                     IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (FFolderWatch < 0)
        return;
    const THandle folder(open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return;
    // The folder's handle reads them.
    if (DIR* entries = fdopendir(dup(folder.Get()))) {
        while (const dirent* entry = readdir(entries))
            if (THandle device = OpenPadDevice(folder.Get(), entry->d_name); device.Valid())
                found.push_back(std::move(device));
        closedir(entries);
    }
}

void TPadDevices::Found(std::vector<THandle> devices)
{
    if (devices.empty())
        return;
    const bool hold = OnFound();
    for (THandle& handle : devices) {
        const int fd = handle.Get();
        struct stat status {};
        const bool known = fstat(fd, &status) != 0 || !hold
                           || std::any_of(FDevices.begin(), FDevices.end(),
                                          [&](const auto& device) { return device->Number == status.st_rdev; });
        if (known)
            continue;
        auto device = std::make_unique<TDevice>();
        device->Fd = std::move(handle);
        device->Number = status.st_rdev;
        device->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        TDevice* watched = device.get();
        connect(device->Notifier.get(), &QSocketNotifier::activated, this, [this, watched] { DeviceActive(watched); });
        FDevices.push_back(std::move(device));
    }
    OnChanged();
}

// Input on a pad's device: what it is, the pads' library reads on its own handle.
void TPadDevices::DeviceActive(TDevice* device)
{
    input_event events[64];
    ssize_t length;
    while ((length = read(device->Fd.Get(), events, sizeof events)) > 0) {
    }
    const bool gone = length < 0 && errno != EAGAIN && errno != EINTR;
    if (gone) {
        // Unplugged: the library sees it go as it next looks. The handle
        // goes once its notifier has returned.
        device->Notifier->setEnabled(false);
        QTimer::singleShot(0, this, [this, device] {
            std::erase_if(FDevices, [device](const auto& watched) { return watched.get() == device; });
            OnChanged();
        });
    }
    OnActive(gone);
}

void TPadDevices::FolderChanged()
{
    alignas(inotify_event) char buffer[4096];
    std::vector<THandle> found;
    const QByteArray path = QFile::encodeName(FInputFolder);
    const QByteArray name = QFile::encodeName(QFileInfo(FInputFolder).fileName());
    bool folderMade = false;
    bool folderGone = false;
    bool missed = false; // the kernel's queue overflowed: what came is not known
    const THandle folder(open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (;;) {
        const ssize_t length = read(FInotify.Get(), buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW) {
                missed = true;
            } else if (event->wd == FParentWatch) {
                // Its one event has ended the watch.
                FParentWatch = -1;
                folderMade = folderMade || (event->len > 0 && name == event->name);
            } else if (event->wd == FFolderWatch) {
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    folderGone = true;
                else if (event->len > 0 && folder.Valid())
                    if (THandle device = OpenPadDevice(folder.Get(), event->name); device.Valid())
                        found.push_back(std::move(device));
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (folderGone) {
        // Moved away, the folder would still be watched where it went.
        inotify_rm_watch(FInotify.Get(), FFolderWatch);
        FFolderWatch = -1;
    }
    if (FFolderWatch < 0 && FParentWatch < 0 && !FParentPause.isActive()) {
        // The folder's name came, or it went: look at once. Another name
        // came: look again after a while.
        if (folderMade || folderGone || missed)
            WatchFolderOrParent(found);
        else
            FParentPause.start();
    } else if (missed && FFolderWatch >= 0) {
        WatchFolder(found);
    }
    Found(std::move(found));
}
