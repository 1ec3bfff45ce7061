# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the install (cmake --install, CPack): installs the desktop entry with
# its Exec line set to the program's installed path, since /usr/games is not on
# every session's PATH (root's, for one) and a --prefix of the user's choice
# seldom is. Set before it is included:
#   FALLIX_DESKTOP_IN    the desktop entry, whose Exec line is "Exec=fallix"
#                        and the options it passes
#   FALLIX_DESKTOP_OUT   where the edited entry is written in the build tree
#   FALLIX_PROGRAM       the program's path relative to the prefix
#   FALLIX_DESKTOP_DIR   the entry's directory relative to the prefix
get_filename_component(exec "${CMAKE_INSTALL_PREFIX}/${FALLIX_PROGRAM}" ABSOLUTE BASE_DIR "$ENV{PWD}")
if(exec MATCHES "[\t\r\n]")
    message(FATAL_ERROR "The desktop entry cannot start a program whose path has a tab or a line break: ${exec}")
endif()
# A path with characters the desktop entry's Exec key reserves is quoted, with
# \ " ` $ escaped inside the quotes; the key's value escapes each \ once more,
# and a % is written %%.
if(exec MATCHES "[^-A-Za-z0-9_./+,:=@]")
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${FALLIX_DESKTOP_IN}" entry)
if(NOT entry MATCHES "\nExec=fallix( [^\n]*)?\n")
    message(FATAL_ERROR "${FALLIX_DESKTOP_IN} has no line Exec=fallix")
endif()
string(REPLACE "${CMAKE_MATCH_0}" "\nExec=${exec}${CMAKE_MATCH_1}\n" entry "${entry}")
file(WRITE "${FALLIX_DESKTOP_OUT}" "${entry}")
file(INSTALL "${FALLIX_DESKTOP_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${FALLIX_DESKTOP_DIR}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
