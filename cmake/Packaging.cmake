# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules and the Debian package.
#   cmake --install <build> [--prefix <dir>]   installs the game with its desktop entry,
#                                              icons, AppStream metainfo, manual page,
#                                              copyright and changelog
#   cpack -G DEB --config <build>/CPackConfig.cmake   builds fallix_<version>_<arch>.deb
#   cmake --build <build> --target package_source   fallix-<version>.tar.gz, the commit's files
# tools/package.sh is the way to build the package: it configures with
# FALLIX_INSTALL_BINDIR=games and Debian's compiler flags.
include(GNUInstallDirs)

# The application id: names the desktop entry, the metainfo and the icons.
# app/main.cpp gives the same id to Qt as the desktop file name.
set(FALLIX_APP_ID io.github.fallix.Fallix)
set(FALLIX_MAINTAINER "Seed 717b24f9 maintainers <maintainers@users.noreply.c-seed-717b24f9.example>")

# A plain install puts the program where programs usually go, <prefix>/bin;
# Debian keeps games in /usr/games, so the package sets this to "games".
set(FALLIX_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Where the program is installed, relative to the prefix (the package uses games)")
# The project's own name is capitalised, Debian's package name is not.
set(FALLIX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/fallix")
# Directories the install creates are made with these modes, less what the
# umask takes away (mkdir applies it: under umask 077 they come out 700), so
# tools/package.sh sets umask 022 for the package's files. Files get their
# modes whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The project's version is the one source of the release number. The newest
# release in CHANGELOG.md is the one being built; the manual page names it and
# its date, and the metainfo's releases are made from CHANGELOG.md. (The window
# captions are fixed texts of the game, not the release number.)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
             ${PROJECT_SOURCE_DIR}/dist/fallix.6)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md fallix_releases REGEX "^## ")
list(GET fallix_releases 0 fallix_newest)
if(NOT fallix_newest MATCHES "^## ${PROJECT_VERSION} \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    message(FATAL_ERROR "CHANGELOG.md: the newest entry, \"${fallix_newest}\", is not \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
set(fallix_release_date ${CMAKE_MATCH_1})
string(REPLACE "." "\\." fallix_version_regex ${PROJECT_VERSION})
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/fallix.6 fallix_man_title REGEX "^\\.TH ")
if(NOT fallix_man_title MATCHES "^\\.TH FALLIX 6 ${fallix_release_date} \"Fallix ${fallix_version_regex}\" ")
    message(FATAL_ERROR "dist/fallix.6: \"${fallix_man_title}\" is not "
                        ".TH FALLIX 6 ${fallix_release_date} \"Fallix ${PROJECT_VERSION}\"")
endif()

# The manual page and the changelog, compressed as Debian installs them.
set(fallix_dist ${PROJECT_BINARY_DIR}/dist)
add_custom_command(OUTPUT ${fallix_dist}/changelog
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUT=${fallix_dist}/changelog
            -DPACKAGE=fallix "-DMAINTAINER=${FALLIX_MAINTAINER}"
            -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
            ${PROJECT_SOURCE_DIR}/cmake/Changelog.cmake
    COMMENT "Debian changelog from CHANGELOG.md" VERBATIM)
