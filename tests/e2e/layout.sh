# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the tests know of the program's windows: titles, client sizes, where
# each window stands on a screen without a window manager, and where to click.
# Read by the end-to-end harness and the benchmarks (sourced), and by the unit
# tests and probes as WindowLayout.h (tests/CMakeLists.txt makes it): so plain
# NAME=value lines only, a number or a '...' text.

FALLIX_SPLASH_TITLE='Starting...'
FALLIX_SPLASH_WIDTH=290
FALLIX_SPLASH_HEIGHT=93

FALLIX_GAME_TITLE='Orvandel Fallix v1.0'
FALLIX_GAME_X=352
FALLIX_GAME_Y=162
FALLIX_GAME_WIDTH=285
FALLIX_GAME_HEIGHT=344
# Inside the game window: the board's top-left corner and its cells.
FALLIX_BOARD_DX=8
FALLIX_BOARD_DY=12
FALLIX_BOARD_COLUMNS=9
FALLIX_BOARD_ROWS=20
FALLIX_BLOCK_SIZE=16
# The middles of NEW GAME (168, 296, 105 x 33) and HALL OF FAME (168, 112).
FALLIX_NEW_GAME_DX=220
FALLIX_NEW_GAME_DY=312
FALLIX_HALL_OF_FAME_DX=220
FALLIX_HALL_OF_FAME_DY=128

FALLIX_HALL_TITLE='HALL OF FAME'
FALLIX_HALL_X=310
FALLIX_HALL_Y=124
FALLIX_HALL_WIDTH=227
FALLIX_HALL_HEIGHT=90
# Inside the hall window: on the " x" label (208, 6) that closes it.
FALLIX_HALL_CLOSE_DX=216
FALLIX_HALL_CLOSE_DY=15

# The program's message boxes.
FALLIX_MESSAGE_TITLE='Fallix 1.0'
