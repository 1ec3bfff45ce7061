// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small helper for the Wayland end-to-end test: reads cells and pixels off a
// screenshot (grim's PPM), and clicks and types through a VNC server's virtual
// pointer and keyboard (wayvnc on a Unix socket), since a headless compositor
// has no devices. wayvnc's keyboard has a usual keymap, where modifier keys do
// not repeat (wtype's own keymap lets them repeat).
//   wlprobe cells PPM X Y COLUMNS ROWS BLOCK   occupied cells of a board at (X, Y) of the picture, "c,r" per line
//   wlprobe pixel PPM X Y                      the pixel as RRGGBB
//   wlprobe click SOCKET X Y                   a left click at (X, Y) of the screen
//   wlprobe key SOCKET KEYSYM [MS]             a key's press and, MS milliseconds later, release
//   wlprobe title PICTURE                      where Qt's own title bar over the game window
//                                              shows the title: "FIRST LAST" columns of its text
//                                              from the frame's left edge
#include <QImage>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "wlprobe: %s\n", message.c_str());
    std::exit(2);
}

struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;

    std::uint32_t Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            Fail("pixel " + std::to_string(x) + "," + std::to_string(y) + " lies outside the picture");
        const unsigned char* p = &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
        return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
};

// A binary PPM with 8-bit samples, as grim writes it.
TPicture ReadPpm(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    TPicture picture;
    in >> magic >> picture.Width >> picture.Height >> maxValue;
    in.get();
    if (!in || magic != "P6" || maxValue != 255 || picture.Width <= 0 || picture.Height <= 0 || picture.Width > 16384
        || picture.Height > 16384)
        Fail(std::string("not an 8-bit PPM picture: ") + path);
    picture.Rgb.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    in.read(reinterpret_cast<char*>(picture.Rgb.data()), static_cast<std::streamsize>(picture.Rgb.size()));
    if (!in)
        Fail(std::string("short PPM picture: ") + path);
    return picture;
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

void Pointer(int fd, unsigned char buttons, int x, int y)
{
    const unsigned char event[6] = {5, buttons, static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x),
                                    static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y)};
    Send(fd, event, sizeof event);
    usleep(50000);
}

// The game window's frame in a screenshot, found by its board: the only white
// area of 145 x 321 pixels, at (8, 12) of the client area, which Qt's title bar
// frames with 3 pixels at the sides and 30 at the top.
QPoint GameFrame(const QImage& picture)
{
    const auto white = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < picture.width() && y < picture.height()
               && (picture.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (white(x, y) && white(x + 144, y) && white(x, y + 320) && white(x + 144, y + 320) && !white(x - 1, y)
                && !white(x, y - 1) && !white(x + 145, y) && !white(x, y + 321))
                return {x - 8 - 3, y - 12 - 30};
    Fail("no game window in the picture");
}

// The columns of the title's text: what differs from the title bar's colour
// between the icon (ending 30 pixels in) and the minimise button (from 54 + 10
// + 8 pixels short of the right edge), as Qt's decoration lays them out.
void Title(const char* path)
{
    QImage picture(QString::fromLocal8Bit(path));
    if (picture.isNull())
        Fail(std::string("cannot read ") + path);
    const QPoint frame = GameFrame(picture);
    const int width = 285 + 6;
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

void Key(int fd, std::uint32_t keysym, bool down)
{
    const unsigned char event[8] = {4, static_cast<unsigned char>(down), 0, 0,
                                    static_cast<unsigned char>(keysym >> 24), static_cast<unsigned char>(keysym >> 16),
                                    static_cast<unsigned char>(keysym >> 8), static_cast<unsigned char>(keysym)};
    Send(fd, event, sizeof event);
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: wlprobe cells PPM X Y COLUMNS ROWS BLOCK | pixel PPM X Y | click SOCKET X Y | key SOCKET KEYSYM [MS] | title PICTURE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "cells" && argc == 8) {
        const TPicture picture = ReadPpm(argv[2]);
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        const int columns = std::atoi(argv[5]), rows = std::atoi(argv[6]), block = std::atoi(argv[7]);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                if (picture.Pixel(x + (c - 1) * block + block / 2, y + (r - 1) * block + block / 2) != 0xFFFFFFu)
                    std::printf("%d,%d\n", c, r);
    } else if (command == "pixel" && argc == 5) {
        const TPicture picture = ReadPpm(argv[2]);
        std::printf("%06X\n", picture.Pixel(std::atoi(argv[3]), std::atoi(argv[4])));
    } else if (command == "click" && argc == 5) {
        const int fd = ConnectVnc(argv[2]);
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        Pointer(fd, 0, x, y);
        Pointer(fd, 1, x, y);
        Pointer(fd, 0, x, y);
        close(fd);
    } else if (command == "key" && (argc == 4 || argc == 5)) {
        const int fd = ConnectVnc(argv[2]);
        const auto keysym = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 0));
        Key(fd, keysym, true);
        usleep(static_cast<useconds_t>(argc == 5 ? std::atoi(argv[4]) : 20) * 1000);
        Key(fd, keysym, false);
        // Let the server take the release before the connection goes.
        usleep(50000);
        close(fd);
    } else if (command == "title" && argc == 3) {
        Title(argv[2]);
    } else {
        return Usage();
    }
    return 0;
}
