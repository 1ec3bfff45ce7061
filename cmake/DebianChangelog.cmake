# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns CHANGELOG.md into a Debian-format changelog, which a native package
# installs as /usr/share/doc/<package>/changelog.gz.
#   cmake -DIN=CHANGELOG.md -DOUT=changelog -DPACKAGE=fallix
#         -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
# A release is a heading "## <version> (<YYYY-MM-DD>)" followed by items
# "- text" whose continuation lines are indented by two spaces; each release
# becomes one entry dated at noon UTC of its day, an older release of the same
# day an hour earlier than the newer one, since each entry must be newer than
# the one before it. Backticks are dropped.
foreach(var IN ITEMS IN OUT PACKAGE MAINTAINER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "DebianChangelog.cmake needs -D${var}=...")
    endif()
endforeach()

file(STRINGS "${IN}" lines ENCODING UTF-8)
set(result "")
set(in_release FALSE)
set(last_day "")
set(hours_before_noon 0)

macro(close_release)
    if(in_release)
        string(APPEND result "\n -- ${MAINTAINER}  ${release_date}\n")
        set(in_release FALSE)
    endif()
endmacro()

foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
        close_release()
        set(version "${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_2 STREQUAL last_day)
            math(EXPR hours_before_noon "${hours_before_noon} + 1")
        else()
            set(hours_before_noon 0)
        endif()
        set(last_day "${CMAKE_MATCH_2}")
        math(EXPR hour "12 - ${hours_before_noon}")
        execute_process(COMMAND env LC_ALL=C TZ=UTC date -u -R -d "${CMAKE_MATCH_2} ${hour}:00:00"
                        OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${IN}: bad date in \"${line}\"")
        endif()
        if(result)
            string(APPEND result "\n")
        endif()
        string(APPEND result "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
        set(in_release TRUE)
    elseif(line MATCHES "^#")
        close_release()
    elseif(in_release AND line MATCHES "^- (.*)$")
        string(REPLACE "`" "" text "${CMAKE_MATCH_1}")
        string(APPEND result "  * ${text}\n")
    elseif(in_release AND line MATCHES "^  +(.*)$")
        string(REPLACE "`" "" text "${CMAKE_MATCH_1}")
        string(APPEND result "    ${text}\n")
    elseif(in_release AND NOT line STREQUAL "")
        message(FATAL_ERROR "${IN}: not an item of a release: \"${line}\"")
    endif()
endforeach()
close_release()
if(NOT result)
    message(FATAL_ERROR "${IN}: no release heading \"## <version> (<YYYY-MM-DD>)\"")
endif()
file(WRITE "${OUT}" "${result}")
