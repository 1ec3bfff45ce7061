// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyRepeat.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QStyleHints>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

// Types and opcodes only: the library itself is loaded on Wayland alone.
#include <wayland-client.h>
// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unistd.h>

// Off unless asked for: QT_LOGGING_RULES="fallix.keyrepeat.debug=true".
Q_LOGGING_CATEGORY(lcKeyRepeat, "fallix.keyrepeat", QtInfoMsg)

namespace {

// The ms between repeats at `perSecond` repeats a second; 0: no repeat.
int IntervalOfRate(int perSecond)
{
    return perSecond > 0 ? std::max(1000 / perSecond, 1) : 0;
}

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
// The client library is looked up at that moment, not linked: on Wayland Qt has
// loaded it already, and on X11 it would be one more library at every start.
struct TWaylandClient {
    decltype(&wl_display_connect) DisplayConnect = nullptr;
    decltype(&wl_display_roundtrip) DisplayRoundtrip = nullptr;
    decltype(&wl_display_disconnect) DisplayDisconnect = nullptr;
    decltype(&wl_proxy_marshal_flags) MarshalFlags = nullptr;
    decltype(&wl_proxy_add_listener) AddListener = nullptr;
    decltype(&wl_proxy_get_version) GetVersion = nullptr;
    decltype(&wl_proxy_destroy) Destroy = nullptr;
    const wl_interface* RegistryInterface = nullptr;
    const wl_interface* SeatInterface = nullptr;
    const wl_interface* KeyboardInterface = nullptr;

    // Null when the library or one of its names is missing.
    static const TWaylandClient* Get()
    {
        static const TWaylandClient client = Load();
        return client.Destroy ? &client : nullptr;
    }

    // The requests of the generated protocol header, which would each name the
    // library's own symbols.
    wl_proxy* Request(void* proxy, std::uint32_t opcode, const wl_interface* interface, std::uint32_t flags = 0) const
    {
        auto* object = static_cast<wl_proxy*>(proxy);
        return MarshalFlags(object, opcode, interface, GetVersion(object), flags, nullptr);
    }
    template <typename TListener>
    void Listen(void* proxy, const TListener& listener, void* data) const
    {
        AddListener(static_cast<wl_proxy*>(proxy), reinterpret_cast<void (**)(void)>(const_cast<TListener*>(&listener)), data);
    }

private:
    static TWaylandClient Load()
    {
        QLibrary library(QStringLiteral("wayland-client"), 0);
        if (!library.load())
            return {};
        const auto find = [&library](auto& to, const char* name) {
            to = reinterpret_cast<std::remove_reference_t<decltype(to)>>(library.resolve(name));
            return to != nullptr;
        };
        TWaylandClient found;
        if (find(found.DisplayConnect, "wl_display_connect") && find(found.DisplayRoundtrip, "wl_display_roundtrip")
            && find(found.DisplayDisconnect, "wl_display_disconnect")
            && find(found.MarshalFlags, "wl_proxy_marshal_flags") && find(found.AddListener, "wl_proxy_add_listener")
            && find(found.GetVersion, "wl_proxy_get_version")
            && find(found.RegistryInterface, "wl_registry_interface")
            && find(found.SeatInterface, "wl_seat_interface")
            && find(found.KeyboardInterface, "wl_keyboard_interface") && find(found.Destroy, "wl_proxy_destroy"))
            return found;
        return {};
    }
};

struct TWaylandQuery {
    const TWaylandClient* Client = nullptr;
    wl_seat* Seat = nullptr;
    bool HasKeyboard = false;
    int Rate = -1; // repeats per second; 0: no repeat
    int Delay = 0; // ms
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* query = static_cast<TWaylandQuery*>(data);
    const TWaylandClient& client = *query->Client;
    // repeat_info came with version 4 of the seat.
    if (query->Seat || std::strcmp(interface, client.SeatInterface->name) != 0 || version < 4)
        return;
    // wl_registry_bind, at version 4.
    auto* object = reinterpret_cast<wl_proxy*>(registry);
    query->Seat = reinterpret_cast<wl_seat*>(client.MarshalFlags(object, WL_REGISTRY_BIND, client.SeatInterface, 4, 0,
                                                                 name, client.SeatInterface->name, 4u, nullptr));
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
    const TWaylandClient* client = TWaylandClient::Get();
    if (!client)
        return false;
    wl_display* display = client->DisplayConnect(nullptr);
    if (!display)
        return false;
    TWaylandQuery query;
    query.Client = client;
    void* registry = client->Request(display, WL_DISPLAY_GET_REGISTRY, client->RegistryInterface);
    client->Listen(registry, RegistryListener, &query);
    client->DisplayRoundtrip(display);
    void* keyboard = nullptr;
    if (query.Seat) {
        client->Listen(query.Seat, SeatListener, &query);
        client->DisplayRoundtrip(display);
        if (query.HasKeyboard) {
            keyboard = client->Request(query.Seat, WL_SEAT_GET_KEYBOARD, client->KeyboardInterface);
            client->Listen(keyboard, KeyboardListener, &query);
            client->DisplayRoundtrip(display);
        }
    }
    // wl_keyboard_release destroys the proxy as it sends the request.
    if (keyboard)
        client->Request(keyboard, WL_KEYBOARD_RELEASE, nullptr, WL_MARSHAL_FLAG_DESTROY);
    if (query.Seat)
        client->Destroy(reinterpret_cast<wl_proxy*>(query.Seat));
    client->Destroy(static_cast<wl_proxy*>(registry));
    client->DisplayDisconnect(display);
    if (query.Rate < 0)
        return false;
    settings.Delay = query.Delay;
    settings.Interval = IntervalOfRate(query.Rate);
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
        settings.Delay = 500;
        settings.Interval = IntervalOfRate(QGuiApplication::styleHints()->keyboardAutoRepeatRate());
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
