# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How the parts may meet: only the program block in app/ knows the windows of
# two folders, and neither window's library links the other's: what they
# share (the best score, what each sees of the other) is in links/, and the
# digit images in digits/, sibling libraries both link.
# cmake -DSOURCE=<source dir> -DHALL_LINKS=<hall's link libraries>
#       -DGAME_LINKS=<game's link libraries> -P Structure.cmake
set(windows_game Form1 ui_Form1)
set(windows_hall Form2 ui_Form2)
set(windows_app MainForm ui_MainForm)

set(faults "")
foreach(folder platform playfield digits links game hall)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
    foreach(owner game hall app)
        if(owner STREQUAL folder)
            continue()
        endif()
        foreach(window ${windows_${owner}})
            foreach(source ${sources})
                file(STRINGS ${SOURCE}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?${window}\\.h[\">]")
                if(hits)
                    string(APPEND faults "${source} includes ${window}.h, a window of ${owner}/\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

list(SORT HALL_LINKS)
if(NOT HALL_LINKS STREQUAL "digits;links;platform")
    string(APPEND faults "hall links ${HALL_LINKS}; it may link digits, links and platform alone\n")
endif()
list(SORT GAME_LINKS)
if(NOT GAME_LINKS STREQUAL "digits;links;platform;playfield")
    string(APPEND faults "game links ${GAME_LINKS}; it may link digits, links, playfield and platform alone\n")
endif()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
