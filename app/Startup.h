// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program block sets on the application object before it makes the
// windows: the title, the desktop entry, the fonts.
void SetUpApplication();
