// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ActiveWindow.h"
#include "Keys.h"

#include <QKeyEvent>
#include <QWidget>

#include <vector>

// Records the key-downs and key-ups that reach a control.
class TKeyRecorder : public QObject {
public:
    struct TSeenKey {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        bool AutoRepeat;
        quint32 NativeScanCode;
    };
    std::vector<TSeenKey> Presses;
    std::vector<TSeenKey> Releases;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            (event->type() == QEvent::KeyPress ? Presses : Releases)
                .push_back({key->key(), key->modifiers(), key->isAutoRepeat(), key->nativeScanCode()});
        }
        return false;
    }
};

// A window whose focused control gets the keys, through a key preview with
// `handler` and the repeat settings of `settings` (the desktop's when empty).
struct TKeyWindow {
    // Shows the window and puts the focus in it; false when it did not become active.
    bool Show(TKeyPreview::THandler handler, TKeyRepeat::TSettingsSource settings = {})
    {
        Focus = new QWidget(&Window);
        Focus->setFocusPolicy(Qt::StrongFocus);
        Focus->installEventFilter(&Seen);
        Preview = new TKeyPreview(&Window, std::move(handler), std::move(settings));
        Window.resize(100, 100);
        Window.show();
        if (!MakeActive(Window))
            return false;
        Focus->setFocus();
        return true;
    }

    QWidget Window;
    QWidget* Focus = nullptr;
    TKeyRecorder Seen;
    TKeyPreview* Preview = nullptr;
};
