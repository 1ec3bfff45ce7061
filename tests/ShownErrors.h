// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Application.h"

#include <QStringList>

// While it lives, what the error box would show is collected here instead;
// it brings the box back when it goes, however the test ends.
class TShownErrors {
public:
    TShownErrors()
    {
        Application::SetExceptionHandler([this](const QString& text) { FShown << text; });
    }
    ~TShownErrors() { Application::SetExceptionHandler({}); }
    TShownErrors(const TShownErrors&) = delete;
    TShownErrors& operator=(const TShownErrors&) = delete;

    const QStringList& Texts() const { return FShown; }

private:
    QStringList FShown;
};
