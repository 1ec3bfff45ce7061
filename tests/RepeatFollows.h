// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyRepeat.h"

#include <QCoreApplication>
#include <QEvent>

// What the message loop does next with a window's held-key repeat: true when
// the repeat's time is set and running it out sends a key-down, as the held
// key's own repeat would come.
inline bool RepeatFollows(TKeyRepeat& repeat)
{
    class TKeyDowns : public QObject {
    public:
        int Count = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            Count += event->type() == QEvent::KeyPress;
            return false;
        }
    };
    if (!repeat.Timer.Enabled())
        return false;
    TKeyDowns sent;
    QCoreApplication::instance()->installEventFilter(&sent);
    repeat.Timer.OnTimer();
    QCoreApplication::instance()->removeEventFilter(&sent);
    return sent.Count > 0;
}
