// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X11 backend's helper in the end-to-end tests, one process and one X
// connection for a whole test (a look at the board is then quick): says
// "ready" once connected, then does what each line of its input asks and says
// "ok" after it:
//   cells X Y       occupied cells of the game window's board, its client area at X, Y of
//                   the screen, "column,row" a line
//   close WINDOW    sends WM_DELETE_WINDOW to the window, as a window manager's close button does
//   class WINDOW    the window's WM_CLASS, "instance class"
//   grab, ungrab    takes and gives back the keyboard, as a desktop's Alt+Tab switcher does
//   picture X Y W H FILE  the screen's W x H pixels at X, Y into FILE, as a binary PPM (P6)
#include "Probe.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

bool Cells(xcb_connection_t* connection, xcb_window_t root, int x, int y)
{
    constexpr int width = Layout::BoardDx + Layout::BoardColumns * Layout::BlockSize;
    constexpr int height = Layout::BoardDy + Layout::BoardRows * Layout::BlockSize;
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                                      static_cast<std::int16_t>(y), width, height, ~0u);
    const TReply<xcb_get_image_reply_t> image(xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    PrintBoardCells([&](int column, int row) { return pixels[row * width + column] & 0xFFFFFFu; });
    return true;
}

bool Picture(xcb_connection_t* connection, xcb_window_t root, int x, int y, int width, int height,
             const std::string& file)
{
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF)
        return false;
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                                      static_cast<std::uint16_t>(height), ~0u);
    const TReply<xcb_get_image_reply_t> image(xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < width * height * 4)
        return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(width * height * 3));
    for (int i = 0; i < width * height; ++i)
        for (const int shift : {16, 8, 0})
            rgb += static_cast<char>((pixels[i] >> shift) & 0xFFu);
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n" << rgb;
    return static_cast<bool>(out.flush());
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool Close(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    return !TReply<xcb_generic_error_t>(xcb_request_check(connection, sent), &std::free);
}

bool Class(xcb_connection_t* connection, xcb_window_t window)
{
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return false;
    // Two strings, each ending in a NUL (ICCCM).
    const std::string value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                            static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    const std::size_t end = value.find('\0');
    const std::string className = end == std::string::npos ? std::string() : value.substr(end + 1);
    std::printf("%s %s\n", value.substr(0, end).c_str(), className.substr(0, className.find('\0')).c_str());
    return true;
}

bool Grab(xcb_connection_t* connection, xcb_window_t root)
{
    const auto cookie =
        xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const TReply<xcb_grab_keyboard_reply_t> reply(xcb_grab_keyboard_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

bool Ungrab(xcb_connection_t* connection)
{
    return !TReply<xcb_generic_error_t>(
        xcb_request_check(connection, xcb_ungrab_keyboard_checked(connection, XCB_CURRENT_TIME)), &std::free);
}

} // namespace

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xprobe: no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const int status = Serve("xprobe", [&](const std::string& command, std::istream& words) {
        int x = 0, y = 0, width = 0, height = 0;
        std::string file;
        xcb_window_t window = 0;
        if (command == "cells" && words >> x >> y)
            return Cells(connection, root, x, y);
        if (command == "close" && words >> window)
            return Close(connection, window);
        if (command == "class" && words >> window)
            return Class(connection, window);
        if (command == "picture" && words >> x >> y >> width >> height >> file)
            return Picture(connection, root, x, y, width, height, file);
        if (command == "grab")
            return Grab(connection, root);
        return command == "ungrab" && Ungrab(connection);
    });
    xcb_disconnect(connection);
    return status;
}
