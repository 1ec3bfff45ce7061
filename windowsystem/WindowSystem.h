// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

class QFont;
struct xcb_connection_t;

// What the program decides about the window system it runs on, and the
// workarounds for the Qt releases that need them, in one place.
namespace WindowSystem {

// Before the application object is made:
// - asks Qt for X11 first, where the windows keep their places, and for
//   Wayland itself only where there is no X server (QT_QPA_PLATFORM, when set,
//   has the last word);
// - with no session bus in the environment, names none, so that no bus is
//   started for Qt's accessibility bridge;
// - drops a QT_SCALE_FACTOR that Qt could not draw with, saying so in one line;
// - watches the making of the application object until Started(): without a
//   usable display the program ends there with one line on what is missing
//   and status 1, instead of Qt's abort (and its core file).
void Prepare();
// Once the application object exists: ends that watch. Qt's messages of the
// start, held back meanwhile, go out as they came.
void Started();

// The start-up line for a start without a usable display, from the window
// systems the program chose among (or those QT_QPA_PLATFORM lists) and the
// environment.
QString NoDisplayMessage();

// True for a QT_SCALE_FACTOR the windows can be drawn with: a finite number
// from 0.25 to 8 (anything else made Qt map no window, or take gigabytes).
bool UsableScaleFactor(QByteArrayView value);

// True when the program runs on Wayland itself (not through XWayland). Asked
// first once the application object exists, and the same for the whole run.
bool OnWayland();

// Qt's connection to the X server when the program runs on X11 (XWayland
// included); null elsewhere, the offscreen platform included.
xcb_connection_t* X11Connection();

// Sets the font of text without a font of its own, as QApplication::setFont.
void SetApplicationFont(const QFont& font);

// Ends the program once the message loop has returned `status`: returns it for
// main to return, or ends the process at once where Qt's own shutdown hangs.
int Exit(int status);

} // namespace WindowSystem
