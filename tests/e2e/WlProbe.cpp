// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Wayland backend's helper in the end-to-end tests.
//   wlprobe drive SOCKET   one process and one VNC connection to wayvnc for a whole
//                          test (a headless compositor has no devices of its own): says
//                          "ready" once connected, then does what each line of its input
//                          asks and says "ok" after it: "key KEYSYM", "down KEYSYM",
//                          "up KEYSYM", "click X Y", and "cells PICTURE", the occupied
//                          cells of the game window's board in a picture of its client
//                          area, "column,row" a line
//   wlprobe title PICTURE  where Qt's own title bar over the game window shows the title
//                          in a screenshot: "FIRST LAST" columns of its text from the
//                          frame's left edge
// wayvnc's keyboard has a usual keymap, where modifier keys do not repeat. It
// makes a keyboard and a pointer for each connection, and a key sent while a
// client takes a new keyboard in is lost: hence one connection, made before
// the program starts. One process also spares a look at the board the start
// of a program.
#include "Probe.h"

#include <QImage>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "wlprobe: %s\n", message.c_str());
    std::exit(2);
}

QImage Picture(const char* path)
{
    QImage picture(QString::fromLocal8Bit(path));
    if (picture.isNull())
        Fail(std::string("cannot read ") + path);
    return picture;
}

void Cells(const QImage& picture)
{
    PrintBoardCells([&](int x, int y) {
        if (!picture.valid(x, y))
            Fail("the picture is smaller than the game window");
        return picture.pixel(x, y) & 0xFFFFFFu;
    });
}

// The game window's frame in a screenshot, found by its board: the only white
// area of the board's size, which Qt's title bar frames with 3 pixels at the
// sides and 30 at the top.
QPoint GameFrame(const QImage& picture)
{
    constexpr int right = Layout::BoardColumns * Layout::BlockSize;
    constexpr int bottom = Layout::BoardRows * Layout::BlockSize;
    const auto white = [&](int x, int y) {
        return picture.valid(x, y) && (picture.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (white(x, y) && white(x + right, y) && white(x, y + bottom) && white(x + right, y + bottom)
                && !white(x - 1, y) && !white(x, y - 1) && !white(x + right + 1, y) && !white(x, y + bottom + 1))
                return {x - Layout::BoardDx - 3, y - Layout::BoardDy - 30};
    Fail("no game window in the picture");
}

// The columns of the title's text: what differs from the title bar's colour
// between the icon (ending 30 pixels in) and the minimise button (from 54 + 10
// + 8 pixels short of the right edge), as Qt's decoration lays them out.
void Title(const QImage& picture)
{
    const QPoint frame = GameFrame(picture);
    constexpr int width = Layout::GameWidth + 6;
    const QRgb background = picture.pixel(frame.x() + 32, frame.y() + 15);
    int first = -1, last = -1;
    for (int x = 32; x < width - 72; ++x)
        for (int y = 4; y < 26; ++y)
            if (picture.pixel(frame.x() + x, frame.y() + y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    std::printf("%d %d\n", first, last);
}

void Send(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = write(fd, bytes, size);
        if (sent <= 0)
            Fail("the VNC server went away");
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

void Receive(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0)
            Fail("the VNC server went away");
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

std::uint32_t BigEndian32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// RFB 3.8 without authentication, up to the server's init message.
int ConnectVnc(const char* socketPath)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(socketPath) >= sizeof address.sun_path)
        Fail("socket path too long");
    std::strcpy(address.sun_path, socketPath);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Fail(std::string("cannot connect to ") + socketPath);
    char version[12];
    Receive(fd, version, sizeof version);
    if (std::memcmp(version, "RFB 003.", 8) != 0)
        Fail("not a VNC server");
    Send(fd, "RFB 003.008\n", 12);
    unsigned char count = 0;
    Receive(fd, &count, 1);
    if (count == 0)
        Fail("the VNC server refused the connection");
    std::vector<unsigned char> types(count);
    Receive(fd, types.data(), count);
    bool none = false;
    for (unsigned char type : types)
        none = none || type == 1;
    if (!none)
        Fail("the VNC server asks for authentication");
    const unsigned char chosen = 1;
    Send(fd, &chosen, 1);
    unsigned char result[4];
    Receive(fd, result, 4);
    if (BigEndian32(result) != 0)
        Fail("the VNC server refused the connection");
    const unsigned char shared = 1;
    Send(fd, &shared, 1);
    unsigned char init[24];
    Receive(fd, init, sizeof init);
    std::vector<char> name(BigEndian32(init + 20));
    Receive(fd, name.data(), name.size());
    return fd;
}

void Key(int fd, std::uint32_t keysym, bool down)
{
    const unsigned char event[8] = {4, static_cast<unsigned char>(down), 0, 0,
                                    static_cast<unsigned char>(keysym >> 24), static_cast<unsigned char>(keysym >> 16),
                                    static_cast<unsigned char>(keysym >> 8), static_cast<unsigned char>(keysym)};
    Send(fd, event, sizeof event);
}

void Pointer(int fd, unsigned char buttons, int x, int y)
{
    const unsigned char event[6] = {5, buttons, static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x),
                                    static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y)};
    Send(fd, event, sizeof event);
}

// Does what the harness asks through one VNC connection.
int Drive(int fd)
{
    return Serve("wlprobe", [&](const std::string& command, std::istream& words) {
        std::uint32_t keysym = 0;
        int x = 0, y = 0;
        std::string path;
        if (command == "key" && words >> std::hex >> keysym) {
            Key(fd, keysym, true);
            usleep(20000);
            Key(fd, keysym, false);
        } else if ((command == "down" || command == "up") && words >> std::hex >> keysym) {
            Key(fd, keysym, command == "down");
        } else if (command == "cells" && words >> path) {
            Cells(Picture(path.c_str()));
        } else if (command == "click" && words >> x >> y) {
            for (const unsigned char buttons : {0, 1, 0}) {
                Pointer(fd, buttons, x, y);
                usleep(50000);
            }
        } else {
            return false;
        }
        return true;
    });
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc == 3 ? argv[1] : "";
    if (command == "drive")
        return Drive(ConnectVnc(argv[2]));
    if (command == "title") {
        Title(Picture(argv[2]));
        return 0;
    }
    std::fprintf(stderr, "usage: wlprobe drive SOCKET | title PICTURE\n");
    return 2;
}
