# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads CHANGELOG.md for the scripts that turn it into another format
# (DebianChangelog.cmake, MetainfoReleases.cmake), so that its format is
# checked in one place. A release is a heading "## <version> (<YYYY-MM-DD>)",
# newest first, followed by items "- text" whose continuation lines are
# indented by two spaces; other headings end a release, and any other text in
# a release is an error.
#   fallix_read_changelog(<file> <handler>)
# calls the function <handler> with, in the order they come:
#   RELEASE <version> <date>   a release begins
#   ITEM <text>                an item begins, with its first line
#   MORE <text>                a continuation line of the item
#   END                        the release is over
# and fails when the file holds no release. A macro, so that a handler that is
# a function sets what it gathers in the caller's scope (PARENT_SCOPE); its
# own variables start with _fallix_.
macro(fallix_read_changelog _fallix_file _fallix_handler)
    file(STRINGS "${_fallix_file}" _fallix_lines ENCODING UTF-8)
    set(_fallix_in_release FALSE)
    set(_fallix_any FALSE)
    foreach(_fallix_line IN LISTS _fallix_lines)
        if(_fallix_line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            if(_fallix_in_release)
                cmake_language(CALL ${_fallix_handler} END)
            endif()
            cmake_language(CALL ${_fallix_handler} RELEASE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
            set(_fallix_in_release TRUE)
            set(_fallix_any TRUE)
        elseif(_fallix_line MATCHES "^#")
            if(_fallix_in_release)
                cmake_language(CALL ${_fallix_handler} END)
            endif()
            set(_fallix_in_release FALSE)
        elseif(_fallix_in_release AND _fallix_line MATCHES "^- (.*)$")
            cmake_language(CALL ${_fallix_handler} ITEM "${CMAKE_MATCH_1}")
        elseif(_fallix_in_release AND _fallix_line MATCHES "^  +(.*)$")
            cmake_language(CALL ${_fallix_handler} MORE "${CMAKE_MATCH_1}")
        elseif(_fallix_in_release AND NOT _fallix_line STREQUAL "")
            message(FATAL_ERROR "${_fallix_file}: not an item of a release: \"${_fallix_line}\"")
        endif()
    endforeach()
    if(_fallix_in_release)
        cmake_language(CALL ${_fallix_handler} END)
    endif()
    if(NOT _fallix_any)
        message(FATAL_ERROR "${_fallix_file}: no release heading \"## <version> (<YYYY-MM-DD>)\"")
    endif()
endmacro()
