#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the software centres' screenshot from a picture of the game window:
# the window in the middle of a transparent 16:9 canvas of WIDTH x HEIGHT
# pixels, each pixel drawn SCALE x SCALE (square pixels, as the game draws at
# a scale of 2), written as PNG.
#   screenshot.py WINDOW.ppm WIDTH HEIGHT SCALE OUT.png
import struct
import sys
import zlib


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not a binary PPM with 8-bit samples")
    width, height = int(fields[1]), int(fields[2])
    return width, height, fields[4][: width * height * 3]


def png(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    pixels = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    source, width, height, scale, out = sys.argv[1], *map(int, sys.argv[2:5]), sys.argv[5]
    window_width, window_height, rgb = read_ppm(source)
    canvas_width, canvas_height = width // scale, height // scale
    if window_width > canvas_width or window_height > canvas_height or width % scale or height % scale:
        sys.exit(f"a {window_width} x {window_height} window does not fit {width} x {height} at a scale of {scale}")
    left, top = (canvas_width - window_width) // 2, (canvas_height - window_height) // 2
    clear = b"\0\0\0\0"
    rows = []
    for y in range(canvas_height):
        if top <= y < top + window_height:
            start = (y - top) * window_width * 3
            line = rgb[start : start + window_width * 3]
            window = b"".join(line[i : i + 3] + b"\xff" for i in range(0, len(line), 3))
            row = clear * left + window + clear * (canvas_width - left - window_width)
        else:
            row = clear * canvas_width
        row = b"".join(row[i : i + 4] * scale for i in range(0, len(row), 4))
        rows.extend([row] * scale)
    with open(out, "wb") as file:
        file.write(png(width, height, rows))


main()
