#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders fallix.svg to the PNGs beside it (48, 64 and 128 pixels square).
# Run by hand after changing the drawing; the build uses the committed PNGs.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 64 128; do
    rsvg-convert --width "$size" --height "$size" fallix.svg --output "fallix-$size.png"
done
