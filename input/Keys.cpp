// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Keys.h"

#include "Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// The key itself counts as held. On X11, for example, the Ctrl key's own press has no
// ControlModifier, but key() == Key_Control still adds ssCtrl, giving 4.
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
    // Qt's codes for 0-9 and A-Z are their ASCII values, which are also the virtual-key codes, so
    // they pass unchanged: Qt::Key_A (0x41) gives 65.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint16_t>(key);
    return 0;
}

// Parented to the window, so the preview is deleted with it.
TKeyPreview::TKeyPreview(QWidget* window, THandler handler, TKeyRepeat::TSettingsSource repeatSettings)
    : QObject(window), Repeat(window, std::move(repeatSettings)), FWindow(window), FHandler(std::move(handler))
{
    // An application-wide filter sees every key event of every window before its receiver does, so
    // the handler runs ahead of the focused control.
    qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview()
{
    qApp->removeEventFilter(this);
}

namespace {

// A key the focused control ignores travels on to its parents; this sees it once.
bool AtFirstReceiver(QObject* watched)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == FirstKeyReceiver(widget->window());
}

} // namespace

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        // Releases are passed on from any receiver and any window, since KeyUp stops only on the
        // same physical key as the held one.
        Repeat.KeyUp(*static_cast<QKeyEvent*>(event));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !AtFirstReceiver(watched))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A key-down in another window ends this window's repeat and is left to that window.
    if (static_cast<QWidget*>(watched)->window() != FWindow) {
        Repeat.Stop();
        return false;
    }
    // A window without a handler of its own repeats only the keys of a device without a repeat of its own.
    const bool withoutRepeat = event == FWithoutRepeat;
    // With a handler, every press goes to KeyDown, which ignores its own repeat and decides
    // whether to repeat. Without a handler, only the pad key and its repeats go there; any other
    // press stops the repeat.
    if (FHandler || withoutRepeat || Repeat.IsRepeat(event))
        Repeat.KeyDown(*keyEvent, !withoutRepeat);
    else
        Repeat.Stop();
    if (!FHandler)
        return false;
    std::uint16_t key = VirtualKeyOf(*keyEvent);
    const TShiftState shift = ShiftStateOf(*keyEvent);
    Application::Guard([&] { FHandler(key, shift); });
    // Always false, so the focused control and its parents still get the key.
    return false;
}

void TKeyPreview::SendKeyWithoutRepeat(QKeyEvent& event)
{
    // The marker lets eventFilter, reached synchronously inside sendEvent, tell this event from a
    // keyboard press. It is cleared afterwards because only this call's event carries it.
    FWithoutRepeat = &event;
    QCoreApplication::sendEvent(FirstKeyReceiver(FWindow), &event);
    FWithoutRepeat = nullptr;
}
