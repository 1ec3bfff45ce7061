# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules and the Debian package.
#   cmake --install <build> [--prefix <dir>]   installs the game with its desktop entry,
#                                              icons and AppStream metainfo
#   cpack -G DEB --config <build>/CPackConfig.cmake   builds fallix_<version>_<arch>.deb
include(GNUInstallDirs)

# The application id: names the desktop entry, the metainfo and the icons.
# app/main.cpp gives the same id to Qt as the desktop file name.
set(FALLIX_APP_ID io.github.fallix.Fallix)

# Installed into the system's directories, the program needs no run path of its own.
set_target_properties(fallix PROPERTIES INSTALL_RPATH "")
install(TARGETS fallix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/${FALLIX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${FALLIX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/fallix-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${FALLIX_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/fallix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FALLIX_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fallix)
set(CPACK_PACKAGE_VENDOR "Fallix developers")
set(CPACK_PACKAGE_CONTACT "Fallix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Pieces fall into a well nine columns wide; move, turn and drop them to fill rows. The best score is kept in hall.txt in the current directory.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binary (dpkg-shlibdeps, from dpkg-dev); the fonts are
# the ones the game substitutes for its layouts' fonts (InstallFontSubstitutes).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-dancingscript")
include(CPack)
