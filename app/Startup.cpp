// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "Application.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QFont>

namespace {

// Maps the families named in the window layouts to free fonts of similar shape.
void InstallFontSubstitutes()
{
    // DejaVu Sans shares Verdana's wide, open humanist shapes; Liberation Sans
    // has the plain metrics of the old dialog font; Dancing Script is a connected script.
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Lucida Handwriting"), QStringLiteral("Dancing Script"));
}

} // namespace

void SetUpApplication()
{
    // Only closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Application::SetTitle(QStringLiteral("Fallix 1.0"));
    // What ties the windows to the menu entry: on X11 the window class
    // ("fallix", "Fallix"), which the desktop entry names as its StartupWMClass;
    // on Wayland the app id, the desktop entry's name.
    QCoreApplication::setApplicationName(QStringLiteral("Fallix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.fallix.Fallix"));
    InstallFontSubstitutes();
    // Text without a font of its own (the error box) is in the windows' usual
    // MS Sans Serif 11 px, which the splash loads anyway. Qt's default would be
    // one more face to load before the splash can show: the game window's text
    // box lays out its first, empty line in it as it is built.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    WindowSystem::SetApplicationFont(font);
}
