# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metainfo with its releases taken from CHANGELOG.md, so
# that the release notes have one source: the empty element <releases/> of the
# metainfo in the source tree becomes one <release> per release, newest first,
# with its items as the notes' list. Backticks are dropped; &, < and > are
# escaped. Everything else of the metainfo, translations included, is copied.
#   cmake -DIN=<id>.metainfo.xml -DCHANGELOG=CHANGELOG.md -DOUT=<file> -P MetainfoReleases.cmake
foreach(var IN ITEMS IN CHANGELOG OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MetainfoReleases.cmake needs -D${var}=...")
    endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

file(READ "${IN}" metainfo)
string(REGEX MATCHALL "\n[ ]*<releases/>\n" places "${metainfo}")
list(LENGTH places count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${IN}: not one line <releases/> for the releases from ${CHANGELOG}")
endif()
string(REGEX REPLACE "^\n([ ]*).*" "\\1" indent "${places}")

set(releases "")
set(item "")
function(metainfo_release kind)
    if(NOT item STREQUAL "" AND NOT kind STREQUAL "MORE")
        string(REPLACE "`" "" text "${item}")
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(APPEND releases "${indent}        <li>${text}</li>\n")
        set(item "" PARENT_SCOPE)
    endif()
    if(kind STREQUAL "RELEASE")
        string(APPEND releases "${indent}  <release version=\"${ARGV1}\" date=\"${ARGV2}\">\n"
                               "${indent}    <description>\n${indent}      <ul>\n")
    elseif(kind STREQUAL "END")
        string(APPEND releases "${indent}      </ul>\n${indent}    </description>\n${indent}  </release>\n")
    elseif(kind STREQUAL "ITEM")
        set(item "${ARGV1}" PARENT_SCOPE)
    else()
        set(item "${item} ${ARGV1}" PARENT_SCOPE)
    endif()
    set(releases "${releases}" PARENT_SCOPE)
endfunction()
fallix_read_changelog("${CHANGELOG}" metainfo_release)

string(REPLACE "${places}" "\n${indent}<releases>\n${releases}${indent}</releases>\n" metainfo "${metainfo}")
file(WRITE "${OUT}" "${metainfo}")
