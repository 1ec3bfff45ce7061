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
foreach(folder files platform windowsystem input gamepad record playfield digits links game hall)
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
set(allowed_files "Qt6::Core")
set(allowed_platform "Qt6::Widgets")
set(allowed_windowsystem "platform")
set(allowed_input "PkgConfig::XCB_XKB;platform;windowsystem")
set(allowed_gamepad "files;input;platform")
set(allowed_record "files;platform")
set(allowed_playfield "platform")
set(allowed_digits "platform;resources")
set(allowed_game "digits;gamepad;input;links;platform;playfield;windowsystem")
set(allowed_hall "digits;gamepad;input;links;platform;record;windowsystem")
set(allowed_app "game;hall;links;platform;record;windowsystem")
string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
foreach(library ${LIBRARIES})
    string(TOUPPER ${library} upper)
    string(REPLACE "," ";" links "${${upper}_LINKS}")
    list(SORT links)
    if(NOT links STREQUAL allowed_${library})
        string(APPEND faults "${library} links ${links}; it may link ${allowed_${library}} alone\n")
    endif()
endforeach()

# The layers under the windows need no window-system or device headers.
foreach(folder platform playfield digits)
    file(GLOB sources RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${SOURCE}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*<(xcb/|X11/|wayland-|SDL|linux/input)")
        if(hits)
            string(APPEND faults "${source} includes a window-system or device header: ${hits}\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
