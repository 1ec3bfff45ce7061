# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reading the board from "column,row" cell lines, shared by the end-to-end
# scripts; each defines `cells`, the occupied cells as its display shows them.

min_column() { cut -d, -f1 | sort -n | head -n 1; }
max_row() { cut -d, -f2 | sort -n | tail -n 1; }
# The cells moved to the origin, so a shape can be compared wherever it stands.
shape() {
    local cells minc minr
    cells=$(cat)
    minc=$(cut -d, -f1 <<<"$cells" | sort -n | head -n 1)
    minr=$(cut -d, -f2 <<<"$cells" | sort -n | head -n 1)
    awk -F, -v c="$minc" -v r="$minr" '{print $1 - c "," $2 - r}' <<<"$cells" | sort | tr '\n' ' '
}
# The falling piece alone: what has landed lies below row 10.
piece() { cells | awk -F, '$2 <= 10'; }
# A square looks the same every way round.
SQUARE="0,0 0,1 1,0 1,1 "
