// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Keys.h"

#include "Application.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

TShiftState ShiftStateOf(const QKeyEvent& event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier || event.key() == Qt::Key_Shift)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier || event.key() == Qt::Key_Alt)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier || event.key() == Qt::Key_Control)
        shift |= ssCtrl;
    return shift;
}

std::uint16_t VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    default: break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint16_t>(key);
    return 0;
}

TKeyPreview::TKeyPreview(QWidget* window, THandler handler, std::unique_ptr<TRepeatTimer> repeatTimer,
                         TSettingsSource repeatSettings)
    : QObject(window), FWindow(window), FHandler(std::move(handler)), FRepeatTimer(std::move(repeatTimer)),
      FRepeatSettings(std::move(repeatSettings))
{
    FRepeatTimer->OnTimeout = [this] { Repeat(); };
    qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview()
{
    qApp->removeEventFilter(this);
}

namespace {

// Where a key-down first reaches a window: its focused control, or the window
// itself when none has the focus.
QWidget* FirstReceiver(QWidget* window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

// A key the focused control ignores travels on to its parents; this sees it once.
bool AtFirstReceiver(QObject* watched)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == FirstReceiver(widget->window());
}

// X11: the X server's focus-out of a window. Qt deactivates the window only
// some 400 ms later, when no focus-in followed; the desktop's Alt+Tab switcher,
// which grabs the keyboard, must end a repeating drop at once.
class TX11FocusWatch : public QAbstractNativeEventFilter {
public:
    TX11FocusWatch(QWidget* window, std::function<void()> onFocusOut)
        : FWindow(window), FOnFocusOut(std::move(onFocusOut))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_FOCUS_OUT)
            return false;
        const auto* focusOut = static_cast<const xcb_focus_out_event_t*>(message);
        // Pointer and inferior focus-outs leave the keyboard with the window.
        if (focusOut->detail == XCB_NOTIFY_DETAIL_POINTER || focusOut->detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return false;
        const QWindow* window = FWindow->windowHandle();
        if (window && focusOut->event == window->winId())
            FOnFocusOut();
        return false;
    }

private:
    QWidget* FWindow;
    std::function<void()> FOnFocusOut;
};

Qt::KeyboardModifier ModifierOfKey(int key)
{
    return key == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier;
}

} // namespace

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        break;
    case QEvent::KeyRelease:
        if (FHeld && static_cast<QKeyEvent*>(event)->key() == FHeld->key())
            StopRepeat();
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == FWindow)
            StopRepeat();
        return false;
    default:
        return false;
    }
    if (!AtFirstReceiver(watched))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool ownRepeat = event == FSentRepeat;
    // Any other key-down in the program ends the repeat, a repeat of the held
    // key that the window system makes itself included.
    if (!ownRepeat)
        StopRepeat();
    if (static_cast<QWidget*>(watched)->window() != FWindow)
        return false;
    if (!ownRepeat && !keyEvent->isAutoRepeat())
        StartRepeat(*keyEvent);
    std::uint16_t key = VirtualKeyOf(*keyEvent);
    const TShiftState shift = ShiftStateOf(*keyEvent);
    Application::Guard([&] { FHandler(key, shift); });
    return false;
}

void TKeyPreview::StartRepeat(const QKeyEvent& press)
{
    const TShiftState shift = ShiftStateOf(press);
    const bool lone = (press.key() == Qt::Key_Control && shift == ssCtrl) || (press.key() == Qt::Key_Alt && shift == ssAlt);
    if (!lone)
        return;
    const TRepeatSettings settings = FRepeatSettings(press.nativeScanCode());
    if (settings.Interval <= 0 || settings.KeyRepeats)
        return;
    FHeld.reset(press.clone());
    FRepeatInterval = settings.Interval;
    FRepeatTimer->Start(settings.Delay);
    if (!FFocusWatch)
        FFocusWatch = std::make_unique<TX11FocusWatch>(FWindow, [this] { StopRepeat(); });
    qApp->installNativeEventFilter(FFocusWatch.get());
}

void TKeyPreview::StopRepeat()
{
    if (!FHeld)
        return;
    FRepeatTimer->Stop();
    qApp->removeNativeEventFilter(FFocusWatch.get());
    FHeld.reset();
}

void TKeyPreview::Repeat()
{
    if (!FHeld)
        return;
    // Whatever took the focus away, a repeat never goes to a window without it.
    if (!FWindow->isActiveWindow()) {
        StopRepeat();
        return;
    }
    // Started before the key is sent: what the key does may stop the repeat
    // (a drop that ends the game opens the hall window, which takes the focus).
    FRepeatTimer->Start(FRepeatInterval);
    // Qt reports a modifier key's own modifier toggled from the window
    // system's state; the repeat's state has the key down.
    const Qt::KeyboardModifier modifier = ModifierOfKey(FHeld->key());
    const Qt::KeyboardModifiers state = (FHeld->modifiers() ^ modifier) | modifier;
    QKeyEvent repeat(QEvent::KeyPress, FHeld->key(), state, FHeld->nativeScanCode(),
                     FHeld->nativeVirtualKey(), FHeld->nativeModifiers(), FHeld->text(), true, 1, FHeld->device());
    FSentRepeat = &repeat;
    QCoreApplication::sendEvent(FirstReceiver(FWindow), &repeat);
    FSentRepeat = nullptr;
}
