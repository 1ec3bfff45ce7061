// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// What the program needs of its application object: the title, and the error
// box that shows an error which escaped a handler, after which the program goes on.
namespace Application {

void SetTitle(const QString& title);
QString Title();

// The text of the error box: the message and a full stop, unless it already ends with one.
QString ErrorBoxText(const QString& message);

// Shows the error box (title, error icon, OK button, plain text).
void ShowException(const std::exception& error);

// Replaces the error box, e.g. to record messages instead of showing them.
// An empty handler brings the box back.
using TExceptionHandler = std::function<void(const QString& message)>;
void SetExceptionHandler(TExceptionHandler handler);

// Runs a handler at the boundary to the event loop: an error never unwinds
// through Qt, it is shown and the program goes on.
template <class F>
void Guard(F&& handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

} // namespace Application
