// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and reports how long it took from exec to its first
// window mapped on the display, from the X server's own MapNotify event.
//   mapwatch PROGRAM [ARGS...]
// Prints "PID MILLISECONDS" once the first top-level window is mapped and
// exits, leaving the program running. Without a window manager every
// top-level window is a child of the root, so SubstructureNotify on the root
// sees each map as it happens.
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwatch PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts.
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                               XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        error) {
        std::fprintf(stderr, "mapwatch: cannot watch the root window\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (!mapped)
            continue;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%d %.2f\n", static_cast<int>(pid),
                    std::chrono::duration<double, std::milli>(elapsed).count());
        std::fflush(stdout);
        xcb_disconnect(connection);
        return 0;
    }
    std::fprintf(stderr, "mapwatch: display closed before a window was mapped\n");
    kill(pid, SIGTERM);
    return 1;
}