foreach(pair IN ITEMS "${fallix_dist}/changelog|changelog.gz" "${PROJECT_SOURCE_DIR}/dist/fallix.6|fallix.6.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 in)
    list(GET pair 1 out)
    add_custom_command(OUTPUT ${fallix_dist}/${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${fallix_dist}/${out} -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
        DEPENDS ${in} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
        VERBATIM)
endforeach()
# The metainfo with its releases and their notes from CHANGELOG.md.
set(fallix_metainfo ${fallix_dist}/${FALLIX_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${fallix_metainfo}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/dist/${FALLIX_APP_ID}.metainfo.xml
            -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUT=${fallix_metainfo}
            -P ${PROJECT_SOURCE_DIR}/cmake/MetainfoReleases.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/dist/${FALLIX_APP_ID}.metainfo.xml ${PROJECT_SOURCE_DIR}/CHANGELOG.md
            ${PROJECT_SOURCE_DIR}/cmake/MetainfoReleases.cmake ${PROJECT_SOURCE_DIR}/cmake/Changelog.cmake
    COMMENT "AppStream metainfo with its releases from CHANGELOG.md" VERBATIM)
add_custom_target(fallix_docs ALL DEPENDS ${fallix_dist}/changelog.gz ${fallix_dist}/fallix.6.gz ${fallix_metainfo})

# Installed into the system's directories, the program needs no run path of its own.
set_target_properties(fallix PROPERTIES INSTALL_RPATH "")
install(TARGETS fallix RUNTIME DESTINATION ${FALLIX_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) also drops the
# .comment and .note sections, as Debian's own tools do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FALLIX_INSTALL_BINDIR}/fallix\"
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR \"strip: \${status}\")
        endif()
    endif()")

# The desktop entry, with the program's installed path in its Exec line.
install(CODE "
    set(FALLIX_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/dist/${FALLIX_APP_ID}.desktop\")
    set(FALLIX_DESKTOP_OUT \"${fallix_dist}/${FALLIX_APP_ID}.desktop\")
    set(FALLIX_PROGRAM \"${FALLIX_INSTALL_BINDIR}/fallix\")
    set(FALLIX_DESKTOP_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
install(FILES ${fallix_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/fallix-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${FALLIX_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/fallix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FALLIX_APP_ID}.svg)
install(FILES ${fallix_dist}/fallix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${fallix_dist}/changelog.gz
        DESTINATION ${FALLIX_INSTALL_DOCDIR})
# Built on Debian 13 or later, the package says why its metainfo fails
# validation there (dist/fallix.lintian-overrides). Debian 12's lintian does not
# know that tag, and an override of a tag it does not know is an error there.
# Testing and unstable name no version (VERSION_ID): they are the release after
# the newest, with the newest lintian.
cmake_host_system_information(RESULT fallix_distribution_id QUERY DISTRIB_ID)
cmake_host_system_information(RESULT fallix_distribution_version QUERY DISTRIB_VERSION_ID)
if(fallix_distribution_id STREQUAL "debian"
   AND (fallix_distribution_version STREQUAL "" OR fallix_distribution_version VERSION_GREATER_EQUAL 13))
    install(FILES ${PROJECT_SOURCE_DIR}/dist/fallix.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fallix)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fallix)
set(CPACK_PACKAGE_VENDOR "The Fallix developers")
set(CPACK_PACKAGE_CONTACT "${FALLIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FALLIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
# CPack puts the summary above this, indents each line by one space (so they
# are kept to 79 columns) and turns the empty line into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pieces of up to five by five cells fall one row at a time into a well nine
columns wide and twenty rows deep. Move them left and right with the arrow
keys, turn them with Ctrl and drop them with Alt so that they fill whole rows:
every full row is removed, several rows at once score far more than one, and
the pieces fall faster as the points grow.

The best score and the name of the player who reached it are kept in the file
hall.txt: started from the desktop menu, in ~/.local/share/fallix; started
from a terminal, in the current directory.")
# The install rules above, run with DESTDIR into CPack's staging directory, so
# that the desktop entry gets the path the package installs to.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binary (dpkg-shlibdeps, from dpkg-dev); the fonts are
# the ones the game substitutes for its layouts' fonts (InstallFontSubstitutes).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-dancingscript")
# Qt's Wayland platform plugin, for a player who runs the game natively on
# Wayland (QT_QPA_PLATFORM=wayland); without it the game runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
# SDL's game controller library, loaded at run time once a pad may be there:
# the game starts and plays without it, so it is recommended, not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
# The source package is what `git archive` gives of the checked-out commit, as
# one .tar.gz. CPack's source packages would take whatever lies in the source
# folder, a build folder inside it too, so CPack writes no source configuration
# under the name that would make CMake add its package_source target.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceConfig-unused.cmake)
include(CPack)
# One that an earlier configuration left would still make the name taken.
file(REMOVE ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)
set(fallix_source_package fallix-${PROJECT_VERSION})
add_custom_target(package_source
    COMMAND git -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz --prefix=${fallix_source_package}/
            --output=${PROJECT_BINARY_DIR}/${fallix_source_package}.tar.gz HEAD
    COMMAND ${CMAKE_COMMAND} -E echo "${fallix_source_package}.tar.gz: the files of the commit checked out (uncommitted changes are not in it)"
    VERBATIM)
