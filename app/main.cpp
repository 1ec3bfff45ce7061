// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "Gamepad.h"
#include "ProgramWindows.h"
#include "Startup.h"
#include "Translations.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // The player's language, before --help is printed in it.
    TTranslations translations = TTranslations::ForPlayer();
    const TCommandLine options = ReadCommandLine(argc, argv, translations);
    if (options.Done)
        return *options.Done;
    WindowSystem::Prepare();
    QApplication app(argc, argv);
    WindowSystem::Started();
    translations.Install();
    Q_INIT_RESOURCE(resources);
    SetUpApplication();
    // One reader of the pads for every window, message boxes included: a
    // player with only a pad closes start-up's error box with it too.
    TGamepads::Program();

    TProgramWindows windows(options.RecordPlace);
    windows.Splash.ShowCentred();
    // Set once the splash is up: reading the icon brings up Qt's image readers,
    // a few milliseconds that the splash's first appearance need not wait for.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/fallix.png")));
    return WindowSystem::Exit(app.exec());
}
