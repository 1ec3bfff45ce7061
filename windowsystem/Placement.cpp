// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The whole primary screen, whose top-left is the origin of the layouts' positions; an empty
// rectangle when there is no screen.
QRect PrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// The primary screen less what panels take; empty with no screen, which makes FitPosition keep the
// design position.
QRect PrimaryFreeArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Fits a window again at the first move or resize after it shows with its
// frame known, then goes: until then Qt counts the frame as nothing.
class TFitWhenFramed : public QObject {
public:
    // Parented to the window, so it is deleted with it should the frame never become known.
    TFitWhenFramed(QWidget* window, QPoint design) : QObject(window), FWindow(window), FDesign(design)
    {
        window->installEventFilter(this);
    }

    void SetDesign(QPoint design) { FDesign = design; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == FWindow && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
            const QWindow* handle = FWindow->windowHandle();
            // The filter comes off before the move, so the Move event that the move itself sends
            // is not handled here again; returning false lets the window handle every event as
            // usual.
            if (FWindow->isVisible() && handle && !handle->frameMargins().isNull()) {
                FWindow->removeEventFilter(this);
                deleteLater();
                FWindow->move(FitPosition(FDesign, FWindow->frameGeometry().size(), PrimaryFreeArea()));
            }
        }
        return false;
    }

private:
    QWidget* FWindow;
    QPoint FDesign; // on the desktop
};

} // namespace

QPoint FitPosition(QPoint design, QSize frame, const QRect& available)
{
    if (!available.isValid())
        return design;
    // QRect's right() and bottom() are the last pixels inside, hence the + 1.
    const int x = std::max(std::min(design.x(), available.right() + 1 - frame.width()), available.left());
    const int y = std::max(std::min(design.y(), available.bottom() + 1 - frame.height()), available.top());
    return {x, y};
}

void MoveToDesignPosition(QWidget* window, QPoint design)
{
    const QPoint onDesktop = PrimaryScreen().topLeft() + design;
    window->move(FitPosition(onDesktop, window->frameGeometry().size(), PrimaryFreeArea()));
    const QWindow* handle = window->windowHandle();
    // A frameless window, or one whose frame is already known, needs no second fit.
    if (window->windowFlags() & Qt::FramelessWindowHint || (handle && !handle->frameMargins().isNull()))
        return;
    // A filter still waiting from an earlier call takes the new position, so repeated calls do not
    // add a second one.
    for (QObject* child : window->children()) {
        if (auto* waiting = dynamic_cast<TFitWhenFramed*>(child)) {
            waiting->SetDesign(onDesktop);
            return;
        }
    }
    new TFitWhenFramed(window, onDesktop);
}

void MoveToScreenCentre(QWidget* window)
{
    const QRect screen = PrimaryScreen();
    // Integer halves, e.g. (1024 - 285) / 2 = 369; the max keeps a window larger than the screen
    // at its top-left corner.
    window->move(screen.left() + std::max((screen.width() - window->width()) / 2, 0),
                 screen.top() + std::max((screen.height() - window->height()) / 2, 0));
}
