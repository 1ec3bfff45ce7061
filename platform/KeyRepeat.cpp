// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyRepeat.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStyleHints>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <wayland-client.h>
// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Off unless asked for: QT_LOGGING_RULES="fallix.keyrepeat.debug=true".
Q_LOGGING_CATEGORY(lcKeyRepeat, "fallix.keyrepeat", QtInfoMsg)

namespace {

// X11: the XKB controls of the core keyboard, as `xset r rate` sets them.
bool ReadXkb(std::uint32_t keycode, TRepeatSettings& settings)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // Qt's own keyboard code has already enabled the extension on this connection.
    xcb_xkb_get_controls_reply_t* reply =
        xcb_xkb_get_controls_reply(connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!reply)
        return false;
    const bool repeatOn = reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS;
    settings.Delay = reply->repeatDelay;
    settings.Interval = repeatOn ? reply->repeatInterval : 0;
    settings.KeyRepeats = repeatOn && keycode < 256 && (reply->perKeyRepeat[keycode / 8] >> (keycode % 8) & 1);
    settings.Source = QStringLiteral("XKB");
    std::free(reply);
    return true;
}

// Wayland: the compositor sends the repeat information to each keyboard a
// client asks for. Qt keeps it to itself, so a short connection of our own asks.
struct TWaylandQuery {
    wl_seat* Seat = nullptr;
    bool HasKeyboard = false;
    int Rate = -1; // repeats per second; 0: no repeat
    int Delay = 0; // ms
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* query = static_cast<TWaylandQuery*>(data);
    // repeat_info came with version 4 of the seat.
    if (!query->Seat && std::strcmp(interface, wl_seat_interface.name) == 0 && version >= 4)
        query->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 4));
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities)
{
    static_cast<TWaylandQuery*>(data)->HasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener SeatListener = {OnCapabilities, OnSeatName};

void OnKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t)
{
    close(fd);
}
void OnEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnRepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay)
{
    auto* query = static_cast<TWaylandQuery*>(data);
    query->Rate = rate;
    query->Delay = delay;
}
const wl_keyboard_listener KeyboardListener = {OnKeymap, OnEnter, OnLeave, OnKey, OnModifiers, OnRepeatInfo};

bool ReadWayland(TRepeatSettings& settings)
{
    // A socket handed over in WAYLAND_SOCKET is Qt's own connection, not one to open again.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    TWaylandQuery query;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &query);
    wl_display_roundtrip(display);
    wl_keyboard* keyboard = nullptr;
    if (query.Seat) {
        wl_seat_add_listener(query.Seat, &SeatListener, &query);
        wl_display_roundtrip(display);
        if (query.HasKeyboard) {
            keyboard = wl_seat_get_keyboard(query.Seat);
            wl_keyboard_add_listener(keyboard, &KeyboardListener, &query);
            wl_display_roundtrip(display);
        }
    }
    if (keyboard)
        wl_keyboard_release(keyboard);
    if (query.Seat)
        wl_seat_destroy(query.Seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (query.Rate < 0)
        return false;
    settings.Delay = query.Delay;
    settings.Interval = query.Rate > 0 ? std::max(1000 / query.Rate, 1) : 0;
    settings.KeyRepeats = false; // Qt repeats on Wayland itself, and never a modifier
    settings.Source = QStringLiteral("Wayland repeat_info");
    return true;
}

class TQtRepeatTimer : public TRepeatTimer {
public:
    TQtRepeatTimer()
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (OnTimeout)
                OnTimeout();
        });
    }
    void Start(int ms) override { FTimer.start(ms); }
    void Stop() override { FTimer.stop(); }
    bool Running() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

} // namespace

TRepeatSettings DesktopRepeatSettings(std::uint32_t nativeScanCode)
{
    TRepeatSettings settings;
    const QString platform = QGuiApplication::platformName();
    bool read = false;
    if (platform == QLatin1String("xcb"))
        read = ReadXkb(nativeScanCode, settings);
    else if (platform.startsWith(QLatin1String("wayland")))
        read = ReadWayland(settings);
    if (!read) {
        const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
        settings.Delay = 500;
        settings.Interval = rate > 0 ? std::max(1000 / rate, 1) : 0;
        settings.KeyRepeats = false;
        settings.Source = QStringLiteral("Qt's repeat rate");
    }
    qCDebug(lcKeyRepeat).nospace().noquote() << "repeat settings from " << settings.Source << ": delay " << settings.Delay
                                   << " ms, interval " << settings.Interval << " ms, key " << nativeScanCode
                                   << (settings.KeyRepeats ? " repeats" : " does not repeat");
    return settings;
}

std::unique_ptr<TRepeatTimer> MakeRepeatTimer()
{
    return std::make_unique<TQtRepeatTimer>();
}
