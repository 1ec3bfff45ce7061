// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "Form1.h"
#include "Form2.h"
#include "MainForm.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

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

int main(int argc, char** argv)
{
    // The windows stand at their layouts' positions, which only X11 honours: on
    // a Wayland desktop the game takes XWayland when it is there, and Wayland
    // itself otherwise. Without a DISPLAY there is no X server to try, and
    // trying it would only print warnings. QT_QPA_PLATFORM, when set, has the
    // last word.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland;xcb" : "xcb;wayland");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    // Only closing the main window ends the program.
    app.setQuitOnLastWindowClosed(false);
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
    QApplication::setFont(font);
    // Qt's own title bar on Wayland, where the compositor draws none, centres
    // the title by its width in the application's font but draws it at 14 px:
    // measured at 14 px as well, the title stays whole on the narrow game window.
    // The widgets keep 11 px. Only there: elsewhere the second size would be one
    // more font to load at start-up, for the text box's first line.
    const bool onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (onWayland) {
        QApplication::setFont(font, "QWidget");
        font.setPixelSize(14);
        QGuiApplication::setFont(font);
    }
    // No blinking caret: the game window's focus holder lies under a panel all the
    // time, and its blink would wake the program twice a second for nothing.
    QApplication::setCursorFlashTime(0);

    // Created hidden in this order; the splash loads the record as it is created.
    TMainForm mainForm;
    TForm1 form1;
    TForm2 form2(mainForm.Memo1, {form1.DigitImages(), form1.FNewRecord}, &form1);
    // The windows reach each other only through these links.
    form1.SetMainForm(&mainForm);
    form1.SetHallOfFame(&form2);
    mainForm.SetGameWindow(&form1);

    mainForm.ShowCentred();
    // Set once the splash is up: reading the icon brings up Qt's image readers,
    // a few milliseconds that the splash's first appearance need not wait for.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/fallix.png")));
    const int status = app.exec();
    // On Wayland, Qt 6.4 taking its connection down now and then waits for good
    // on its event thread, which waits for a read the main thread never makes:
    // the window is gone but the program never ends. Nothing is saved on the
    // way out, so there the program ends at once.
    if (onWayland) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
