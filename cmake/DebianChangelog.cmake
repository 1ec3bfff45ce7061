# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns CHANGELOG.md into a Debian-format changelog, which a native package
# installs as /usr/share/doc/<package>/changelog.gz.
#   cmake -DIN=CHANGELOG.md -DOUT=changelog -DPACKAGE=fallix
#         -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
# Each release (as cmake/Changelog.cmake reads them) becomes one entry dated
# at noon UTC of its day, an older release of the same day an hour earlier
# than the newer one, since each entry must be newer than the one before it.
# Backticks are dropped; a line longer than the 80 columns lintian takes
# (counted in bytes) fails.
foreach(var IN ITEMS IN OUT PACKAGE MAINTAINER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "DebianChangelog.cmake needs -D${var}=...")
    endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
set(result "")
set(last_day "")
set(hours_before_noon 0)

function(debian_entry kind)
    if(kind STREQUAL "RELEASE")
        if(ARGV2 STREQUAL last_day)
            math(EXPR hours_before_noon "${hours_before_noon} + 1")
        else()
            set(hours_before_noon 0)
        endif()
        math(EXPR hour "12 - ${hours_before_noon}")
        execute_process(COMMAND env LC_ALL=C TZ=UTC date -u -R -d "${ARGV2} ${hour}:00:00"
                        OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${IN}: bad date in the release ${ARGV1}")
        endif()
        if(result)
            string(APPEND result "\n")
        endif()
        string(APPEND result "${PACKAGE} (${ARGV1}) unstable; urgency=medium\n\n")
        set(last_day "${ARGV2}" PARENT_SCOPE)
        set(hours_before_noon ${hours_before_noon} PARENT_SCOPE)
        set(release_date "${release_date}" PARENT_SCOPE)
    elseif(kind STREQUAL "END")
        string(APPEND result "\n -- ${MAINTAINER}  ${release_date}\n")
    else()
        string(REPLACE "`" "" text "${ARGV1}")
        if(kind STREQUAL "ITEM")
            set(line "  * ${text}")
        else()
            set(line "    ${text}")
        endif()
        string(LENGTH "${line}" length)
        if(length GREATER 80)
            message(FATAL_ERROR "${IN}: \"${ARGV1}\" makes a changelog line of ${length} columns; lintian takes 80")
        endif()
        string(APPEND result "${line}\n")
    endif()
    set(result "${result}" PARENT_SCOPE)
endfunction()

fallix_read_changelog("${IN}" debian_entry)
file(WRITE "${OUT}" "${result}")
