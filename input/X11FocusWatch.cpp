// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11FocusWatch.h"

#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

TX11FocusWatch::TX11FocusWatch(QWidget* window, std::function<void()> onFocusOut)
    : FWindow(window), FOnFocusOut(std::move(onFocusOut))
{
}

bool TX11FocusWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks events sent by another client; masking it off matches
    // those focus-outs too.
    if ((event->response_type & 0x7F) != XCB_FOCUS_OUT)
        return false;
    const auto* focusOut = static_cast<const xcb_focus_out_event_t*>(message);
    // Pointer and inferior focus-outs leave the keyboard with the window.
    if (focusOut->detail == XCB_NOTIFY_DETAIL_POINTER || focusOut->detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return false;
    const QWindow* window = FWindow->windowHandle();
    // Only this window's own focus-out counts; windowHandle is null until the widget has a native
    // window.
    if (window && focusOut->event == window->winId())
        FOnFocusOut();
    // Never consumes the event, so Qt still sees the focus-out and handles it itself.
    return false;
}
