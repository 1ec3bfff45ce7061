// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include "Application.h"

#include <QMouseEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text, so the label's text is never interpreted as rich text.
    setTextFormat(Qt::PlainText);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release inside the label clicks, so a press dragged off the label before
    // release does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void TLabel::Click()
{
    // Guard shows any exception from the handler instead of letting it unwind through Qt; an unset
    // OnClick does nothing.
    if (OnClick)
        Application::Guard(OnClick);
}

TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the widgets beneath the decoration.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetLeftLine(bool leftLine)
{
    FLeftLine = leftLine;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // The left line is two pixels wide: light at x = 0, shadow at x = 1.
    if (FLeftLine) {
        painter.setPen(light);
        painter.drawLine(0, 0, 0, bottom);
        painter.setPen(shadow);
        painter.drawLine(1, 0, 1, bottom);
        return;
    }
    // The box has light top and left edges and shadow right and bottom edges, drawn on the last
    // pixel column and row.
    painter.setPen(light);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(shadow);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}
