# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How the parts may meet: only the program block in app/ knows the windows of
# two folders, and neither window's library links the other's: what they
# share (the best score, what each sees of the other) is in links/, and the
# digit images in digits/, sibling libraries both link.
# cmake -DSOURCE=<source dir> -D<LIBRARY>_LINKS=<its link libraries, comma-separated>... -P Structure.cmake
set(windows_game Form1 ui_Form1)
set(windows_hall Form2 ui_Form2)
set(windows_app MainForm ui_MainForm)

set(faults "")
foreach(folder files platform record playfield digits links game hall)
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

# The links each library may have, and no other.
set(allowed_game "digits;links;platform;playfield")
set(allowed_hall "digits;links;platform;record")
set(allowed_record "files;platform")
set(allowed_files "Qt6::Core")
foreach(library game hall record files)
    string(TOUPPER ${library} upper)
    string(REPLACE "," ";" links "${${upper}_LINKS}")
    list(SORT links)
    if(NOT links STREQUAL allowed_${library})
        string(APPEND faults "${library} links ${links}; it may link ${allowed_${library}} alone\n")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
