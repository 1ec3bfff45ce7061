// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BestScore.h"

std::int32_t BestScore = 0;
