// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyRepeat.h"

#include "DesktopRepeatSettings.h"
#include "KeyReceiver.h"
#include "X11FocusWatch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QWidget>

// Off unless asked for: QT_LOGGING_RULES="fallix.keyrepeat.debug=true".
Q_LOGGING_CATEGORY(lcKeyRepeat, "fallix.keyrepeat", QtInfoMsg)

namespace {

bool IsModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Alt;
}

// Only a modifier held alone: with another modifier it is a chord, not a turn or a drop.
bool IsLoneModifier(const QKeyEvent& press)
{
    const Qt::KeyboardModifiers others = press.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Qt::KeyboardModifiers own = press.key() == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier;
    return IsModifierKey(press.key()) && (others & ~own) == 0;
}

// The same physical key: the window system's code of the key where it gives
// one (a keymap change while the key is down turns its release into another
// key), Qt's key code otherwise.
bool SameKey(const QKeyEvent& a, const QKeyEvent& b)
{
    if (a.nativeScanCode() != 0 || b.nativeScanCode() != 0)
        return a.nativeScanCode() == b.nativeScanCode();
    return a.key() == b.key();
}

} // namespace

TKeyRepeat::TKeyRepeat(QWidget* window, TSettingsSource settings)
    : FWindow(window), FSettings(std::move(settings))
{
    // The windows share one listener to the desktop.
    static std::weak_ptr<TRepeatSettingsReader> shared;
    if (!FSettings) {
        FDesktop = shared.lock();
        if (!FDesktop) {
            FDesktop = DesktopRepeatSettings();
            shared = FDesktop;
        }
    }
    Timer.OnTimer = [this] { Repeat(); };
    window->installEventFilter(this);
}

TKeyRepeat::~TKeyRepeat()
{
    Stop();
}

void TKeyRepeat::KeyDown(const QKeyEvent& press, bool repeatsItself)
{
    if (IsRepeat(&press))
        return;
    // Any other key-down in the program ends the repeat, a repeat of the held
    // key that the window system makes itself included.
    Stop();
    if (press.isAutoRepeat() || (repeatsItself && !IsLoneModifier(press)))
        return;
    TRepeatSettings settings;
    if (FSettings)
        settings = FSettings();
    else if (!FDesktop || !FDesktop->Read(settings))
        settings = QtRepeatSettings();
    qCDebug(lcKeyRepeat).nospace().noquote() << "repeat settings from " << settings.Source << ": delay "
                                             << settings.Delay << " ms, interval " << settings.Interval << " ms";
    if (settings.Interval <= 0)
        return;
    FHeld.reset(press.clone());
    FInterval = settings.Interval;
    Timer.SetInterval(settings.Delay);
    Timer.SetEnabled(true);
    if (!FFocusWatch)
        FFocusWatch = std::make_unique<TX11FocusWatch>(FWindow, [this] { Stop(); });
    qApp->installNativeEventFilter(FFocusWatch.get());
}

void TKeyRepeat::KeyUp(const QKeyEvent& release)
{
    if (FHeld && SameKey(release, *FHeld))
        Stop();
}

void TKeyRepeat::Stop()
{
    if (!FHeld)
        return;
    Timer.SetEnabled(false);
    qApp->removeNativeEventFilter(FFocusWatch.get());
    FHeld.reset();
}

bool TKeyRepeat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FWindow && (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide))
        Stop();
    return false;
}

void TKeyRepeat::Repeat()
{
    if (!FHeld)
        return;
    // Whatever took the focus away, a repeat never goes to a window without it.
    if (!FWindow->isActiveWindow()) {
        Stop();
        return;
    }
    // Set before the key is sent: what the key does may stop the repeat (a
    // drop that ends the game opens the hall window, which takes the focus).
    Timer.SetInterval(FInterval);
    // Qt reports a modifier key's own modifier toggled from the window
    // system's state; the repeat's state has the key down.
    Qt::KeyboardModifiers state = FHeld->modifiers();
    if (IsModifierKey(FHeld->key())) {
        const Qt::KeyboardModifier own = FHeld->key() == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier;
        state = (state ^ own) | own;
    }
    QKeyEvent repeat(QEvent::KeyPress, FHeld->key(), state, FHeld->nativeScanCode(), FHeld->nativeVirtualKey(),
                     FHeld->nativeModifiers(), FHeld->text(), true, 1, FHeld->device());
    FSentRepeat = &repeat;
    QCoreApplication::sendEvent(FirstKeyReceiver(FWindow), &repeat);
    FSentRepeat = nullptr;
}
