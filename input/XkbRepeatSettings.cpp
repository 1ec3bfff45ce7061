// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XkbRepeatSettings.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdint>
#include <cstdlib>

namespace {

// X11: the XKB controls of the core keyboard, as `xset r rate` sets them, on
// Qt's own connection. They are asked for once, and again when the X server
// reports a change of the controls; the reply is collected when a repeat
// starts, long after it came. The per-key repeat bits are not read: the X
// server never repeats a modifier key, whatever `xset r` set for it.
class TXkbReader : public TRepeatSettingsReader, public QAbstractNativeEventFilter {
public:
    explicit TXkbReader(xcb_connection_t* connection) : FConnection(connection)
    {
        const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
        FXkbEvent = xkb && xkb->present ? xkb->first_event : 0;
        if (FXkbEvent)
            xcb_xkb_select_events(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0,
                                  XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0, 0, nullptr);
        Ask();
        qApp->installNativeEventFilter(this);
    }
    ~TXkbReader() override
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

} // namespace

std::unique_ptr<TRepeatSettingsReader> XkbRepeatSettings(xcb_connection_t* connection)
{
    return std::make_unique<TXkbReader>(connection);
}
