// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyRepeat.h"

#include "KeyReceiver.h"
#include "RuntimeLibrary.h"
#include "WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

// Types and opcodes only: the library itself is loaded on Wayland alone.
#include <wayland-client.h>
// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Off unless asked for: QT_LOGGING_RULES="fallix.keyrepeat.debug=true".
Q_LOGGING_CATEGORY(lcKeyRepeat, "fallix.keyrepeat", QtInfoMsg)

namespace {

// The ms between repeats at `perSecond` repeats a second; 0: no repeat.
int IntervalOfRate(qreal perSecond)
{
    return perSecond > 0 ? std::max(qRound(1000 / perSecond), 1) : 0;
}

// Qt's own figure, where the window system tells none: a rate, no delay.
TRepeatSettings QtRepeatSettings()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRateF();
#else
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
#endif
    return {500, IntervalOfRate(rate), QStringLiteral("Qt's repeat rate")};
}

bool IsModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Alt;
}

// Only a modifier held alone: with another modifier it is a chord, not a turn or a drop.
bool IsLoneModifier(const QKeyEvent& press)
{
    const Qt::KeyboardModifiers others = press.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Qt::KeyboardModifiers own = press.key() == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier;
    return IsModifierKey(press.key()) && (others & ~own) == 0;
}

// The same physical key: the window system's code of the key where it gives
// one (a keymap change while the key is down turns its release into another
// key), Qt's key code otherwise.
bool SameKey(const QKeyEvent& a, const QKeyEvent& b)
{
    if (a.nativeScanCode() != 0 || b.nativeScanCode() != 0)
        return a.nativeScanCode() == b.nativeScanCode();
    return a.key() == b.key();
}

} // namespace

// Where the desktop's settings come from, kept up to date as the window system reports changes.
class TKeyRepeat::TDesktop {
public:
    virtual ~TDesktop() = default;
    // The settings as last heard; false before any were heard.
    virtual bool Read(TRepeatSettings& settings) = 0;

    // Null where the window system tells nothing.
    static std::unique_ptr<TDesktop> Make();
};

namespace {

// X11: the XKB controls of the core keyboard, as `xset r rate` sets them, on
// Qt's own connection. They are asked for once, and again when the X server
// reports a change of the controls; the reply is collected when a repeat
// starts, long after it came. The per-key repeat bits are not read: the X
// server never repeats a modifier key, whatever `xset r` set for it.
class TXkbDesktop : public TKeyRepeat::TDesktop, public QAbstractNativeEventFilter {
public:
    explicit TXkbDesktop(xcb_connection_t* connection) : FConnection(connection)
    {
        const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
        FXkbEvent = xkb && xkb->present ? xkb->first_event : 0;
        if (FXkbEvent)
            xcb_xkb_select_events(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0,
                                  XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0, 0, nullptr);
        Ask();
        qApp->installNativeEventFilter(this);
    }
    ~TXkbDesktop() override
    {
        qApp->removeNativeEventFilter(this);
        if (FPending)
            xcb_discard_reply(FConnection, FCookie.sequence);
    }

    bool Read(TRepeatSettings& settings) override
    {
        if (FPending) {
            FPending = false;
            xcb_xkb_get_controls_reply_t* reply = xcb_xkb_get_controls_reply(FConnection, FCookie, nullptr);
            if (reply) {
                const bool repeatOn = reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS;
                FSettings = {reply->repeatDelay, repeatOn ? reply->repeatInterval : 0, QStringLiteral("XKB")};
                FHeard = true;
                std::free(reply);
            }
        }
        settings = FSettings;
        return FHeard;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (FXkbEvent && (event->response_type & 0x7F) == FXkbEvent && event->pad0 == XCB_XKB_CONTROLS_NOTIFY)
            Ask();
        return false;
    }

private:
    void Ask()
    {
        if (FPending)
            xcb_discard_reply(FConnection, FCookie.sequence);
        FCookie = xcb_xkb_get_controls(FConnection, XCB_XKB_ID_USE_CORE_KBD);
        FPending = true;
    }

    xcb_connection_t* FConnection;
    std::uint8_t FXkbEvent = 0; // the XKB extension's event code; 0 without XKB
    xcb_xkb_get_controls_cookie_t FCookie{};
    bool FPending = false;
    bool FHeard = false;
    TRepeatSettings FSettings;
};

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
        TRuntimeLibrary library(QStringLiteral("wayland-client"), 0);
        TWaylandClient found;
        if (library.Loaded() && library.Resolve(found.DisplayConnect, "wl_display_connect")
            && library.Resolve(found.DisplayGetFd, "wl_display_get_fd")
            && library.Resolve(found.DisplayDispatch, "wl_display_dispatch")
            && library.Resolve(found.DisplayFlush, "wl_display_flush")
            && library.Resolve(found.DisplayDisconnect, "wl_display_disconnect")
            && library.Resolve(found.MarshalFlags, "wl_proxy_marshal_flags")
            && library.Resolve(found.AddListener, "wl_proxy_add_listener")
            && library.Resolve(found.GetVersion, "wl_proxy_get_version")
            && library.Resolve(found.RegistryInterface, "wl_registry_interface")
            && library.Resolve(found.SeatInterface, "wl_seat_interface")
            && library.Resolve(found.KeyboardInterface, "wl_keyboard_interface")
            && library.Resolve(found.Destroy, "wl_proxy_destroy")) {
            library.Keep();
            return found;
        }
        return {};
    }
};

