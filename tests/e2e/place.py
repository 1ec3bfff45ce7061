#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where to drop the falling piece to fill the bottom rows, as a simple player
# would choose: prints "TURNS COLUMNS", the turns (0-3, each one more Ctrl) and
# the columns to move (negative: left).
#   place.py LANDED SHAPE0 SHAPE1 SHAPE2 SHAPE3
# LANDED and each SHAPE are "column,row" words (columns 1-9, rows 1-20 from
# the top); SHAPEn is the falling piece as it stands after n turns.
import sys

COLUMNS, ROWS = 9, 20


def cells(text):
    return [tuple(int(n) for n in word.split(",")) for word in text.split()]


def main():
    landed = set(cells(sys.argv[1]))
    best = None
    for turns, shape in enumerate(cells(text) for text in sys.argv[2:6]):
        if not shape:
            continue
        columns = [column for column, _ in shape]
        for move in range(1 - min(columns), COLUMNS + 1 - max(columns)):
            piece = [(column + move, row) for column, row in shape]
            fall = 0
            while all(row + fall + 1 <= ROWS and (column, row + fall + 1) not in landed for column, row in piece):
                fall += 1
            placed = [(column, row + fall) for column, row in piece]
            board = landed | set(placed)
            full = sum(all((column, row) in board for column in range(1, COLUMNS + 1)) for row in range(1, ROWS + 1))
            holes = 0
            heights = []
            for column in range(1, COLUMNS + 1):
                filled = [row for c, row in board if c == column]
                heights.append(ROWS + 1 - min(filled) if filled else 0)
                if filled:
                    holes += sum((column, row) not in board for row in range(min(filled), ROWS + 1))
            height = sum(ROWS + 1 - row for _, row in placed)
            # Uneven columns leave gaps only a stick fills: the columns by the
            # walls would otherwise stay empty under a stack in the middle.
            bumps = sum(abs(left - right) for left, right in zip(heights, heights[1:]))
            score = full * 1000 - holes * 40 - height * 3 - bumps * 8 - abs(move)
            if best is None or score > best[0]:
                best = (score, turns, move)
    print(best[1], best[2])


main()
