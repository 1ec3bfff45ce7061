// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

// X11: the X server's focus-out of a window, while installed as the
// application's native event filter. Qt deactivates the window only some
// 400 ms later, when no focus-in followed; the desktop's Alt+Tab switcher,
// which grabs the keyboard, must end a repeating drop at once.
class TX11FocusWatch : public QAbstractNativeEventFilter {
public:
    TX11FocusWatch(QWidget* window, std::function<void()> onFocusOut);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    QWidget* FWindow;
    std::function<void()> FOnFocusOut;
};
