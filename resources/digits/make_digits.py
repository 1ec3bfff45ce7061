#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the ten digit glyphs 0.bmp .. 9.bmp (9 x 13, 24-bit BMP) beside this script.

Segment-display style: G is a lit pixel, d a dim lattice dot (odd rows and odd
columns, counting from 1), . black. Uses only the standard library.
"""

import pathlib
import struct

WIDTH = 9
HEIGHT = 13

COLOURS = {
    "G": (0, 213, 0),
    "d": (24, 33, 41),
    ".": (0, 0, 0),
}

# One line per pixel row, top to bottom; on each line the rows of digits 0 to 9.
GLYPH_ROWS = [
    "dGGGGGGGd d.d.d.d.G dGGGGGGGd dGGGGGGGd G.d.d.d.G dGGGGGGGd dGGGGGGGd GGGGGGGGd dGGGGGGGd dGGGGGGGd",
    "G.......G ........G ........G ........G G.......G G........ G........ ........G G.......G G.......G",
    "G.d.d.d.G d.d.d.d.G d.d.d.d.G d.d.d.d.G G.d.d.d.G G.d.d.d.d G.d.d.d.d d.d.d.d.G G.d.d.d.G G.d.d.d.G",
    "G.......G ........G ........G ........G G.......G G........ G........ ........G G.......G G.......G",
    "G.d.d.d.G d.d.d.d.G d.d.d.d.G d.d.d.d.G G.d.d.d.G G.d.d.d.d G.d.d.d.d d.d.d.d.G G.d.d.d.G G.d.d.d.G",
    "G.......G ........G ........G ........G G.......G G........ G........ ........G G.......G G.......G",
    "G.d.d.d.G d.d.d.d.G dGGGGGGGd dGGGGGGGd dGGGGGGGG dGGGGGGGd GGGGGGGGd d.d.d.d.G dGGGGGGGd dGGGGGGGG",
    "G.......G ........G G........ ........G ........G ........G G.......G ........G G.......G ........G",
    "G.d.d.d.G d.d.d.d.G G.d.d.d.d d.d.d.d.G d.d.d.d.G d.d.d.d.G G.d.d.d.G d.d.d.d.G G.d.d.d.G d.d.d.d.G",
    "G.......G ........G G........ ........G ........G ........G G.......G ........G G.......G ........G",
    "G.d.d.d.G d.d.d.d.G G.d.d.d.d d.d.d.d.G d.d.d.d.G d.d.d.d.G G.d.d.d.G d.d.d.d.G G.d.d.d.G d.d.d.d.G",
    "G.......G ........G G........ ........G ........G ........G G.......G ........G G.......G ........G",
    "dGGGGGGGd d.d.d.d.G dGGGGGGGd dGGGGGGGd d.d.d.d.G dGGGGGGGd dGGGGGGGd d.d.d.d.G dGGGGGGGd dGGGGGGGd",
]


def glyph(digit):
    rows = [line.split()[digit] for line in GLYPH_ROWS]
    assert len(rows) == HEIGHT
    for y, row in enumerate(rows):
        assert len(row) == WIDTH, (digit, y)
        for x, c in enumerate(row):
            on_lattice = y % 2 == 0 and x % 2 == 0
            assert c == "G" or c == ("d" if on_lattice else "."), (digit, y, x)
    return rows


def bmp(rows):
    """An uncompressed 24-bit BMP: rows bottom-up, BGR, each row padded to 4 bytes."""
    stride = (WIDTH * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for c in row:
            r, g, b = COLOURS[c]
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    # 2835 pixels per metre is 72 dpi.
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixels)


def main():
    folder = pathlib.Path(__file__).resolve().parent
    for digit in range(10):
        (folder / f"{digit}.bmp").write_bytes(bmp(glyph(digit)))


if __name__ == "__main__":
    main()
