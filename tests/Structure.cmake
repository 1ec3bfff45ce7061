# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How the parts may meet: only the program block in app/ knows the windows of
# two folders, and neither window's library links the other's: what they
# share (the best score, what each sees of the other) is in links/, and the
# digit images in digits/, sibling libraries both link.
# cmake -DSOURCE=<source dir> -D<LIBRARY>_LINKS=<its link libraries, comma-separated>... -P Structure.cmake
cmake_policy(VERSION 3.25)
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
set(allowed_resources "Qt6::Core")
set(allowed_links "")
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
        set(may "${allowed_${library}} alone")
        if(allowed_${library} STREQUAL "")
            set(may "nothing")
        endif()
        string(APPEND faults "${library} links ${links}; it may link ${may}\n")
    endif()
endforeach()

# forbid_lines(WHAT REGEX FOLDER... [EXCEPT FILE...]): a fault for each source
# of these folders with a line that matches.
function(forbid_lines what regex)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCEPT")
    foreach(folder ${arg_UNPARSED_ARGUMENTS})
        file(GLOB sources RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
        foreach(source ${sources})
            if(source IN_LIST arg_EXCEPT)
                continue()
            endif()
            file(STRINGS ${SOURCE}/${source} hits REGEX "${regex}")
            if(hits)
                string(APPEND faults "${source} ${what}: ${hits}\n")
            endif()
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The layers under the windows need no window-system or device headers.
forbid_lines("includes a window-system or device header" "^[ \t]*#[ \t]*include[ \t]*<(xcb/|X11/|wayland-|SDL|linux/input)"
             platform playfield digits links)

# Nothing under the windows runs the event loop: a handler of the game may
# count on nothing else of the game running until it returns. Only the
# error box (platform's Application) nests a loop, as the modal windows do.
forbid_lines("runs the event loop under the windows" "QEventLoop|processEvents|sendPostedEvents|qWait|(^|[^A-Za-z0-9_])exec[ \t]*\\("
             files platform windowsystem input gamepad record playfield digits links resources
             EXCEPT platform/Application.cpp)

# No include circles: a file (its header and source together) that comes back
# to itself through the headers it includes ties files together that should
# be one, or cut apart otherwise.
set(headers "")
foreach(folder files platform windowsystem input gamepad record playfield digits links game hall app)
    file(GLOB folder_files ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
    foreach(source ${folder_files})
        get_filename_component(name ${source} NAME_WE)
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\.h\"")
        foreach(line ${lines})
            string(REGEX REPLACE ".*\"([^\"]*/)?([^\"/]+)\\.h\".*" "\\2" included "${line}")
            if(NOT included STREQUAL name)
                list(APPEND includes_${name} ${included})
            endif()
        endforeach()
        list(APPEND headers ${name})
    endforeach()
endforeach()
list(REMOVE_DUPLICATES headers)
set_property(GLOBAL PROPERTY circles "")
function(visit_includes name path)
    if(name IN_LIST path)
        list(FIND path ${name} at)
        list(SUBLIST path ${at} -1 circle)
        list(JOIN circle " -> " shown)
        set_property(GLOBAL APPEND_STRING PROPERTY circles "include circle: ${shown} -> ${name}\n")
        return()
    endif()
    get_property(done GLOBAL PROPERTY visited_${name})
    if(done OR NOT DEFINED includes_${name})
        return()
    endif()
    foreach(next ${includes_${name}})
        visit_includes(${next} "${path};${name}")
    endforeach()
    set_property(GLOBAL PROPERTY visited_${name} TRUE)
endfunction()
foreach(header ${headers})
    visit_includes(${header} "")
endforeach()
get_property(circles GLOBAL PROPERTY circles)
string(APPEND faults "${circles}")

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