class TWaylandDesktop : public TKeyRepeat::TDesktop {
public:
    // Null where no connection can be had.
    static std::unique_ptr<TWaylandDesktop> Connect()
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
        return std::unique_ptr<TWaylandDesktop>(new TWaylandDesktop(*client, display));
    }

    ~TWaylandDesktop() override { Disconnect(); }

    bool Read(TRepeatSettings& settings) override
    {
        if (FRate < 0)
            return false;
        settings = {FDelay, IntervalOfRate(FRate), QStringLiteral("Wayland repeat_info")};
        return true;
    }

private:
    TWaylandDesktop(const TWaylandClient& client, wl_display* display) : FClient(client), FDisplay(display)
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
        auto* self = static_cast<TWaylandDesktop*>(data);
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
        auto* self = static_cast<TWaylandDesktop*>(data);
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
        auto* self = static_cast<TWaylandDesktop*>(data);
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

// X11: the X server's focus-out of a window. Qt deactivates the window only
// some 400 ms later, when no focus-in followed; the desktop's Alt+Tab switcher,
// which grabs the keyboard, must end a repeating drop at once.
class TKeyRepeat::TX11FocusWatch : public QAbstractNativeEventFilter {
public:
    explicit TX11FocusWatch(TKeyRepeat& repeat) : FRepeat(repeat) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_FOCUS_OUT)
            return false;
        const auto* focusOut = static_cast<const xcb_focus_out_event_t*>(message);
        // Pointer and inferior focus-outs leave the keyboard with the window.
        if (focusOut->detail == XCB_NOTIFY_DETAIL_POINTER || focusOut->detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return false;
        const QWindow* window = FRepeat.FWindow->windowHandle();
        if (window && focusOut->event == window->winId())
            FRepeat.Stop();
        return false;
    }

private:
    TKeyRepeat& FRepeat;
};

std::unique_ptr<TKeyRepeat::TDesktop> TKeyRepeat::TDesktop::Make()
{
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        return std::make_unique<TXkbDesktop>(x11->connection());
    if (WindowSystem::OnWayland())
        return TWaylandDesktop::Connect();
    return nullptr;
}

TKeyRepeat::TKeyRepeat(QWidget* window, TSettingsSource settings)
    : FWindow(window), FSettings(std::move(settings))
{
    // The windows share one listener to the desktop.
    static std::weak_ptr<TDesktop> shared;
    if (!FSettings) {
        FDesktop = shared.lock();
        if (!FDesktop) {
            FDesktop = TDesktop::Make();
            shared = FDesktop;
        }
    }
    Timer.OnTimer = [this] { Repeat(); };
    window->installEventFilter(this);
}

TKeyRepeat::~TKeyRepeat()
{
    Stop();
}

void TKeyRepeat::KeyDown(const QKeyEvent& press, bool repeatsItself)
{
    if (IsRepeat(&press))
        return;
    // Any other key-down in the program ends the repeat, a repeat of the held
    // key that the window system makes itself included.
    Stop();
    if (press.isAutoRepeat() || (repeatsItself && !IsLoneModifier(press)))
        return;
    TRepeatSettings settings;
    if (FSettings)
        settings = FSettings();
    else if (!FDesktop || !FDesktop->Read(settings))
        settings = QtRepeatSettings();
    qCDebug(lcKeyRepeat).nospace().noquote() << "repeat settings from " << settings.Source << ": delay "
                                             << settings.Delay << " ms, interval " << settings.Interval << " ms";
    if (settings.Interval <= 0)
        return;
    FHeld.reset(press.clone());
    FInterval = settings.Interval;
    Timer.SetInterval(settings.Delay);
    Timer.SetEnabled(true);
    if (!FFocusWatch)
        FFocusWatch = std::make_unique<TX11FocusWatch>(*this);
    qApp->installNativeEventFilter(FFocusWatch.get());
}

void TKeyRepeat::KeyUp(const QKeyEvent& release)
{
    if (FHeld && SameKey(release, *FHeld))
        Stop();
}

void TKeyRepeat::Stop()
{
    if (!FHeld)
        return;
    Timer.SetEnabled(false);
    qApp->removeNativeEventFilter(FFocusWatch.get());
    FHeld.reset();
}

bool TKeyRepeat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FWindow && (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide))
        Stop();
    return false;
}

void TKeyRepeat::Repeat()
{
    if (!FHeld)
        return;
    // Whatever took the focus away, a repeat never goes to a window without it.
    if (!FWindow->isActiveWindow()) {
        Stop();
        return;
    }
    // Set before the key is sent: what the key does may stop the repeat (a
    // drop that ends the game opens the hall window, which takes the focus).
    Timer.SetInterval(FInterval);
    // Qt reports a modifier key's own modifier toggled from the window
    // system's state; the repeat's state has the key down.
    Qt::KeyboardModifiers state = FHeld->modifiers();
    if (IsModifierKey(FHeld->key())) {
        const Qt::KeyboardModifier own = FHeld->key() == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier;
        state = (state ^ own) | own;
    }
    QKeyEvent repeat(QEvent::KeyPress, FHeld->key(), state, FHeld->nativeScanCode(), FHeld->nativeVirtualKey(),
                     FHeld->nativeModifiers(), FHeld->text(), true, 1, FHeld->device());
    FSentRepeat = &repeat;
    QCoreApplication::sendEvent(FirstKeyReceiver(FWindow), &repeat);
    FSentRepeat = nullptr;
}
