# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compresses one file the way Debian's tools do: best compression, and no
# name or time stamp in the header, so that the result depends on the bytes only.
#   cmake -DIN=<file> -DOUT=<file.gz> -P Gzip.cmake
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND "${GZIP}" -9 -n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "gzip ${IN}: ${status}")
endif()
