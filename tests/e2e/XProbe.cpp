// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small X client for the end-to-end tests: reads cells and pixels off the
// screen and asks a window to close, as a window manager's close button does.
//   xprobe cells X Y COLUMNS ROWS BLOCK   occupied cells of a board at (X, Y), "c,r" per line
//   xprobe pixel X Y                      the pixel as RRGGBB
//   xprobe ppm X Y W H FILE               a screen rectangle as a PPM picture
//   xprobe close WINDOW                   sends WM_DELETE_WINDOW to the window
//   xprobe class WINDOW                   the window's WM_CLASS, "instance class"
//   xprobe grab MS                        holds the keyboard for MS milliseconds, as a
//                                         desktop's Alt+Tab switcher does; says "grabbed"
//                                         once it holds it
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct TScreenImage {
    int Width = 0;
    int Height = 0;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> Reply{nullptr, &std::free};

    std::uint32_t Pixel(int x, int y) const
    {
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(Reply.get()));
        return data[y * Width + x] & 0xFFFFFFu;
    }
};

TScreenImage Grab(xcb_connection_t* connection, xcb_window_t root, int x, int y, int width, int height)
{
    TScreenImage image;
    image.Width = width;
    image.Height = height;
    auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                                static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                                static_cast<std::uint16_t>(height), ~0u);
    image.Reply.reset(xcb_get_image_reply(connection, cookie, nullptr));
    if (!image.Reply) {
        std::fprintf(stderr, "xprobe: cannot read the screen\n");
        std::exit(2);
    }
    return image;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

int Usage()
{
    std::fprintf(stderr, "usage: xprobe cells X Y COLUMNS ROWS BLOCK | pixel X Y | ppm X Y W H FILE | close WINDOW | class WINDOW | grab MS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xprobe: no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::string command = argv[1];

    if (command == "cells" && argc == 7) {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        const int columns = std::atoi(argv[4]), rows = std::atoi(argv[5]), block = std::atoi(argv[6]);
        const TScreenImage image = Grab(connection, root, x, y, columns * block + 1, rows * block + 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                if (image.Pixel((c - 1) * block + block / 2, (r - 1) * block + block / 2) != 0xFFFFFFu)
                    std::printf("%d,%d\n", c, r);
    } else if (command == "pixel" && argc == 4) {
        const TScreenImage image = Grab(connection, root, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1);
        std::printf("%06X\n", image.Pixel(0, 0));
    } else if (command == "ppm" && argc == 7) {
        const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
        const TScreenImage image = Grab(connection, root, std::atoi(argv[2]), std::atoi(argv[3]), width, height);
        FILE* out = std::fopen(argv[6], "wb");
        if (!out)
            return 2;
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const std::uint32_t pixel = image.Pixel(column, row);
                const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                              static_cast<unsigned char>(pixel >> 8),
                                              static_cast<unsigned char>(pixel)};
                std::fwrite(rgb, 1, 3, out);
            }
        std::fclose(out);
    } else if (command == "close" && argc == 3) {
        const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = Atom(connection, "WM_PROTOCOLS");
        event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        const xcb_void_cookie_t sent = xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                              reinterpret_cast<const char*>(&event));
        // Wait for the server's answer, so the message is on its way before we disconnect.
        if (xcb_generic_error_t* error = xcb_request_check(connection, sent)) {
            std::fprintf(stderr, "xprobe: cannot send to window %s (error %d)\n", argv[2], error->error_code);
            std::free(error);
            xcb_disconnect(connection);
            return 1;
        }
    } else if (command == "class" && argc == 3) {
        // Two strings, each ending in a NUL (ICCCM).
        const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (!reply) {
            std::fprintf(stderr, "xprobe: cannot read window %s\n", argv[2]);
            xcb_disconnect(connection);
            return 1;
        }
        const std::string value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        const std::size_t end = value.find('\0');
        const std::string instance = value.substr(0, end);
        const std::string className = end == std::string::npos ? std::string() : value.substr(end + 1);
        std::printf("%s %s\n", instance.c_str(), className.substr(0, className.find('\0')).c_str());
    } else if (command == "grab" && argc == 3) {
        const auto cookie = xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                              XCB_GRAB_MODE_ASYNC);
        std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
            xcb_grab_keyboard_reply(connection, cookie, nullptr), &std::free);
        if (!reply || reply->status != XCB_GRAB_STATUS_SUCCESS) {
            std::fprintf(stderr, "xprobe: cannot grab the keyboard\n");
            xcb_disconnect(connection);
            return 1;
        }
        std::printf("grabbed\n");
        std::fflush(stdout);
        usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    } else {
        xcb_disconnect(connection);
        return Usage();
    }
    xcb_disconnect(connection);
    return 0;
}
