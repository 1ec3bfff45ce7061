// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandRepeatSettings.h"

#include "RuntimeLibrary.h"

#include <QObject>
#include <QSocketNotifier>

// Types and opcodes only: the library itself is loaded on Wayland alone.
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

// Wayland: the compositor sends its repeat information to each keyboard a
// client asks for, again whenever it changes. Qt keeps what it hears to
// itself, so a connection of our own holds a keyboard and listens: it sends
// nothing but when the settings or the seats change, and is read without
// waiting. The client library is looked up, not linked: on Wayland Qt has
// loaded it already, and on X11 it would be one more library at every start.
struct TWaylandClient {
    decltype(&wl_display_connect) DisplayConnect = nullptr;
    decltype(&wl_display_get_fd) DisplayGetFd = nullptr;
    decltype(&wl_display_dispatch) DisplayDispatch = nullptr;
    decltype(&wl_display_flush) DisplayFlush = nullptr;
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
        TWaylandClient found;
        TRuntimeLibrary(QStringLiteral("wayland-client"), 0)
            .Resolve({
                {found.DisplayConnect, "wl_display_connect"},
                {found.DisplayGetFd, "wl_display_get_fd"},
                {found.DisplayDispatch, "wl_display_dispatch"},
                {found.DisplayFlush, "wl_display_flush"},
                {found.DisplayDisconnect, "wl_display_disconnect"},
                {found.MarshalFlags, "wl_proxy_marshal_flags"},
                {found.AddListener, "wl_proxy_add_listener"},
                {found.GetVersion, "wl_proxy_get_version"},
                {found.Destroy, "wl_proxy_destroy"},
                {found.RegistryInterface, "wl_registry_interface"},
                {found.SeatInterface, "wl_seat_interface"},
                {found.KeyboardInterface, "wl_keyboard_interface"},
            });
        return found;
    }
};

class TWaylandReader : public TRepeatSettingsReader {
public:
    // Null where no connection can be had.
    static std::unique_ptr<TWaylandReader> Connect()
    {
        // A socket handed over in WAYLAND_SOCKET is Qt's own connection, not one to open again.
        if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
            return nullptr;
        const TWaylandClient* client = TWaylandClient::Get();
        if (!client)
            return nullptr;
        wl_display* display = client->DisplayConnect(nullptr);
        if (!display)
            return nullptr;
        return std::unique_ptr<TWaylandReader>(new TWaylandReader(*client, display));
    }

    ~TWaylandReader() override { Disconnect(); }

    bool Read(TRepeatSettings& settings) override
    {
        if (FRate < 0)
            return false;
        settings = {FDelay, IntervalOfRate(FRate), QStringLiteral("Wayland repeat_info")};
        return true;
    }

private:
    TWaylandReader(const TWaylandClient& client, wl_display* display) : FClient(client), FDisplay(display)
    {
        FRegistry = FClient.Request(display, WL_DISPLAY_GET_REGISTRY, FClient.RegistryInterface);
        FClient.Listen(FRegistry, RegistryListener, this);
        FClient.DisplayFlush(display);
        FNotifier = std::make_unique<QSocketNotifier>(FClient.DisplayGetFd(display), QSocketNotifier::Read);
        QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
    }

    void Dispatch()
    {
        // The compositor went away: Qt's own connection will say so.
        if (FClient.DisplayDispatch(FDisplay) < 0) {
            Disconnect();
            return;
        }
        FClient.DisplayFlush(FDisplay);
    }

    void Disconnect()
    {
        if (!FDisplay)
            return;
        FNotifier.reset();
        // wl_keyboard_release destroys the proxy as it sends the request.
        if (FKeyboard)
            FClient.Request(FKeyboard, WL_KEYBOARD_RELEASE, nullptr, WL_MARSHAL_FLAG_DESTROY);
        if (FSeat)
            FClient.Destroy(FSeat);
        FClient.Destroy(FRegistry);
        FClient.DisplayDisconnect(FDisplay);
        FDisplay = nullptr;
        FKeyboard = FSeat = FRegistry = nullptr;
    }

    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version)
    {
        auto* self = static_cast<TWaylandReader*>(data);
        const TWaylandClient& client = self->FClient;
        // repeat_info came with version 4 of the seat.
        if (self->FSeat || std::strcmp(interface, client.SeatInterface->name) != 0 || version < 4)
            return;
        // wl_registry_bind, at version 4.
        self->FSeat = client.MarshalFlags(reinterpret_cast<wl_proxy*>(registry), WL_REGISTRY_BIND,
                                          client.SeatInterface, 4, 0, name, client.SeatInterface->name, 4u, nullptr);
        client.Listen(self->FSeat, SeatListener, self);
    }
    static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

    static void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities)
    {
        auto* self = static_cast<TWaylandReader*>(data);
        if (self->FKeyboard || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD))
            return;
        self->FKeyboard = self->FClient.Request(self->FSeat, WL_SEAT_GET_KEYBOARD, self->FClient.KeyboardInterface);
        self->FClient.Listen(self->FKeyboard, KeyboardListener, self);
    }
    static void OnSeatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener SeatListener = {OnCapabilities, OnSeatName};

    static void OnKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }
    static void OnEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    static void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
    static void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
    static void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                            std::uint32_t)
    {
    }
    static void OnRepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay)
    {
        auto* self = static_cast<TWaylandReader*>(data);
        self->FRate = rate;
        self->FDelay = delay;
    }
    static constexpr wl_keyboard_listener KeyboardListener = {OnKeymap,    OnEnter,     OnLeave,
                                                              OnKey,       OnModifiers, OnRepeatInfo};

    const TWaylandClient& FClient;
    wl_display* FDisplay;
    wl_proxy* FRegistry = nullptr;
    wl_proxy* FSeat = nullptr;
    wl_proxy* FKeyboard = nullptr;
    std::unique_ptr<QSocketNotifier> FNotifier;
    int FRate = -1; // repeats per second, 0: no repeat; -1 until the compositor told
    int FDelay = 0; // ms
};

} // namespace

std::unique_ptr<TRepeatSettingsReader> WaylandRepeatSettings()
{
    return TWaylandReader::Connect();
}
